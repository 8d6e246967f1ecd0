#!/usr/bin/env bash
# Whether two builds show the same help window: H on the dial at its default
# place, in Korean and in English, under Xvfb on a 1920x1080 screen at each
# DPI given (96 by default); the whole screens of the two builds compared
# pixel by pixel with ImageMagick's `compare -metric AE`. Prints one line per
# case with the window's place and size in each build and the number of
# differing pixels; exits 1 if any differ. With HELP_DIFF_SAVE=DIR the
# screens are kept there as base-DPI-LANG.png and new-DPI-LANG.png.
#
# Usage: bench/help_diff.sh BASE_BUILD_DIR NEW_BUILD_DIR [DPI...]
set -euo pipefail

(($# >= 2)) || { sed -n '/^# Usage/p' "$0" >&2; exit 2; }
base=$(realpath "$1")
new=$(realpath "$2")
shift 2
dpis=("${@:-96}")
for bin in "$base/pimbrel" "$new/pimbrel"; do
  [[ -x "$bin" ]] || { echo "help_diff.sh: $bin missing; build it first" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/lib.sh"
unset DBUS_SESSION_BUS_ADDRESS

# H, again only if the help does not show: the toolkit may not yet know the
# dial has the focus.
h_on_dial() { e2e_key "$WIN" h || true; }

# shot BUILD DPI LANG OUT: the screen with BUILD's help window; sets PLACE to
# its geometry as WxH+X+Y.
shot() {
  local build=$1 dpi=$2 lang=$3 out=$4
  e2e_start_x "$dpi"
  mkdir -p "$APPDATA/Pimbrel"
  printf '{"minutes": 5, "help_lang": "%s"}' "$lang" >"$CONFIG"
  PIMBREL_BIN="$build/pimbrel" e2e_start_app
  e2e_wait_window
  xdotool mousemove 0 0
  e2e_act_until h_on_dial help_open || e2e_fail "$build: no help window"
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT <<<"$(e2e_geometry "$(help_window)")"
  # Once it has painted: the screen the same twice in a row, the help's QR
  # codes scanning; where the middle scrolls them out of view, the white
  # heading at the top instead.
  painted() {
    e2e_qr_read "$1" "$X" "$Y" "$WIDTH" "$HEIGHT" && return 0
    "$CONVERT" "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -negate "$E2E_TMP/neg.png"
    [[ -n "$(e2e_dark_rows "$E2E_TMP/neg.png" 0 0 "$WIDTH" $((HEIGHT / 8)))" ]]
  }
  QR_GOT="(never settled)"
  e2e_settled_shot "$out" 0 0 1920 1080 painted ||
    e2e_fail "$build: help window not painted, QR codes read '$QR_GOT'"
  e2e_stop_app
  PLACE="${WIDTH}x$HEIGHT+$X+$Y"
}

differ=0
for dpi in "${dpis[@]}"; do
  for lang in ko en; do
    shot "$base" "$dpi" "$lang" "$E2E_TMP/base.png"
    base_place=$PLACE
    shot "$new" "$dpi" "$lang" "$E2E_TMP/new.png"
    new_place=$PLACE
    ae=$("$(dirname "$CONVERT")/compare" -metric AE "$E2E_TMP/base.png" "$E2E_TMP/new.png" null: 2>&1 || true)
    echo "$dpi dpi, $lang: base $base_place, new $new_place, $ae differing pixels"
    [[ "$ae" == 0 ]] || differ=1
    if [[ -n "${HELP_DIFF_SAVE:-}" ]]; then
      mkdir -p "$HELP_DIFF_SAVE"
      cp "$E2E_TMP/base.png" "$HELP_DIFF_SAVE/base-$dpi-$lang.png"
      cp "$E2E_TMP/new.png" "$HELP_DIFF_SAVE/new-$dpi-$lang.png"
    fi
  done
done
exit $differ
