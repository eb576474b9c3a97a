#!/usr/bin/env bash
# Tests the Debian package that "make package" built: lintian finds no error and no warning but
# those allowed below, each with its reason; apt-get installs it; the installed program prints its
# version, lists the items and writes a drop, also into the game folder of the user's own settings
# file, and the editor's first start keeps that file in the user's folder, not in /usr/bin; its
# menu entry and AppStream data validate; apt-get removes it again and no file of it is left.
# Installing needs root: run as root (as CI does) or with sudo at hand. Needs no display.
# Usage: scripts/test-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

# The warnings lintian raises that this package keeps, each with its reason: none at present.
# An entry is: [tag]="why the package keeps it".
declare -A allowed_warnings=(
)

fail() {
    echo "test-package: $*" >&2
    exit 1
}

if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    fail "installing the package needs root or sudo"
fi
export DEBIAN_FRONTEND=noninteractive

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/tarvex_${version}_$arch.deb
[[ -n "$version" && -f "$deb" ]] || fail "no package $deb: run make package first"
echo "package: $deb, $(du -k "$deb" | cut -f1) KiB," \
    "installs $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $(dpkg-deb -f "$deb" Depends)"

# lintian: errors fail; a warning fails unless allowed above, and an allowed warning that lintian
# no longer raises fails too, so that the list stays true.
lintian_out=$(lintian --no-cfg --fail-on none --display-level '>=warning' "$deb" 2>&1) ||
    fail "lintian could not check $deb: $lintian_out"
printf '%s\n' "$lintian_out" | sed 's/^/lintian: /'
status=0
seen=()
while read -r level package tag rest; do
    case "$level" in
    E:) echo "lintian error: $tag $rest" >&2; status=1 ;;
    W:)
        if [[ -n "${allowed_warnings[$tag]+set}" ]]; then
            echo "lintian warning allowed: $tag: ${allowed_warnings[$tag]}"
            seen+=("$tag")
        else
            echo "lintian warning not allowed: $tag $rest" >&2
            status=1
        fi
        ;;
    esac
done < <(printf '%s\n' "$lintian_out" | grep -E '^[EW]: ' || true)
for tag in "${!allowed_warnings[@]}"; do
    if [[ " ${seen[*]} " != *" $tag "* ]]; then
        echo "allowed lintian warning no longer raised: $tag" >&2
        status=1
    fi
done
[[ $status -eq 0 ]] || fail "lintian"
if ! grep -qE '^[EW]: ' <<<"$lintian_out"; then
    echo "lintian: no errors, no warnings"
fi

# A package left by an earlier run goes first, so that what is checked is this one.
if dpkg-query -W -f='${Status}' tarvex 2>/dev/null | grep -q 'install ok installed'; then
    echo "removing the tarvex package installed before this test"
    "${sudo[@]}" apt-get remove --purge -y -q tarvex >/dev/null
fi

