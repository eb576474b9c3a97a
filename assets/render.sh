#!/usr/bin/env bash
# Renders the project's pictures from their SVG sources: icon.png (32x32), banner.png (301x100),
# emblem.png (32x32), the icon and banner again as bare pixels (icon.rgba, banner.rgba: four
# bytes a pixel, red, green, blue and alpha, row after row), which the main window shows without
# decoding a PNG, and icon.ico (16, 32, 48 and 256 pixels), the Windows program's icon. These files
# are committed, so a build needs no renderer; run this after changing an SVG. Needs rsvg-convert
# (scripts/install-deps.sh docs) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")"

render() {
    local name=$1 width=$2 height=$3
    rsvg-convert --width "$width" --height "$height" --format png --output "$name.png" "$name.svg"
    echo "assets/$name.png ($width x $height)"
    if [ "$name" != emblem ]; then
        convert "$name.png" -depth 8 "RGBA:$name.rgba"
        echo "assets/$name.rgba ($width x $height)"
    fi
}

render icon 32 32
render banner 301 100
render emblem 32 32

sizes=(16 32 48 256)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
files=()
for size in "${sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" --format png --output "$tmp/$size.png" icon.svg
    files+=("$tmp/$size.png")
done
convert "${files[@]}" icon.ico
echo "assets/icon.ico (${sizes[*]})"
