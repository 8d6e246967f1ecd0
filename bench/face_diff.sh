#!/usr/bin/env bash
# Whether two builds show the same dial: screenshots of each, under Xvfb at
# each DPI given (96, 120 and 240 by default), in a few still states (idle, 99 and 0 minutes, muted,
# the pointer on HELP), compared pixel by pixel with ImageMagick's
# `compare -metric AE`. Prints one line per case with the number of differing
# pixels; exits 1 if any differ.
#
# Usage: bench/face_diff.sh BASE_BUILD_DIR NEW_BUILD_DIR [DPI...]
set -euo pipefail

(($# >= 2)) || { sed -n '/^# Usage/p' "$0" >&2; exit 2; }
base=$(realpath "$1")
new=$(realpath "$2")
shift 2
dpis=("${@:-96 120 240}")
for bin in "$base/pimbrel" "$new/pimbrel"; do
  [[ -x "$bin" ]] || { echo "face_diff.sh: $bin missing; build it first" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/lib.sh"
unset DBUS_SESSION_BUS_ADDRESS

region_print() { "$CONVERT" "$1" -crop "${ww}x${wh}+${wx}+${wy}" +repage -format '%#' info:; }

# shot BUILD DPI SETTINGS HOVER OUT: the dial window of BUILD's pimbrel.
shot() {
  local build=$1 dpi=$2 settings=$3 hover=$4 out=$5
  e2e_start_x "$dpi"
  mkdir -p "$APPDATA/Pimbrel"
  printf '%s' "$settings" >"$CONFIG"
  PIMBREL_BIN="$build/pimbrel" e2e_start_app
  e2e_wait_window
  local wx wy ww wh shot="$E2E_TMP/screen.png" scale rim
  read -r wx wy ww wh <<<"$(e2e_geometry)"
  scale=$(awk -v d="$dpi" 'BEGIN { s = d / 96; if (s < 1) s = 1; if (s > 2.5) s = 2.5; print s }')
  # Painted: the same twice in a row, the rim its dark grey.
  rim=$(e2e_dial_points "$scale" "$ww" | awk -v x="$wx" -v y="$wy" '$1 == "rim" { print x + $2, y + $3 }')
  painted() { [[ "$(e2e_pixel "$1" $rim)" == "#141414" ]]; }
  xdotool mousemove 0 0
  e2e_settled_shot "$shot" "$wx" "$wy" "$ww" "$wh" painted || e2e_fail "$build: the dial never painted"
  if [[ $hover == help ]]; then
    # HELP sits left of the centre, 58 dial units below it; wait until its
    # highlight shows.
    local unit
    unit=$(awk -v s="$scale" 'BEGIN { print s * 0.65 }')
    xdotool mousemove "$(awk -v x="$wx" -v w="$ww" -v u="$unit" 'BEGIN { printf "%d", x + w / 2 - 26 * u }')" \
      "$(awk -v y="$wy" -v h="$wh" -v u="$unit" 'BEGIN { printf "%d", y + h / 2 + 58 * u }')"
    local before
    before=$(region_print "$shot")
    changed() { [[ "$(region_print "$1")" != "$before" ]]; }
    e2e_settled_shot "$shot" "$wx" "$wy" "$ww" "$wh" changed || e2e_fail "$build: the pointer on HELP changed nothing"
  fi
  "$CONVERT" "$shot" -crop "${ww}x${wh}+${wx}+${wy}" +repage "$out"
  e2e_stop_app
}

CASES=(
  'idle|{"minutes": 5}|none'
  '99 minutes|{"minutes": 99}|none'
  '0 minutes|{"minutes": 0}|none'
  'muted|{"minutes": 5, "muted": true}|none'
  'pointer on HELP|{"minutes": 5}|help'
)
differ=0
for dpi in ${dpis[@]}; do
  for entry in "${CASES[@]}"; do
    IFS='|' read -r name settings hover <<<"$entry"
    shot "$base" "$dpi" "$settings" "$hover" "$E2E_TMP/base.png"
    shot "$new" "$dpi" "$settings" "$hover" "$E2E_TMP/new.png"
    ae=$("$(dirname "$CONVERT")/compare" -metric AE "$E2E_TMP/base.png" "$E2E_TMP/new.png" null: 2>&1 || true)
    echo "$dpi dpi, $name: $ae differing pixels"
    [[ "$ae" == 0 ]] || differ=1
  done
done
exit $differ
