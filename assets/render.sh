#!/usr/bin/env bash
# Renders the project's pictures from their SVG sources: icon.png (32x32), banner.png (301x100),
# emblem.png (32x32), the icon and banner again as bare pixels (icon.rgba, banner.rgba: four
# bytes a pixel, red, green, blue and alpha, row after row), which the main window shows without
# decoding a PNG, the icon at the sizes a Linux desktop's icon theme holds (hicolor/NxN.png; icon.png
# is the 32 pixel one), and icon.ico (16, 32, 48 and 256 pixels), the Windows program's icon. These
# files are committed, so a build needs no renderer; run this after changing an SVG. Needs rsvg-convert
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

mkdir -p hicolor
for size in 16 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png --output "hicolor/${size}x$size.png" \
        icon.svg
    echo "assets/hicolor/${size}x$size.png"
done

sizes=(16 32 48 256)
files=()
for size in "${sizes[@]}"; do
    if [ "$size" = 32 ]; then files+=(icon.png); else files+=("hicolor/${size}x$size.png"); fi
done
convert "${files[@]}" icon.ico
echo "assets/icon.ico (${sizes[*]})"
