# Under a compositing manager the dial is round with antialiased, see-through
# corners and takes its saved opacity; no mask is needed there.
source "$E2E_LIB"

e2e_start_x 96
e2e_spawn xcompmgr -n
sleep 0.5
mkdir -p "$APPDATA/Pimbrel"
printf '{"opacity": 0.5}' >"$CONFIG"
e2e_start_app
e2e_wait_window
sleep 0.5
shot="$E2E_TMP/shot.png"
e2e_shot "$shot"
read -r X Y _ _ <<<"$(e2e_geometry)"

channel() { printf '%d' "0x${1:$2:2}"; }
desk=$(e2e_pixel "$shot" "$X" "$Y")
# The centre of the face: #141414 at half opacity over the desktop.
face=$(e2e_pixel "$shot" $((X + 82)) $((Y + 100)))
for i in 1 3 5; do
  want=$(((0x14 + $(channel "$desk" $i)) / 2))
  got=$(channel "$face" $i)
  ((got >= want - 3 && got <= want + 3)) || e2e_fail "face $face is not #141414 at half opacity over $desk"
done
# The corners are the desktop's own colour: no square around the dial.
for corner in "$((X + 2)) $((Y + 2))" "$((X + 162)) $((Y + 2))" "$((X + 2)) $((Y + 162))" "$((X + 162)) $((Y + 162))"; do
  [[ "$(e2e_pixel "$shot" $corner)" == "$desk" ]] || e2e_fail "corner $corner is not the desktop's colour"
done
echo "translucent: ok"
