# The deployed pimbrel.exe under wine at 144 DPI (150 %) on a 1920x1080
# screen: its process is per-monitor DPI aware and its dial 248 pixels; the help window lies wholly on the screen with its heading and its
# footer (Close) in view, and a second launch brings a hidden dial back once
# its "already running" box is answered, still without a taskbar button
# after always-on-top was turned off.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# The prefix is shared: leave it at 96 DPI, as the other tests expect.
restore_dpi() {
  wine_run --shutdown
  wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
  wine_cleanup
}
trap 'e2e_stopped; restore_dpi' EXIT
# Wine reads the DPI when its server starts: set it, then start afresh.
wine_run --shutdown
wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wine_start_x 144
rm -rf "$(win_path "$(win_env APPDATA)")/Pimbrel"

wine_run "$PIMBREL_EXE" >"$E2E_TMP/app.out" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
E2E_FIND_SECONDS=30 e2e_find_window WIN "dial window" --onlyvisible --name '^Pimbrel$'
wine_dial_settled "$WIN"
e2e_dial_place
DIAL="$WX $WY $WW $WH"
# Aware of each monitor's DPI, as its manifest asks, and measured at the
# prefix's 144 DPI.
# What Windows holds of the dial: "awareness=A tool=T app=P owned=O topmost=M".
dial_window() { wine_run "$DIAL_WINDOW" | tr -d '\r'; }
[[ "$(dial_window)" == "awareness=2 "* ]] || e2e_fail "the dial's DPI awareness is not per monitor (2): $(dial_window)"
((WW == 248 && WH == 248)) || e2e_fail "at 144 DPI the dial is ${WW}x$WH, not 248x248"

# Wine gives an undecorated window the keys only after a click on it.
wine_key "$WIN" "$CX" "$CY" h
# Wine's windows are not its launcher's: by the title alone.
help_window() { e2e_windows --onlyvisible --name '^Pimbrel .' | head -n 1; }
# The message says where wine and the X server send the keys then.
E2E_WAIT_TRIES=100 e2e_wait_for help_open ||
  e2e_fail "H opened no help window; the dial is X window $WIN, and wine now says" \
    "$(wine_run "$WINE_FOREGROUND" | tr -d '\r'), X focus $(xdotool getwindowfocus 2>&1)"
HELP=$(help_window)
read -r X Y WIDTH HEIGHT <<<"$(e2e_geometry "$HELP")"
((X >= 0 && Y >= 0 && X + WIDTH <= 1920 && Y + HEIGHT <= 1080)) ||
  e2e_fail "help off the screen: ${WIDTH}x$HEIGHT at $X,$Y"

# Light text on the dark window near its top (the heading) and near its
# bottom (the footer with Close); the window may take a moment to paint.
text_rows() { e2e_dark_rows "$E2E_TMP/neg.png" 0 "$1" "$WIDTH" "$2" | wc -l; }
heading_and_footer() {
  e2e_shot "$SHOT"
  "$CONVERT" "$SHOT" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -negate "$E2E_TMP/neg.png"
  (($(text_rows 0 $((HEIGHT / 8))) > 0 && $(text_rows $((HEIGHT - HEIGHT / 8)) $((HEIGHT / 8))) > 0))
}
e2e_wait_for heading_and_footer || e2e_fail "heading or footer not in view (${WIDTH}x$HEIGHT at $X,$Y)"

# Esc closes the help; its top left corner is margin, safe to click.
wine_key "$HELP" $((X + 5)) $((Y + 5)) Escape
E2E_WAIT_TRIES=100 e2e_wait_for help_closed || e2e_fail "Esc did not close the help"
# The styles that keep the dial off the taskbar: a tool window, unowned,
# that asks for no button; and whether it is on top.
styles() { dial_window | cut -d ' ' -f 2-; }
[[ "$(styles)" == "tool=1 app=0 owned=0 topmost=1" ]] || e2e_fail "the dial's styles: $(styles)"
# T turns on-top off.
off_top() { [[ "$(styles)" == *topmost=0 ]]; }
wine_key "$WIN" "$CX" "$CY" t
E2E_WAIT_TRIES=100 e2e_wait_for off_top || e2e_fail "T did not turn on-top off: $(styles)"
# Wine may give the dial a new X window for it.
find_dial() {
  WIN=$(e2e_windows --onlyvisible --name '^Pimbrel$' | head -n 1)
  [[ -n "$WIN" ]]
}
e2e_wait_for find_dial || e2e_fail "no dial after T"
# Esc on the dial hides it.
wine_key "$WIN" "$CX" "$CY" Escape
E2E_WAIT_TRIES=100 e2e_wait_for dial_hidden || e2e_fail "Esc did not hide the dial"

# A second launch: its box, answered, exit code 0, and the dial is back
# where it was.
wine_second_copy "$E2E_TMP/second.out"
wine_answer_box
e2e_wait_for find_dial || e2e_fail "a second launch left the dial hidden"
[[ "$(e2e_geometry)" == "$DIAL" ]] || e2e_fail "the dial moved: $(e2e_geometry), was $DIAL"
[[ "$(styles)" == "tool=1 app=0 owned=0 topmost=0" ]] || e2e_fail "shown again, the dial's styles: $(styles)"
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the first copy died"
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "program printed: $(cat "$E2E_TMP/app.out")"
kill "$APP_PID"
echo "windows desktop: ok"
