# What a user sees of an idle 5-minute dial: only the round face (the desktop
# shows at the window's corners), tick 0 lit red on the dark disc, and a
# readout that lights exactly the segments of 0500. At 96 and 120 dpi.
source "$E2E_LIB"

SHOT="$E2E_TMP/dial.png"

check_face() {
  local dpi=$1 want_size=$2 scale=$3
  e2e_start_x "$dpi"
  e2e_start_app
  e2e_wait_window
  local wx wy ww wh
  read -r wx wy ww wh <<<"$(e2e_geometry)"
  [[ "$ww $wh" == "$want_size $want_size" ]] || e2e_fail "at $dpi dpi the dial is ${ww}x$wh"
  sleep 0.5
  e2e_shot "$SHOT"
  local name x y want got checked=0
  while read -r name x y want; do
    got=$(e2e_pixel "$SHOT" $((wx + x)) $((wy + y)))
    [[ "$got" == "$want" ]] || e2e_fail "at $dpi dpi, $name at ($x, $y): $got, want $want"
    checked=$((checked + 1))
  done < <(e2e_dial_points "$scale" "$ww")
  [[ $checked -eq 34 ]] || e2e_fail "checked $checked pixels"
  kill "$APP_PID"
}

check_face 96 165 1.0
check_face 120 206 1.25
echo "dial_face: ok"
