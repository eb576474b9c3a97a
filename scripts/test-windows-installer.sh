#!/usr/bin/env bash
# Tests the installer <build dir>/tarvex-setup.exe under Wine, in a Windows installation (a Wine
# prefix) made for it alone and removed afterwards: a silent install, the installed program's
# version and a drop through its command line, the Start menu entry and the entry in the list of
# installed programs, then a silent uninstall that leaves neither the folder, nor the entry, nor the
# Start menu entry behind. Wine's user is an administrator: the program goes to Program Files.
#
# Usage: scripts/test-windows-installer.sh [build dir]   (default: build-windows; make windows)
set -euo pipefail

build=$(cd "${1:-build-windows}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-setup.XXXXXX")
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

stop_wine() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
cleanup() {
    stop_wine
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "PASS   : installer: $what"
    else
        echo "FAIL!  : installer: $what"
        failures=$((failures + 1))
    fi
}
# The text a Windows program prints, without the carriage returns.
output() { wine "$@" 2>/dev/null | tr -d '\r'; }
# A value of the uninstall entry, or nothing.
entry_value() {
    output reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvex' /v "$1" /reg:64 |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

echo "Creating the Wine prefix $WINEPREFIX"
wineboot -i >/dev/null 2>&1
stop_wine

folder="$WINEPREFIX/drive_c/Program Files/Tarvex"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarvex.lnk"

wine "$build/tarvex-setup.exe" /S
wineserver -w
check "the program is installed into Program Files\\Tarvex" test -f "$folder/tarvex.exe"
check "the uninstaller is installed beside it" test -f "$folder/uninstall.exe"
check "the Start menu entry exists" test -f "$shortcut"
check "tarvex --version from the installed folder prints \"tarvex $version\"" \
    test "$(output "$folder/tarvex.exe" --version)" = "tarvex $version"
check "the uninstall entry names the program" test "$(entry_value DisplayName)" = Tarvex
check "the uninstall entry gives the version $version" test "$(entry_value DisplayVersion)" = "$version"
check "the uninstall entry names the publisher" test -n "$(entry_value Publisher)"
check "the uninstall entry's icon is the program's" \
    test "$(entry_value DisplayIcon)" = 'C:\Program Files\Tarvex\tarvex.exe,0'
check "the uninstall entry gives a size" test -n "$(entry_value EstimatedSize)"

game="$WINEPREFIX/drive_c/Renegade"
mkdir -p "$game/data"
output "$folder/tarvex.exe" drop "GDI Humm-Vee" --count 2 --game-dir 'C:\Renegade' >/dev/null || true
check "a drop through the installed program writes the script" \
    grep -q 'CnC_GDI_Humm-Vee' "$game/data/cnc_c130drop.txt"

wine "$folder/uninstall.exe" /S
# The uninstaller runs on from a copy of itself, so that it can delete itself; wait for that too.
wineserver -w
check "the uninstaller removes the program's folder" test ! -e "$folder"
check "the uninstaller removes the Start menu entry" test ! -e "$shortcut"
check "the uninstaller removes the uninstall entry" test -z "$(entry_value DisplayName)"

if [[ $failures -ne 0 ]]; then
    echo "test-windows-installer: $failures check(s) failed" >&2
    exit 1
fi
echo "test-windows-installer: the installer installs, works and uninstalls"
