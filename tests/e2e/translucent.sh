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
  local desk face corner i want got
  local -a corners=("$((X + 2)) $((Y + 2))" "$((X + 162)) $((Y + 2))" "$((X + 2)) $((Y + 162))" "$((X + 162)) $((Y + 162))")
  { read -r desk && read -r face && mapfile -t got; } < <(e2e_pixels "$1" $((X - 20)) $((Y - 20)) $((X + 82)) $((Y + 100)) ${corners[*]})
  for i in 1 3 5; do
    want=$(((0x14 + $(channel "$desk" $i)) / 2))
    ((want - 3 <= $(channel "$face" $i) && $(channel "$face" $i) <= want + 3)) ||
      { WRONG="face $face is not #141414 at half opacity over $desk"; return 1; }
  done
  for i in "${!corners[@]}"; do
    [[ "${got[i]}" == "$desk" ]] || { WRONG="corner ${corners[i]} is ${got[i]}, not the desktop's colour $desk"; return 1; }
  done
}
WRONG="the screen never settled"
e2e_settled_shot "$E2E_TMP/shot.png" "$X" "$Y" "$W" "$H" translucent || e2e_fail "$WRONG"
echo "translucent: ok"
