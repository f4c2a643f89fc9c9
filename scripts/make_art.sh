#!/usr/bin/env bash
# Draws the program's logo (640 x 442, 256 colours) into assets/, and the
# top-left corner of it that the window's picture box shows (57 x 23, raw
# red, green, blue and alpha bytes, read without a picture decoder). The icon
# comes from scripts/make_icons.sh.
# Needs ImageMagick and the DejaVu fonts. The results are committed; run this
# only to change the pictures.
set -euo pipefail
cd "$(dirname "$0")/../assets"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# crown X Y S: appends to the array `art` the drawing of a gold crown with
# three jewels, 20*S wide and 10*S high, its top-left corner at X,Y.
crown() {
  local x=$1 y=$2 s=$3
  local p="$x,$((y+10*s)) $x,$((y+2*s)) $((x+3*s)),$((y+6*s)) $((x+5*s)),$y"
  p+=" $((x+7*s)),$((y+6*s)) $((x+10*s)),$y $((x+13*s)),$((y+6*s)) $((x+15*s)),$y"
  p+=" $((x+17*s)),$((y+6*s)) $((x+20*s)),$((y+2*s)) $((x+20*s)),$((y+10*s))"
  art+=(-fill '#f2c230' -stroke '#8a6a10' -strokewidth "$s" -draw "polygon $p" -stroke none)
  local jewel colour=('#c0262d' '#2d7fc0' '#2f9a3a')
  for jewel in 0 1 2; do
    local cx=$((x+(5+5*jewel)*s)) cy=$((y+8*s))
    art+=(-fill "${colour[$jewel]}" -draw "circle $cx,$cy $((cx+s)),$cy")
  done
}

art=()
crown 3 3 1
crown 200 60 12
convert -size 640x442 gradient:'#17365d-#0b1a2e' "${art[@]}" \
  -font "$font" -fill '#f2c230' -pointsize 11 -annotate +26+14 'KV' \
  -pointsize 64 -annotate +155+300 'Kronvakt' \
  -fill '#d8e2ee' -pointsize 22 -annotate +116+340 'Hushållets budget och kassabok' \
  -fill '#f2c230' -stroke '#8a6a10' -strokewidth 3 \
  -draw 'circle 90,380 120,380' -draw 'circle 550,380 580,380' \
  -stroke none -fill '#8a6a10' -pointsize 26 -annotate +74+390 'kr' -annotate +534+390 'kr' \
  -type Palette -colors 256 -compress None BMP3:logo.bmp
convert logo.bmp -crop 57x23+0+0 +repage -depth 8 RGBA:logo-corner.rgba
