#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that the program, its menu entry, icon
# and AppStream metadata land in their usual places and pass the freedesktop validators.
# Usage: validate_install.sh BUILD_DIR SCRATCH_PREFIX APP_ID [CMAKE]
set -euo pipefail
build=$1 prefix=$2 id=$3 cmake=${4:-cmake}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

status=0
expect() {
    if [[ ! -f "$prefix/$1" ]]; then
        echo "missing after install: $1" >&2
        status=1
    fi
}
expect bin/tarvex
expect "share/applications/$id.desktop"
expect "share/metainfo/$id.metainfo.xml"
expect "share/icons/hicolor/32x32/apps/$id.png"
[[ $status -eq 0 ]] || exit 1

if [[ ! -x "$prefix/bin/tarvex" ]]; then
    echo "bin/tarvex is not executable" >&2
    exit 1
fi
size=$(file -b "$prefix/share/icons/hicolor/32x32/apps/$id.png" 2>/dev/null || true)
if [[ -n "$size" && "$size" != *"32 x 32"* ]]; then
    echo "the hicolor 32x32 icon is not 32 by 32 pixels: $size" >&2
    exit 1
fi

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate-tree --no-net --strict "$prefix"
echo "install tree validates: $prefix"
