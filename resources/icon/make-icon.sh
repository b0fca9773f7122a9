#!/usr/bin/env bash
# Remakes the application icon from stripview.svg (needs librsvg2-bin, imagemagick, icoutils):
# stripview.ico holds nine images, 48, 32, 24 and 16 pixels at 8 bits per pixel, then 256, 48,
# 32, 24 and 16 at 32 bits, each a bitmap with its mask (no PNG-compressed entry); the 32-bit
# renderings also go to the desktop's icon theme as hicolor-<size>.png.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 256 48 32 24 16; do
  rsvg-convert -w "$size" -h "$size" stripview.svg -o "$work/$size-32.png"
  cp "$work/$size-32.png" "hicolor-$size.png"
done
# The 8-bit images: at most 255 colours plus a fully transparent one, shown through the mask.
for size in 48 32 24 16; do
  convert "$work/$size-32.png" -channel A -threshold 50% +channel -colors 255 \
    -define png:exclude-chunks=date,time "PNG8:$work/$size-8.png"
done
icotool --create --output=stripview.ico \
  "$work/48-8.png" "$work/32-8.png" "$work/24-8.png" "$work/16-8.png" \
  "$work/256-32.png" "$work/48-32.png" "$work/32-32.png" "$work/24-32.png" "$work/16-32.png"
icotool --list stripview.ico
