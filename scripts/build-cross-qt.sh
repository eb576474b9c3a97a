#!/usr/bin/env bash
# Builds Qt for 64-bit Windows with Debian's MinGW-w64, once, into the user's cache folder, and
# prints the folder where it is installed. A second run finds it there and builds nothing.
#
# Qt's source is Debian's qt6-base of exactly the version whose host tools (moc, rcc, uic) are
# installed under /usr: the cross build runs those, so the two must match. The cache folder is
# named after that version:
#     ${XDG_CACHE_HOME:-~/.cache}/tarvex/qt6-mingw64-<version>/
# and holds the CMake toolchain file for MinGW beside Qt (Qt's installed qt.toolchain.cmake refers
# to it by its path). Only qtbase is built, and of it only what Tarvex uses (see below).
#
# Usage: scripts/build-cross-qt.sh          (prints the Qt folder on its last line)
# Environment: TARVEX_QT_JOBS (default: the number of processors)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build cross-qt >&2

# Only what Tarvex links and packs is built: Qt Core, Gui, Widgets and Test, the Windows and the
# offscreen platform plugins, and the libraries these build in. Every module, widget, image format
# and style the program does not use is left out (the style is Fusion, built into Qt Widgets).
# The offscreen plugin draws text with FreeType on Windows, so FreeType stays.
features=(dbus sql network opengl vulkan icu printsupport concurrent xml zstd direct2d tabletevent
    jpeg gif ico movie pdf textmarkdownreader textmarkdownwriter style-windowsvista
    graphicsview calendarwidget datetimeedit mdiarea wizard dial lcdnumber fontcombobox
    keysequenceedit columnview commandlinkbutton undoview splashscreen toolbox)
bundled=(zlib pcre2 png freetype harfbuzz doubleconversion)
options=()
for f in "${features[@]}"; do options+=("-DFEATURE_${f//-/_}=OFF"); done
for f in "${bundled[@]}"; do options+=("-DFEATURE_system_$f=OFF"); done
# Three folders that qtbase always builds but nothing of Tarvex's needs on Windows: the minimal
# platform plugin and two support libraries of the Linux framebuffer platforms.
unused_dirs=(src/plugins/platforms/minimal src/platformsupport/devicediscovery
    src/platformsupport/fbconvenience)

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tarvex
# The folder's name holds the options too: a Qt built with other options is built anew.
options_id=$(printf '%s\n' "${options[@]}" "${unused_dirs[@]}" | sha256sum | cut -c1-8)
prefix="$cache_root/qt6-mingw64-${version//[^A-Za-z0-9.+~-]/_}-$options_id"
toolchain="$prefix/mingw64-posix.toolchain.cmake"

if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix"
    exit 0
fi

work="$cache_root/qt6-mingw64-work"
log() { echo "build-cross-qt: $*" >&2; }

# The toolchain file: GCC's posix thread model (std::thread, std::mutex as Qt needs them).
# Written only when it changes: the Qt build depends on it and would configure again.
mkdir -p "$prefix"
cat >"$toolchain.new" <<'EOF'
# 64-bit Windows with Debian's MinGW-w64, posix thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR /usr/bin/${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "")
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
if cmp -s "$toolchain.new" "$toolchain"; then
    rm "$toolchain.new"
else
    mv "$toolchain.new" "$toolchain"
fi

