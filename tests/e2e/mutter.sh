# On GNOME's compositor, mutter, headless with two monitors side by side,
# the program under XWayland and no tray: a place on the second monitor is
# kept, help opens beside the dial on that monitor, T lets a raised window
# cover the dial and T again keeps the dial above it, a hidden dial comes
# back with a second launch, and the close request (Alt+F4) ends the
# program, its place saved.
if [[ -z "${PIMBREL_IN_MUTTER:-}" ]]; then
  set -euo pipefail
  outer=$(mktemp -d /tmp/pimbrel-mutter.XXXXXX)
  trap 'rm -rf "$outer"' EXIT
  mkdir -m 700 "$outer/runtime"
  # mutter's own messages go to a log, shown only when the test fails.
  PIMBREL_IN_MUTTER="$outer/result" XDG_RUNTIME_DIR="$outer/runtime" \
    timeout 120 dbus-run-session -- mutter --headless --virtual-monitor 1920x1080 --virtual-monitor 1920x1080 \
    --wayland --wayland-display="pimbrel-e2e-$$" -- bash "$0" >"$outer/log" 2>&1 || true
  grep -q '^mutter: ok$' "$outer/result" 2>/dev/null || { cat "$outer/log" >&2; exit 1; }
  echo "mutter: ok"
  exit 0
fi

source "$E2E_LIB"
[[ -n "${DISPLAY:-}" ]] || e2e_fail "mutter gave no X display"
[[ "$(xrandr --listmonitors | head -n 1)" == "Monitors: 2" ]] || e2e_fail "not two monitors: $(xrandr --listmonitors)"

mkdir -p "$APPDATA/Pimbrel"
printf '{"x": 2500, "y": 400}' >"$CONFIG"
e2e_start_app
e2e_wait_window
[[ "$(e2e_geometry)" == "2500 400 165 165" ]] || e2e_fail "the place on the second monitor was not kept: $(e2e_geometry)"

activate() { xdotool windowactivate --sync "$1" 2>/dev/null || true; }

# Help beside the dial, on the second monitor.
help_window() { xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel .' 2>/dev/null | head -n 1; }
help_open() { [[ -n "$(help_window)" ]]; }
xdotool key --window "$WIN" h
e2e_wait_for help_open || e2e_fail "no help window"
eval "$(xdotool getwindowgeometry --shell "$(help_window)")"
# Its frame's place is the one asked for; the client area lies a border in.
((X >= 2500 + 165 + 12 && X <= 2500 + 165 + 12 + 8)) || e2e_fail "help not beside the dial: x $X"
((Y >= 46 && Y + HEIGHT <= 1080)) || e2e_fail "help off the monitor: y $Y height $HEIGHT"
# H again closes it.
activate "$WIN"
xdotool key --window "$WIN" h
e2e_wait_for eval '! help_open' || e2e_fail "help did not close"

# Above or below a terminal over the dial: by the window manager's stacking.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d'#' -f2; }
index_of() {
  local i=0 w
  for w in $(stacking); do
    (($(printf '%d' "$w") == $1)) && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}
dial_above() { (($(index_of "$WIN") > $(index_of "$TERM_WIN"))); }
dial_below() { (($(index_of "$WIN") >= 0 && $(index_of "$WIN") < $(index_of "$TERM_WIN"))); }
e2e_spawn xterm -geometry 80x24+2450+350 -title cover 2>/dev/null
find_term() {
  TERM_WIN=$(xdotool search --onlyvisible --name '^cover$' 2>/dev/null | head -n 1)
  [[ -n "$TERM_WIN" ]]
}
e2e_wait_for find_term || e2e_fail "no xterm"
topmost_saved() { jq -e ".topmost == $1" "$CONFIG" >/dev/null 2>&1; }
# Changing the flag may give the dial a new native window: find it again.
find_dial() {
  WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$' 2>/dev/null | head -n 1)
  [[ -n "$WIN" ]]
}
press_t() {
  activate "$WIN"
  xdotool key --window "$WIN" t
  e2e_wait_for topmost_saved "$1" || e2e_fail "T did not set topmost $1"
  e2e_wait_for find_dial || e2e_fail "no dial after T"
  activate "$TERM_WIN"
}
activate "$TERM_WIN"
e2e_wait_for dial_above || e2e_fail "a raised terminal covers the dial on top"
press_t false
e2e_wait_for dial_below || e2e_fail "with T off, the raised terminal does not cover the dial"
press_t true
e2e_wait_for dial_above || e2e_fail "with T on again, the raised terminal covers the dial"

# No tray: Esc hides, a second launch brings the dial back.
activate "$WIN"
xdotool key --window "$WIN" Escape
no_dial() { [[ -z "$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$' 2>/dev/null)" ]]; }
e2e_wait_for no_dial || e2e_fail "Esc did not hide the dial"
# Under mutter the second copy's box often closes by itself before it can
# be seen (with or without this copy listening): the launch is checked by
# its end and by the dial, not by the box.
"$PIMBREL_BIN" >"$E2E_TMP/second.out" 2>&1 &
second=$!
E2E_PIDS+=($second)
second_box() { xdotool search --all --onlyvisible --pid "$second" --name '^Pimbrel$' 2>/dev/null | head -n 1; }
second_ended() { ! kill -0 "$second" 2>/dev/null; }
box_or_end() { [[ -n "$(second_box)" ]] || second_ended; }
e2e_wait_for box_or_end || e2e_fail "the second copy showed no box and did not end"
# Return only while the box is there: once it is gone, a key would reach
# whatever mutter focuses next.
answer_box() {
  local box
  box=$(second_box)
  [[ -z "$box" ]] || { activate "$box"; xdotool key Return 2>/dev/null || true; }
}
e2e_act_until answer_box second_ended || e2e_fail "the second copy did not end"
wait "$second" || e2e_fail "second copy exit code $?"
e2e_wait_for find_dial || e2e_fail "a second launch left the dial hidden"
[[ "$(e2e_geometry)" == "2500 400 165 165" ]] || e2e_fail "the dial came back elsewhere: $(e2e_geometry)"

# The window manager's close request (Alt+F4, which XTEST keys cannot reach
# in mutter) ends the program, as the tray's quit does.
printf '{"x": 2400, "y": 300}' >"$CONFIG"
wmctrl -i -c "$WIN"
gone() { ! kill -0 "$APP_PID" 2>/dev/null; }
e2e_wait_for gone || e2e_fail "Alt+F4 did not end the program"
jq -e '.x == 2500 and .y == 400' "$CONFIG" >/dev/null || e2e_fail "place not saved on Alt+F4: $(cat "$CONFIG")"
echo "mutter: ok" >"$PIMBREL_IN_MUTTER"
