#!/usr/bin/env bash
# Starts the editor.
# Usage: scripts/run.sh path/to/tarvex
#
# With a display (DISPLAY or WAYLAND_DISPLAY set) the editor simply starts there. Without one it
# starts on a private virtual display (Xvfb) that a VNC server (x11vnc) serves on 127.0.0.1 only;
# reach it through an SSH tunnel. Ctrl-C, or closing the editor, stops all of it.
set -euo pipefail

editor=${1:?usage: scripts/run.sh path/to/tarvex}
if [[ ! -x "$editor" ]]; then
    echo "run: the editor '$editor' does not exist or cannot be run; build it first (make build)" >&2
    exit 1
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$editor"
fi

for tool in Xvfb x11vnc xauth; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "run: no display and '$tool' is missing; install it with: scripts/install-deps.sh run" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-run.XXXXXX")
xvfb_pid=
vnc_pid=
editor_pid=

stop() {
    # Stops only what this script started, newest first.
    for pid in "$editor_pid" "$vnc_pid" "$xvfb_pid"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A private X authority, so that only this user's programs can use the virtual display.
export XAUTHORITY="$work/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')

# The first free display number from 99 on. Xvfb reports the number on the given descriptor once
# it accepts connections.
display=
for number in $(seq 99 199); do
    [[ -e "/tmp/.X$number-lock" || -e "/tmp/.X11-unix/X$number" ]] && continue
    : >"$XAUTHORITY"
    xauth -q add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
    rm -f "$work/ready"
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -auth "$XAUTHORITY" -displayfd 3 \
        3>"$work/ready" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/ready" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -s "$work/ready" ]]; then
        display=":$number"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
if [[ -z "$display" ]]; then
    echo "run: could not start a virtual display (Xvfb):" >&2
    cat "$work/xvfb.log" >&2 || true
    exit 1
fi

# A password for this session only; x11vnc reads the file and deletes it.
password=$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" >"$work/vncpasswd"
chmod 600 "$work/vncpasswd"

# -localhost and -noipv6: the server listens on 127.0.0.1 and nowhere else.
x11vnc -display "$display" -auth "$XAUTHORITY" -localhost -noipv6 -forever -shared \
    -passwdfile "rm:$work/vncpasswd" -autoport 5900 \
    >"$work/x11vnc.out" 2>"$work/x11vnc.log" &
vnc_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^PORT=\([0-9]*\)$/\1/p' "$work/x11vnc.out" | head -n 1)
    [[ -n "$port" ]] && break
    kill -0 "$vnc_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ -z "$port" ]]; then
    echo "run: the VNC server (x11vnc) did not start:" >&2
    tail -n 20 "$work/x11vnc.log" >&2 || true
    exit 1
fi

# The editor draws through X11 on the virtual display, whatever platform the caller had chosen.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$editor" &
editor_pid=$!

cat <<EOF
Tarvex runs on the virtual display $display, served by VNC on 127.0.0.1:$port only.
To see it from your own computer, open an SSH tunnel to this machine:
    ssh -L 5900:127.0.0.1:$port $(id -un)@$(hostname)
and point any VNC viewer at localhost:5900 (password: $password).
Press Ctrl-C here to stop, or close the editor.
EOF

# Ends when the editor exits (or the VNC server fails); the trap stops the rest.
status=0
wait -n "$editor_pid" "$vnc_pid" || status=$?
if ! kill -0 "$editor_pid" 2>/dev/null; then
    editor_pid=
    echo "The editor has ended; virtual display and VNC server stopped."
else
    echo "run: the VNC server stopped unexpectedly:" >&2
    tail -n 20 "$work/x11vnc.log" >&2 || true
    status=1
fi
exit "$status"
