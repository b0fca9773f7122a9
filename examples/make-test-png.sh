#!/usr/bin/env bash
# Remakes test.png, the sample picture: a sky over hills with a sun, and along the bottom a white
# band with dark stripes and a line of text, so that the see-through strip has detail to show.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
convert -size 640x400 gradient:'#3a7bd5'-'#cfe8ff' \
  -fill '#ffd54a' -draw 'circle 500,90 500,140' \
  -fill '#3f8f3f' -draw 'ellipse 150,380 260,120 180,360' \
  -fill '#2e6b2e' -draw 'ellipse 470,400 300,130 180,360' \
  -fill white -draw 'rectangle 0,345 639,399' \
  -fill '#202020' -draw 'rectangle 0,360 639,363' -draw 'rectangle 0,380 639,381' \
  -fill '#c03030' -draw 'rectangle 300,350 339,394' \
  -fill black -font DejaVu-Sans -pointsize 14 -annotate +360+376 'stripview sample picture' \
  -define png:exclude-chunks=date,time -strip PNG24:test.png
