# At 144 DPI on a 1920 x 1080 screen the help window is taller than the room
# beside the dial: it shrinks to the room, wholly on the screen, its middle
# scrolls, and the heading and the footer stay in view.
source "$E2E_LIB"

e2e_start_x 144
e2e_start_app
e2e_wait_window
e2e_key "$WIN" h
e2e_wait_for help_open || e2e_fail "no help window"
HELP=$(help_window)
read -r X Y WIDTH HEIGHT <<<"$(e2e_geometry "$HELP")"
# The room: 46 units above for a title bar, 56 below for a taskbar.
((Y >= 46 * 144 / 96 && Y + HEIGHT <= 1080 - 56 * 144 / 96)) || e2e_fail "help off the room: y $Y height $HEIGHT"
((X >= 0 && X + WIDTH <= 1920)) || e2e_fail "help off the screen: x $X width $WIDTH"

# Light text on the dark window, near its top (the heading) and near its
# bottom (the footer).
e2e_shot "$SHOT"
"$CONVERT" "$SHOT" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -negate "$E2E_TMP/neg.png"
text_rows() { e2e_dark_rows "$E2E_TMP/neg.png" 0 "$1" "$WIDTH" "$2" | wc -l; }
(($(text_rows 0 $((HEIGHT / 8))) > 0)) || e2e_fail "no heading at the top"
(($(text_rows $((HEIGHT - HEIGHT / 8)) $((HEIGHT / 8))) > 0)) || e2e_fail "no footer at the bottom"

# The middle scrolls: the wheel over it changes what it shows, while the
# window keeps its place and size.
middle() { "$CONVERT" "$1" -crop "${WIDTH}x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 4))" +repage -format '%#' info:; }
before=$(middle "$SHOT")
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
scrolled() {
  xdotool click 5
  e2e_shot "$SHOT"
  [[ "$(middle "$SHOT")" != "$before" ]]
}
e2e_wait_for scrolled || e2e_fail "the middle does not scroll"
after=$(e2e_geometry "$HELP")
[[ "$after" == "$X $Y $WIDTH $HEIGHT" ]] || e2e_fail "the window moved or changed size: $after, was $X $Y $WIDTH $HEIGHT"
echo "help_fit: ok"
