#!/usr/bin/env bash
# Makes the setup's welcome and finish pictures, one for each common display
# scale, from packaging/windows/wizard-dial.png: the idle dial at 200 %
# (the program under Xvfb with Xft.dpi 192, on a desktop of the pictures'
# background), transparent outside its circle.
# Each picture is the page's 164x314 at 100 % times its scale with a fifth
# more on each side, the dial 140 px times the scale 40 px times the scale
# below the page's top: the setup shows it at its own size in the middle of
# its place, whose shape follows the font, so the dial stays round and sharp
# and the edges the place leaves out are background. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

SCALES=(100 125 150 175 200)
CONVERT=${CONVERT:-/usr/bin/convert}
DIAL=packaging/windows/wizard-dial.png
BACKGROUND='#1b1b1b'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# size PIXELS_AT_100 SCALE: the size at that scale, rounded.
size() { echo $((($1 * $2 + 50) / 100)); }
for scale in "${SCALES[@]}"; do
  dial=$(size 140 "$scale")
  "$CONVERT" "$DIAL" -filter Lanczos -resize "${dial}x$dial" "$tmp/dial.png"
  "$CONVERT" -size "$(size 230 "$scale")x$(size 440 "$scale")" "xc:$BACKGROUND" "$tmp/dial.png" \
    -gravity north -geometry "+0+$(size 103 "$scale")" -composite -type TrueColor \
    "BMP3:packaging/windows/wizard-$scale.bmp"
done
echo "make-wizard: packaging/windows/wizard-{$(IFS=,; echo "${SCALES[*]}")}.bmp"
