# What a user sees of an idle 5-minute dial: only the round face (the desktop
# shows at the window's corners), tick 0 lit red on the dark disc, and a
# readout that lights exactly the segments of 0500. At 96 and 120 dpi.
source "$E2E_LIB"

check_face() {
  local dpi=$1 want_size=$2 scale=$3
  e2e_start_x "$dpi"
  e2e_start_app
  e2e_wait_window
  local wx wy ww wh
  read -r wx wy ww wh <<<"$(e2e_geometry)"
  [[ "$ww $wh" == "$want_size $want_size" ]] || e2e_fail "at $dpi dpi the dial is ${ww}x$wh"
  # A mapped window may not have shown its first paint yet.
  e2e_wait_for e2e_face_shown "$scale" "$wx" "$wy" "$ww" || e2e_fail "at $dpi dpi: $FACE_DIFF"
  e2e_stop_app
}

check_face 96 165 1.0
check_face 120 206 1.25
echo "dial_face: ok"
