# The dial driven with the real pointer and keyboard: Ctrl+click starts and a
# plain click does not, Shift+wheel and typed digits set the minutes, a drag
# moves the window and saves its place, Escape hides it.
source "$E2E_LIB"

e2e_start_x 96
e2e_start_app
e2e_wait_window
e2e_dial_place
[[ "$WW $WH" == "165 165" ]] || e2e_fail "unexpected dial size ${WW}x$WH"
setting() { jq -c ".$1" "$CONFIG" 2>/dev/null; }
setting_is() { [[ "$(setting "$1")" == "$2" ]]; }

xdotool mousemove "$CX" "$CY"
e2e_settled_shot "$SHOT" $((WX + 90)) $((WY + 58)) 52 40 || e2e_fail "the readout never settled"
IDLE=$(e2e_seconds_print)

# A plain click only reminds of Ctrl.
xdotool click 1
idle() { [[ "$(e2e_seconds_print)" == "$IDLE" ]]; }
e2e_holds 1.5 idle || e2e_fail "a plain click started the countdown"

# Ctrl+click starts: within 1.5 s the seconds leave 00. The keys from
# here on go to the dial, which must have the focus.
e2e_focus "$WIN" || e2e_fail "the dial did not take the focus"
xdotool keydown ctrl click 1 keyup ctrl
started=0
for _ in $(seq 8); do
  sleep 0.2
  if [[ "$(e2e_seconds_print)" != "$IDLE" ]]; then
    started=1
    break
  fi
done
((started)) || e2e_fail "Ctrl+click did not start the countdown"

# Shift+wheel up: 5 + 10 minutes, saved at once.
e2e_focus "$WIN" || e2e_fail "the dial lost the focus"
xdotool keydown shift click 4 keyup shift
e2e_wait_for setting_is minutes 15 || e2e_fail "Shift+wheel: minutes $(setting minutes), want 15"

# Two digits typed in a row give the minutes.
e2e_key "$WIN" 2 5 || e2e_fail "the dial lost the focus"
e2e_wait_for setting_is minutes 25 || e2e_fail "typing 25: minutes $(setting minutes)"

# A drag of 40 px moves the window along and saves where it ends.
xdotool mousedown 1
for _ in $(seq 8); do
  xdotool mousemove_relative -- 5 0
  sleep 0.05
done
xdotool mouseup 1
want="$((WX + 40)) $WY $WW $WH"
moved() { [[ "$(e2e_geometry)" == "$want" ]]; }
e2e_wait_for moved || e2e_fail "drag: window at $(e2e_geometry), want $want"
e2e_wait_for setting_is x $((WX + 40)) || e2e_fail "drag saved x $(setting x)"
setting_is y "$WY" || e2e_fail "drag saved y $(setting y)"
jq -e . "$CONFIG" >/dev/null || e2e_fail "settings file unreadable"

# Escape hides the dial.
dial_visible || e2e_fail "dial not shown before Escape"
e2e_key "$WIN" Escape || e2e_fail "the dial lost the focus"
e2e_wait_for dial_hidden || e2e_fail "Escape did not hide the dial"
e2e_no_key_held
kill -0 "$APP_PID" || e2e_fail "the program ended"
echo "input: ok"
