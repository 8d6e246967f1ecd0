#!/usr/bin/env bash
# Makes the program's icons from packaging/icons/pimbrel.svg: a PNG for each
# size a desktop or the window manager asks for, and the Windows .ico that
# holds them all. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

SIZES=(16 24 32 48 64 128 256)
SVG=packaging/icons/pimbrel.svg
CONVERT=${CONVERT:-/usr/bin/convert}

pngs=()
for size in "${SIZES[@]}"; do
  png="packaging/icons/pimbrel-$size.png"
  rsvg-convert -w "$size" -h "$size" "$SVG" -o "$png"
  pngs+=("$png")
done
# The 256 px entry is stored as PNG, the rest as bitmaps, as Windows expects.
"$CONVERT" "${pngs[@]}" packaging/windows/pimbrel.ico
echo "make-icons: ${pngs[*]} packaging/windows/pimbrel.ico"