# Qt's source, with Debian's patches applied. The deb-src entry exists only while apt fetches it.
source_dir="$work/qt6-base-$version"
if [[ ! -f "$source_dir/.unpacked" ]]; then
    rm -rf "$work"
    mkdir -p "$work"
    site=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' "Identifier: Packages" |
        awk -v codename="$(. /etc/os-release && echo "$VERSION_CODENAME")" \
            '$2 == codename && $3 == "main" { print $1; exit }')
    if [[ -z "$site" ]]; then
        log "no Debian mirror with the 'main' component found in apt's sources"
        exit 1
    fi
    entry=/etc/apt/sources.list.d/tarvex-qt6-base-src.sources
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    remove_entry() { "${sudo[@]}" rm -f "$entry"; }
    trap remove_entry EXIT
    {
        echo "Types: deb-src"
        echo "URIs: $site"
        echo "Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")"
        echo "Components: main"
        if [[ -f /usr/share/keyrings/debian-archive-keyring.gpg ]]; then
            echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
        fi
    } | "${sudo[@]}" tee "$entry" >/dev/null
    log "fetching Debian's qt6-base $version source from $site"
    "${sudo[@]}" apt-get update -q >&2
    (cd "$work" && apt-get source -q --download-only "qt6-base=$version" >&2)
    remove_entry
    trap - EXIT
    "${sudo[@]}" apt-get update -q >&2 || true
    dpkg-source -x "$work"/qt6-base_*.dsc "$source_dir" >&2
    rm -f "$work"/qt6-base_*
    touch "$source_dir/.unpacked"
fi

# Two fixes to the Windows platform plugin, which otherwise does not build with OpenGL and
# Direct2D left out: the window code asks for the dynamic OpenGL loader alone, and the integration
# picks the DirectWrite font database, which Qt Gui builds only together with Direct2D.
# Each sed changes a line once: a fixed line no longer matches.
plugin="$source_dir/src/plugins/platforms/windows"
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(opengl) \&\& QT_CONFIG(dynamicgl)/' \
    "$plugin/qwindowswindow.cpp"
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$plugin/qwindowsintegration.cpp"
if grep -q '^#if QT_CONFIG(dynamicgl)$' "$plugin/qwindowswindow.cpp" ||
    grep -q '^#if QT_CONFIG(directwrite3)$' "$plugin/qwindowsintegration.cpp" ||
    [[ $(grep -c '^#if QT_CONFIG(opengl) && QT_CONFIG(dynamicgl)$' "$plugin/qwindowswindow.cpp") -ne 2 ]] ||
    [[ $(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' "$plugin/qwindowsintegration.cpp") -ne 2 ]]; then
    log "the Windows platform plugin's source is not as expected; the fixes did not apply"
    exit 1
fi

# The folders left out are taken out of their parents' lists (each only once: a line taken out no
# longer matches).
for dir in "${unused_dirs[@]}"; do
    sed -i "s|^\\( *\\)add_subdirectory($(basename "$dir"))\$|\\1# left out for Tarvex: &|" \
        "$source_dir/$(dirname "$dir")/CMakeLists.txt"
    if grep -q "^ *add_subdirectory($(basename "$dir"))\$" "$source_dir/$(dirname "$dir")/CMakeLists.txt"; then
        log "$dir is still built; leaving it out did not apply"
        exit 1
    fi
done

build_dir="$work/build"

if [[ ! -f "$build_dir/build.ninja" ]]; then
    log "configuring Qt in $build_dir"
    cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no \
        "${options[@]}" >&2
fi

log "building Qt"
cmake --build "$build_dir" --parallel "${TARVEX_QT_JOBS:-$(nproc)}" >&2
cmake --install "$build_dir" >&2

# Licenses of Qt (LGPL 3; Debian's copyright file names every part's license) and of the
# third-party code built into it, for the program's package.
mkdir -p "$prefix/licenses/3rdparty"
cp /usr/share/common-licenses/LGPL-3 "$prefix/licenses/Qt-LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$prefix/licenses/Qt-GPL-3.txt"
cp "$source_dir/debian/copyright" "$prefix/licenses/Qt-debian-copyright.txt"
for dir in "$source_dir"/src/3rdparty/*/; do
    name=$(basename "$dir")
    find "$dir" -maxdepth 1 -type f \( -iname '*license*' -o -iname 'copying*' -o -iname 'copyright*' \) |
        while read -r file; do
            mkdir -p "$prefix/licenses/3rdparty/$name"
            cp "$file" "$prefix/licenses/3rdparty/$name/"
        done
done

touch "$prefix/.complete"
rm -rf "$work"
log "Qt for Windows is installed in $prefix"
echo "$prefix"
