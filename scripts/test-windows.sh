#!/usr/bin/env bash
# Runs the Windows build under Wine: every test headless (the offscreen platform), then the packed
# editor from tarvex-windows.zip once with the Windows platform on a virtual display, where a
# screenshot is taken (<build dir>/tarvex-windows.png), then the installer tarvex-setup.exe in a
# Windows installation of its own: installed, used from the command line and uninstalled.
# Wine keeps its own Windows installation (a "prefix") in <build dir>/wine, made on the first run.
#
# Usage: scripts/test-windows.sh [build dir]      (default: build-windows; make windows builds it)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-windows}" && pwd)
for file in tarvex-windows.zip tarvex-setup.exe; do
    if [[ ! -f "$build/$file" ]]; then
        echo "test-windows: $build holds no $file; build it first (make windows)" >&2
        exit 1
    fi
done
"$root/scripts/install-deps.sh" wine docs

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
# No .NET and no HTML engine: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Each phase ends with the prefix's Wine server, so that the next one starts its own with the
# display (or the lack of one) it is meant to have.
stop_wine() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" wineboot -i
    stop_wine
fi

status=0
(cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure) || status=$?
stop_wine

# The editor as a user gets it: unpacked from the zip into an empty folder.
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$build/tarvex-windows.zip" -d "$work"
"$root/scripts/screenshot.sh" "$work/Tarvex/tarvex.exe" "$build/tarvex-windows.png" || status=1
stop_wine

"$root/scripts/test-windows-installer.sh" "$build" || status=1

exit "$status"
