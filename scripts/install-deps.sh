#!/usr/bin/env bash
# Installs the Debian packages that a task of this project needs and that are missing.
# Usage: scripts/install-deps.sh build|run|docs ...
# "build" is enough to build and test, "run" adds a virtual display for machines without one,
# "docs" adds what renders the pictures and the screenshot; "cross-qt" and "windows" build Qt and
# the program for Windows, "wine" runs them; "package" builds and checks the Debian package.
set -euo pipefail

packages=()
for set in "$@"; do
    case "$set" in
    build) packages+=(make cmake ninja-build g++ qt6-base-dev desktop-file-utils appstream) ;;
    run) packages+=(xvfb xauth x11vnc) ;;
    docs) packages+=(xvfb xauth imagemagick librsvg2-bin xdotool fonts-liberation2) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(xvfb xauth) ;;
    format) packages+=(clang-format) ;;
    cross-qt) packages+=(cmake ninja-build qt6-base-dev-tools qt6-base-dev g++-mingw-w64-x86-64-posix dpkg-dev xz-utils perl) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix zip nsis) ;;
    wine) packages+=(wine fonts-wine xvfb xauth imagemagick) ;;
    package) packages+=(dpkg-dev file lintian desktop-file-utils appstream) ;;
    *) echo "install-deps: unknown set '$set' (build, run, docs, fuzz, bench, format, cross-qt, windows, wine, package)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# Drop duplicates, keep order.
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps: not root and no sudo; install these packages yourself: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
