# Under a compositing manager the dial is round with antialiased, see-through
# corners and takes its saved opacity; no mask is needed there.
source "$E2E_LIB"

e2e_start_x 96
e2e_spawn xcompmgr -n
e2e_wait_for e2e_compositing || e2e_fail "xcompmgr did not take the screen"
mkdir -p "$APPDATA/Pimbrel"
printf '{"opacity": 0.5}' >"$CONFIG"
e2e_start_app
e2e_wait_window
read -r X Y W H <<<"$(e2e_geometry)"

channel() { printf '%d' "0x${1:$2:2}"; }
# The centre of the face is #141414 at half opacity over the desktop, and the
# corners are the desktop's own colour: no square around the dial. WRONG says
# what is not.
translucent() {
  local face i want
  e2e_corners_clear "$1" "$X" "$Y" "$W" "$H" || return 1
  face=$(e2e_pixel "$1" $((X + 82)) $((Y + 100)))
  for i in 1 3 5; do
    want=$(((0x14 + $(channel "$BELOW" $i)) / 2))
    ((want - 3 <= $(channel "$face" $i) && $(channel "$face" $i) <= want + 3)) ||
      { WRONG="face $face is not #141414 at half opacity over $BELOW"; return 1; }
  done
}
WRONG="the screen never settled"
e2e_settled_shot "$E2E_TMP/shot.png" "$X" "$Y" "$W" "$H" translucent || e2e_fail "$WRONG"
echo "translucent: ok"
