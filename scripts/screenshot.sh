#!/usr/bin/env bash
# Makes docs/main_window.png: the main window on the Vehicle page, as a user sees it after picking
# "Vehicle Drop" in the navigation list. The editor runs on a virtual display (xvfb-run) from a
# fresh temporary folder, so the picture shows a first start.
# The Windows build (tarvex.exe, with its DLLs beside it) runs under Wine, in WINEPREFIX.
# Usage: scripts/screenshot.sh [path/to/tarvex[.exe]] [picture]
#        (default: build/tarvex, docs/main_window.png)
# Needs: scripts/install-deps.sh docs (and wine for the Windows build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)


if [[ "${1:-}" != --inside ]]; then
    editor=${1:-$root/build/tarvex}
    output=$(realpath -m "${2:-$root/docs/main_window.png}")
    if [[ ! -x "$editor" ]]; then
        echo "screenshot: the editor '$editor' does not exist; build it first (make build)" >&2
        exit 1
    fi
    tools=(xvfb-run xdotool import convert)
    [[ "$editor" != *.exe ]] || tools+=(wine)
    for tool in "${tools[@]}"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "screenshot: '$tool' is missing; install it with: scripts/install-deps.sh docs" >&2
            exit 1
        fi
    done
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        "$0" --inside "$(realpath "$editor")" "$output"
fi

editor=$2
output=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-shot.XXXXXX")
editor_pid=
windows=
[[ "$editor" != *.exe ]] || windows=yes
cleanup() {
    if [[ -n "$editor_pid" ]] && kill -0 "$editor_pid" 2>/dev/null; then
        kill "$editor_pid" 2>/dev/null || true
        wait "$editor_pid" 2>/dev/null || true
    fi
    # The Wine server of this prefix, with what still runs in it.
    [[ -z "$windows" ]] || wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A copy in an empty folder: the settings file it creates lands there, not beside the build.
if [[ -n "$windows" ]]; then
    # The program and the DLLs and plugins beside it, drawn by Wine's own display driver.
    cp -r "$(dirname "$editor")/." "$work/"
    (cd "$work" && exec wine "./$(basename "$editor")") &
    editor_pid=$!
    search=(--name '^C&C: Renegade Tarvex$')
    wait_seconds=60
else
    cp "$editor" "$work/tarvex"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    QT_QPA_PLATFORM=xcb "$work/tarvex" &
    editor_pid=$!
    search=(--pid "$editor_pid")
    wait_seconds=20
fi

# Asked again until the deadline: xdotool gives up at once (BadWindow) when a window it looks at
# goes away meanwhile, as Wine's short-lived windows at start do.
window=
deadline=$((SECONDS + wait_seconds))
while [[ -z "$window" && $SECONDS -lt $deadline ]]; do
    window=$(xdotool search --onlyvisible "${search[@]}" 2>/dev/null | head -n 1) || true
    [[ -n "$window" ]] || sleep 0.5
done
if [[ -z "$window" ]]; then
    echo "screenshot: the editor's window did not appear" >&2
    exit 1
fi
sleep 1

# WIDTH, HEIGHT, X, Y of the window.
eval "$(xdotool getwindowgeometry --shell "$window")"

snap() {
    import -window "$window" "$1"
}
snap "$work/before.png"

# The navigation list has the focus at start, on its first entry ("Drop Items"); one step down
# is "   - Vehicle Drop". The keyboard moves by whole entries whatever the font's row height.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" || true
sleep 0.3
xdotool key --window "$window" Down
# Out of the way, so that nothing shows a hover highlight.
xdotool mousemove $((X + WIDTH + 40)) $((Y + HEIGHT + 40))
sleep 1
snap "$work/after.png"

changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
if [[ "$changed" == 0 ]]; then
    echo "screenshot: the window did not change after picking \"Vehicle Drop\"" >&2
    exit 1
fi

mkdir -p "$(dirname "$output")"
# No time stamps in the file, so an unchanged window gives an unchanged picture.
convert "$work/after.png" -strip "$output"
echo "Wrote ${output#"$root"/} (${WIDTH}x${HEIGHT})"
