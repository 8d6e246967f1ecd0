# Whatever native window the dial is shown in, after always-on-top was
# turned off or on again, it asks to stay out of the taskbar and the pager,
# carries the on-top state it should, and lets clicks on its see-through
# corners reach the window below (under a compositor, where only its input
# region, not a mask, cuts them).
source "$E2E_LIB"

e2e_start_x 96
e2e_spawn xcompmgr -n
e2e_wait_for e2e_compositing || e2e_fail "xcompmgr did not take the screen"
# A window under the dial's corners that writes down every press it gets.
BELOW_LOG="$E2E_TMP/below.log"
e2e_spawn xev -event button -geometry 600x500+1500+650 -name below >"$BELOW_LOG" 2>/dev/null
e2e_find_window BELOW_WIN "window below" --onlyvisible --name '^below$'

e2e_start_app
e2e_wait_window

states() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null; }
skipped() {
  local s
  s=$(states)
  [[ $s == *_NET_WM_STATE_SKIP_TASKBAR* && $s == *_NET_WM_STATE_SKIP_PAGER* ]]
}
presses() { grep -c '^ButtonPress' "$BELOW_LOG" || true; }
presses_are() { [[ "$(presses)" == "$1" ]]; }

# check WHAT ON_TOP: the shown dial's states, and a click on its top-left
# corner that reaches the window below.
check() {
  skipped || e2e_fail "$1: the dial asks for no skip: $(states)"
  if (($2)); then
    [[ "$(states)" == *_NET_WM_STATE_ABOVE* ]] || e2e_fail "$1: the dial is not on top: $(states)"
  else
    [[ "$(states)" != *_NET_WM_STATE_ABOVE* ]] || e2e_fail "$1: the dial is still on top: $(states)"
  fi
  local x y before
  read -r x y _ <<<"$(e2e_geometry)"
  before=$(presses)
  xdotool mousemove $((x + 2)) $((y + 2)) click 1
  e2e_wait_for presses_are $((before + 1)) || e2e_fail "$1: a click on the corner did not reach the window below"
}

# hide_and_show: Esc hides the dial, a second launch shows it again (no
# tray), and WIN names the window shown then.
hide_and_show() {
  e2e_key "$WIN" Escape || e2e_fail "the dial did not take the focus"
  e2e_wait_for dial_hidden || e2e_fail "Esc did not hide the dial"
  e2e_no_key_held
  e2e_second_launch
  e2e_wait_window
}

check "started" 1
e2e_key "$WIN" t
hide_and_show
check "on-top turned off, hidden and shown" 0
e2e_key "$WIN" t
hide_and_show
check "on-top turned on again, hidden and shown" 1
kill -0 "$APP_PID" || e2e_fail "the program died"
echo "on_top_window: ok"
