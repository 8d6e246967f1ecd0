#!/usr/bin/env bash
# Makes the program's icons from packaging/icons/pimbrel.svg: a PNG for each
# size a Linux desktop asks for, and the Windows .ico with the sizes Windows
# picks from (taskbar, title bar, Explorer). Up to 48 px the picture is drawn
# with packaging/icons/small.css, which keeps it visible on dark panels.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

PNG_SIZES=(16 24 32 48 64 128 256)
ICO_SIZES=(16 20 24 32 40 48 64 256)
SMALL_MAX=48
SVG=packaging/icons/pimbrel.svg
CONVERT=${CONVERT:-/usr/bin/convert}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# draw SIZE OUT
draw() {
  local style=()
  (($1 <= SMALL_MAX)) && style=(-s packaging/icons/small.css)
  rsvg-convert "${style[@]}" -w "$1" -h "$1" "$SVG" -o "$2"
}

for size in "${PNG_SIZES[@]}"; do
  draw "$size" "packaging/icons/pimbrel-$size.png"
done
ico_pngs=()
for size in "${ICO_SIZES[@]}"; do
  draw "$size" "$tmp/$size.png"
  ico_pngs+=("$tmp/$size.png")
done
# The 256 px entry is stored as PNG, the rest as bitmaps, as Windows expects:
# ImageMagick writes bitmaps only, so its 256 px entry is swapped for the PNG.
"$CONVERT" "${ico_pngs[@]}" "$tmp/pimbrel.ico"
python3 - "$tmp/pimbrel.ico" "$tmp/256.png" packaging/windows/pimbrel.ico <<'PY'
import struct, sys
ico = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<H", ico, 4)[0]
entries, images = [], []
for i in range(count):
    entry = bytearray(ico[6 + 16 * i:22 + 16 * i])
    size, offset = struct.unpack_from("<II", entry, 8)
    images.append(open(sys.argv[2], "rb").read() if entry[0] == 0 else ico[offset:offset + size])
    entries.append(entry)
offset = 6 + 16 * count
for entry, image in zip(entries, images):
    struct.pack_into("<II", entry, 8, len(image), offset)
    offset += len(image)
with open(sys.argv[3], "wb") as out:
    out.write(ico[:6] + b"".join(entries) + b"".join(images))
PY
echo "make-icons: packaging/icons/pimbrel-{$(IFS=,; echo "${PNG_SIZES[*]}")}.png packaging/windows/pimbrel.ico"
