#!/usr/bin/env bash
# Renders the program's icon from its one source, packaging/icons/kronvakt.svg:
# the theme's PNG sizes into packaging/icons/, and the window's own icon
# (32 x 32 and 16 x 16, as PNG and as raw pixels) into assets/. Needs
# rsvg-convert (librsvg2-bin) and ImageMagick. The
# results are committed; run this only to change the icon.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source=$root/packaging/icons/kronvakt.svg
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$root/packaging/icons/${size}x${size}.png" "$source"
done
cp "$root/packaging/icons/32x32.png" "$root/assets/icon-32.png"
cp "$root/packaging/icons/16x16.png" "$root/assets/icon-16.png"
# The same pixels raw, which the window reads without a picture decoder.
for side in 32 16; do convert "$root/assets/icon-$side.png" -depth 8 "RGBA:$root/assets/icon-$side.rgba"; done
