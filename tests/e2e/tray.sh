# The tray icon in an XEmbed tray that appears after the program: its
# picture counts down, a double click hides and shows the dial, and the
# menu, driven with the pointer, starts the countdown and quits.
source "$E2E_LIB"
# No session bus: Qt takes the XEmbed tray.
unset DBUS_SESSION_BUS_ADDRESS

WHITE="255 255 255"
# Where trayer puts its panel: the top right corner.
TRAY_REGION="1700 0 220 40"

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"
printf '{"minutes": 1}' >"$CONFIG"
e2e_start_app
e2e_wait_window
e2e_spawn trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
  --transparent false 2>/dev/null

e2e_wait_ring $TRAY_REGION || e2e_fail "no red ring in the tray"
read -r X0 Y0 X1 Y1 RED_FULL <<<"$RING"
CX=$RING_X
CY=$RING_Y
# A whole ring, about as high as wide, red all round; white ink in the middle.
((X1 - X0 >= 14 && Y1 - Y0 >= 14)) || e2e_fail "ring too small: $RING"
((X1 - X0 - (Y1 - Y0) <= 2 && Y1 - Y0 - (X1 - X0) <= 2)) || e2e_fail "ring not round: $RING"
R=$(((X1 - X0) * 9 / 20)) # the middle of the ring
red_at() { [[ -n "$(e2e_color_box "$1" "$2" "$3" 1 1 $RING_RED 60)" ]]; }
for p in "$CX $((CY - R))" "$((CX + R)) $CY" "$CX $((CY + R))" "$((CX - R)) $CY"; do
  red_at "$RING_SHOT" $p || e2e_fail "ring broken at $p in $RING"
done
[[ -n "$(e2e_color_box "$RING_SHOT" $((CX - 4)) $((CY - 6)) 9 13 $WHITE 80)" ]] || e2e_fail "no number on the icon"

# Double clicks: one hides the dial, the next shows it again.
xdotool mousemove "$CX" "$CY" click --repeat 2 --delay 80 1
e2e_wait_for dial_hidden || e2e_fail "double click did not hide the dial"
# Past the double-click interval, so that the next is a double click of its own.
e2e_holds 1 dial_hidden || e2e_fail "a double click toggled the dial twice"
xdotool mousemove "$CX" "$CY" click --repeat 2 --delay 80 1
e2e_wait_for dial_visible || e2e_fail "double click did not show the dial"

# open_menu: right click on the icon; sets MENU_ROWS, the middle y of each
# item from top to bottom, and MENU_X, the middle x of the items.
open_menu() {
  local before menu
  before=$(e2e_windows --onlyvisible --pid "$APP_PID" | sort)
  xdotool mousemove "$CX" "$CY" click 3
  new_window() {
    menu=$(comm -13 <(echo "$before") <(e2e_windows --onlyvisible --pid "$APP_PID" | sort) | head -n 1)
    [[ -n "$menu" ]]
  }
  e2e_wait_for new_window || e2e_fail "right click opened no menu"
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT <<<"$(e2e_geometry "$menu")"
  # Away from the items, so that none is highlighted in the shot.
  xdotool mousemove 10 500
  # The text column, clear of the check boxes and the submenu arrow.
  eight_rows() {
    mapfile -t MENU_ROWS < <(e2e_dark_rows "$1" $((X + 30)) "$Y" $((WIDTH - 45)) "$HEIGHT")
    ((${#MENU_ROWS[@]} == 8))
  }
  MENU_ROWS=()
  e2e_settled_shot "$SHOT" "$X" "$Y" "$WIDTH" "$HEIGHT" eight_rows ||
    e2e_fail "menu shows ${#MENU_ROWS[@]} items, want 8: ${MENU_ROWS[*]}"
  MENU_X=$((X + WIDTH / 2))
}
choose() { xdotool mousemove "$MENU_X" "${MENU_ROWS[$1]}" sleep 0.2 click 1; }

# "시작 / 일시정지", the second item, starts the minute; once the arc has
# lost its part before 12 o'clock (7.5 s in), it keeps the part after it.
open_menu
choose 1
arc_shrunk() {
  e2e_shot "$SHOT"
  red_at "$SHOT" $((CX - R * 7 / 10)) $((CY - R * 7 / 10)) && return 1
  read -r _ _ _ _ RED_NOW <<<"$(e2e_color_box "$SHOT" $TRAY_REGION $RING_RED 40)"
  ((RED_NOW < RED_FULL * 9 / 10))
}
# A minute's countdown: the arc must shrink well before its 3 o'clock part goes.
RED_NOW=$RED_FULL
deadline=$((SECONDS + 40))
until arc_shrunk; do
  ((SECONDS < deadline)) || e2e_fail "arc did not shrink in 40 s: $RED_NOW of $RED_FULL red pixels"
  sleep 0.2
done
red_at "$SHOT" $((CX + R)) "$CY" || e2e_fail "arc lost its part at 3 o'clock"

# "종료", the last item, ends the program with exit code 0 and saves the
# dial's position.
read -r WX WY _ _ <<<"$(e2e_geometry)"
open_menu
choose 7
e2e_app_ended 종료
python3 - "$CONFIG" "$WX" "$WY" <<'PY' || e2e_fail "position not saved: $(cat "$CONFIG")"
import json, sys
saved = json.load(open(sys.argv[1]))
sys.exit(0 if (saved.get("x"), saved.get("y")) == (int(sys.argv[2]), int(sys.argv[3])) else 1)
PY
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "program wrote output: $(cat "$E2E_TMP/app.out")"
echo "tray: ok"
