#!/usr/bin/env bash
# Cross-builds Tarvex for 64-bit Windows with MinGW-w64 and packs the program into
# <build dir>/tarvex-windows.zip: tarvex.exe with the Qt libraries and plugins and the MinGW
# runtime it needs, and the license files, so that it runs on Windows with nothing else installed.
# The same files go into the installer <build dir>/tarvex-setup.exe, built with NSIS from
# packaging/windows/tarvex.nsi.
# Qt for Windows is built once by scripts/build-cross-qt.sh and kept in the user's cache folder.
#
# Every program of the build (the editor and the tests) lands in the build folder itself, beside
# the DLLs, where Windows looks for them; CTest runs the tests through Wine.
#
# Usage: scripts/build-windows.sh [build dir]     (default: build-windows)
# Environment: CMAKE_FLAGS, extra options for configuring.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)

"$root/scripts/install-deps.sh" build cross-qt windows
qt=$("$root/scripts/build-cross-qt.sh" | tail -n 1)
readonly triplet=x86_64-w64-mingw32

if [[ ! -f "$build/build.ninja" ]]; then
    # shellcheck disable=SC2086  # CMAKE_FLAGS holds several options
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
        -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build" \
        ${CMAKE_FLAGS:-}
fi
cmake --build "$build"

# The DLLs beside the programs: Qt's, its plugins in their folders, and the MinGW runtime.
runtime_folders=("$(dirname "$("$triplet-g++-posix" -print-file-name=libstdc++-6.dll)")"
    "/usr/$triplet/lib")
runtime_dll() {
    local folder
    for folder in "${runtime_folders[@]}"; do
        if [[ -f "$folder/$1" ]]; then
            echo "$folder/$1"
            return 0
        fi
    done
    echo "build-windows: the MinGW runtime library $1 was not found" >&2
    return 1
}
copy() { # source, destination folder
    mkdir -p "$2"
    cmp -s "$1" "$2/$(basename "$1")" || cp "$1" "$2/"
}
for name in Core Gui Widgets Test; do
    copy "$qt/bin/Qt6$name.dll" "$build"
done
copy "$qt/plugins/platforms/qwindows.dll" "$build/platforms"
copy "$qt/plugins/platforms/qoffscreen.dll" "$build/platforms"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    copy "$(runtime_dll "$dll")" "$build"
done

# The package: the editor and what it loads, nothing of the tests. The style is Fusion, built into
# Qt Widgets, so no style plugin is needed.
stage="$build/package/Tarvex"
rm -rf "$build/package" "$build/tarvex-windows.zip" "$build/tarvex-setup.exe"
mkdir -p "$stage/licenses"
cp "$build/tarvex.exe" "$build"/Qt6{Core,Gui,Widgets}.dll "$build"/lib{stdc++-6,gcc_s_seh-1,winpthread-1}.dll \
    "$stage/"
mkdir -p "$stage/platforms"
cp "$build/platforms/qwindows.dll" "$stage/platforms/"
# Without debugging information, which nothing loads (Debian's libstdc++-6.dll holds 19 MB of it).
"$triplet-strip" --strip-debug "$stage"/*.exe "$stage"/*.dll "$stage"/platforms/*.dll

# Every DLL that a file of the package imports is either in the package or a part of Windows
# (which MinGW only knows as an import library).
check_imports() {
    local file dll missing=0
    for file in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
        while read -r dll; do
            [[ -f "$stage/$dll" ]] && continue
            for folder in "${runtime_folders[@]}" "$qt/bin"; do
                if [[ -n $(find "$folder" -maxdepth 1 -iname "$dll" -print -quit) ]]; then
                    echo "build-windows: $(basename "$file") needs $dll, which the package lacks" >&2
                    missing=1
                fi
            done
        done < <("$triplet-objdump" -p "$file" | sed -n 's/^\tDLL Name: //p')
    done
    return "$missing"
}
check_imports

# And nothing more: every DLL beside tarvex.exe is imported by a file of the package. (The plugin in
# platforms/ is loaded by Qt at start, which make test-windows sees.)
check_needed() {
    local dll unneeded=0
    local imports
    imports=$(for file in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
        "$triplet-objdump" -p "$file" | sed -n 's/^\tDLL Name: //p'
    done | tr '[:upper:]' '[:lower:]' | sort -u)
    for dll in "$stage"/*.dll; do
        dll=$(basename "$dll")
        if ! grep -qx "$(echo "$dll" | tr '[:upper:]' '[:lower:]')" <<<"$imports"; then
            echo "build-windows: the package holds $dll, which nothing of it imports" >&2
            unneeded=1
        fi
    done
    return "$unneeded"
}
check_needed

# Licenses: Qt and the libraries built into it, GCC's runtime and MinGW-w64's, and the font.
cp -r "$qt/licenses" "$stage/licenses/Qt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC-runtime-copyright.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GCC-runtime-GPL-3.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64-runtime-copyright.txt"
cp "$root/assets/fonts/LICENSE-OFL-1.1.txt" "$stage/licenses/LiberationSans-OFL-1.1.txt"
cat >"$stage/licenses/README.txt" <<'EOF'
Tarvex for Windows, built with MinGW-w64.

Qt/                 Qt 6 (Core, Gui, Widgets and the Windows plugin), under the GNU LGPL 3;
                    3rdparty/ has the licenses of the libraries built into Qt.
GCC-runtime-*       libstdc++-6.dll and libgcc_s_seh-1.dll: GPL 3 with the GCC Runtime Library
                    Exception.
MinGW-w64-runtime-* libwinpthread-1.dll and the MinGW-w64 runtime.
LiberationSans-*    The font Liberation Sans, built into tarvex.exe: SIL Open Font License 1.1.
EOF

(cd "$build/package" && zip -q -r -X "$build/tarvex-windows.zip" Tarvex)
echo "Wrote ${build#"$PWD"/}/tarvex-windows.zip ($(du -h "$build/tarvex-windows.zip" | cut -f1))"

# The installer: every file of the package, and the uninstaller deletes exactly these (a folder
# only when it is empty then).
nsis_path() { local path=${1#"$stage"}; path=${path#/}; echo "\$INSTDIR${path:+\\${path//\//\\}}"; }
{
    while read -r dir; do
        echo "SetOutPath \"$(nsis_path "$dir")\""
        find "$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
            echo "File \"$file\""
        done
    done < <(find "$stage" -type d | LC_ALL=C sort)
} >"$build/install-files.nsh"
{
    find "$stage" -type f | LC_ALL=C sort | while read -r file; do
        echo "Delete \"$(nsis_path "$file")\""
    done
    find "$stage" -mindepth 1 -type d | LC_ALL=C sort -r | while read -r dir; do
        echo "RMDir \"$(nsis_path "$dir")\""
    done
} >"$build/uninstall-files.nsh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
makensis -V2 -DVERSION="$version" -DICON="$root/assets/icon.ico" -DFILES="$build" \
    -DOUTFILE="$build/tarvex-setup.exe" "$root/packaging/windows/tarvex.nsi" >&2
echo "Wrote ${build#"$PWD"/}/tarvex-setup.exe ($(du -h "$build/tarvex-setup.exe" | cut -f1))"