scratch=$(mktemp -d)
installed=no
cleanup() {
    if [[ $installed == yes ]]; then
        "${sudo[@]}" apt-get remove --purge -y -q tarvex >/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

"${sudo[@]}" apt-get install -y -q --no-install-recommends "$(realpath "$deb")"
installed=yes
dpkg -L tarvex | sort >"$scratch/files"
: >"$scratch/own-files"
: >"$scratch/folders"
while read -r path; do
    if [[ -d "$path" && ! -L "$path" ]]; then
        echo "$path" >>"$scratch/folders"
    else
        echo "$path" >>"$scratch/own-files"
    fi
done <"$scratch/files"
echo "installed $(wc -l <"$scratch/own-files") files"

program=$(command -v tarvex) || fail "tarvex is not on the PATH after installing"
[[ "$program" == /usr/bin/tarvex ]] || fail "tarvex runs from $program, not /usr/bin/tarvex"
for file in /usr/share/applications/io.github.tarvex.Tarvex.desktop \
    /usr/share/metainfo/io.github.tarvex.Tarvex.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/io.github.tarvex.Tarvex.svg \
    /usr/share/doc/tarvex/copyright /usr/share/man/man1/tarvex.1.gz; do
    grep -qxF "$file" "$scratch/own-files" || fail "the package holds no $file"
done
for size in 16 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x$size/apps/io.github.tarvex.Tarvex.png
    [[ "$(file -b "$icon")" == *"$size x $size"* ]] || fail "$icon is not $size by $size pixels"
done

# The installed program, without a display.
unset DISPLAY WAYLAND_DISPLAY
said=$(tarvex --version)
[[ "$said" == "tarvex $version" ]] || fail "tarvex --version says \"$said\""
tarvex items >"$scratch/items"
grep -q 'CnC_GDI_Humm-Vee' "$scratch/items" || fail "tarvex items does not list the GDI Humm-Vee"
echo "tarvex items: $(wc -l <"$scratch/items") items"

# A drop into a game folder given on the command line, byte for byte the build's own.
mkdir -p "$scratch/game/data" "$scratch/expected/data"
tarvex drop "GDI Humm-Vee" --count 2 --game-dir "$scratch/game"
"$build/tarvex" drop "GDI Humm-Vee" --count 2 --game-dir "$scratch/expected" >/dev/null
cmp "$scratch/game/data/cnc_c130drop.txt" "$scratch/expected/data/cnc_c130drop.txt" ||
    fail "the installed program wrote another script than the build's"

# A drop into the game folder saved in the user's own settings file (~/.config/tarvex), which
# the installed program reads since it cannot keep one beside itself in /usr/bin. Root may write
# there, so this runs as a user who may not.
user_home=$scratch/home
mkdir -p "$user_home/.config/tarvex" "$scratch/saved-game/data"
printf 'diravail=yes\r\n%s\r\n' "$scratch/saved-game" >"$user_home/.config/tarvex/cnc_tarvex.cfg"
if [[ $(id -u) -eq 0 ]]; then
    chmod 755 "$scratch"
    chown -R nobody "$user_home" "$scratch/saved-game"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    as_user=()
fi
env -i PATH=/usr/bin:/bin HOME="$user_home" "${as_user[@]}" tarvex drop "GDI Humm-Vee" --count 2
cmp "$scratch/saved-game/data/cnc_c130drop.txt" "$scratch/expected/data/cnc_c130drop.txt" ||
    fail "the installed program did not write into the game folder of the user's settings"
[[ ! -e /usr/bin/cnc_tarvex.cfg ]] || fail "a settings file appeared in /usr/bin"

# The editor's first start makes the settings file: in the user's configuration folder, never
# beside the program in /usr/bin, not even for root, who may write there.
# Usage: first_start USER HOME [COMMAND PREFIX THAT RUNS AS USER]
first_start() {
    local user=$1 home=$2
    shift 2
    mkdir -p "$home"
    chown "$user" "$home"
    env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@" tarvex &
    local pid=$!
    for ((i = 0; i < 240; i++)); do
        [[ -f "$home/.config/tarvex/cnc_tarvex.cfg" || -e /usr/bin/cnc_tarvex.cfg ]] && break
        sleep 0.5
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [[ -e /usr/bin/cnc_tarvex.cfg ]]; then
        "${sudo[@]}" rm -f /usr/bin/cnc_tarvex.cfg
        fail "the editor started by $user made its settings file in /usr/bin"
    fi
    [[ -f "$home/.config/tarvex/cnc_tarvex.cfg" ]] ||
        fail "the editor made no settings file in $home/.config/tarvex within 2 minutes"
    echo "first start as $user: the settings file is $home/.config/tarvex/cnc_tarvex.cfg"
}
if [[ $(id -u) -eq 0 ]]; then
    first_start nobody "$scratch/home-first" "${as_user[@]}"
    first_start root "$scratch/home-root"
else
    first_start "$(id -un)" "$scratch/home-first"
fi

desktop-file-validate /usr/share/applications/io.github.tarvex.Tarvex.desktop
appstreamcli validate --no-net --strict /usr/share/metainfo/io.github.tarvex.Tarvex.metainfo.xml

"${sudo[@]}" apt-get remove --purge -y -q tarvex
installed=no
! dpkg-query -W -f='${Status}' tarvex 2>/dev/null | grep -q 'install ok installed' ||
    fail "the package is still installed"
left=0
while read -r path; do
    if [[ -e "$path" || -L "$path" ]]; then
        echo "left after removal: $path" >&2
        left=1
    fi
done <"$scratch/own-files"
# A folder the package made (/usr/share/doc/tarvex) goes with it; one that another package owns,
# or that holds files of others, stays.
while read -r folder; do
    if [[ -d "$folder" && -z "$(ls -A "$folder")" ]] && ! dpkg -S "$folder" >/dev/null 2>&1; then
        echo "empty folder left after removal: $folder" >&2
        left=1
    fi
done <"$scratch/folders"
[[ $left -eq 0 ]] || fail "files of the package are left after removal"
echo "removed: none of the $(wc -l <"$scratch/own-files") files is left"
echo "test-package: passed"
