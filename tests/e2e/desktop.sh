# On a real desktop with a tray in its panel, headless, two monitors side by
# side, the program under XWayland: `desktop.sh gnome` (GNOME Shell with the
# AppIndicator extension) or `desktop.sh kde` (Plasma on KWin). The icon
# shows in the panel; Activate toggles the dial once, and so does a real
# double click on GNOME's icon; the menu acts; T on, the dial stays above a
# raised terminal, and with T off it does not; help opens beside the dial on
# its monitor; Esc hides the dial and a second launch's box stays until it
# is answered, then brings the dial back; the menu quits. On Plasma the dial
# is on every virtual desktop, and Activate brings it to the one in view
# when the user has pinned it elsewhere; a click on a see-through corner
# reaches the window below and does not make the dial active. Whenever it
# shows, and whatever native window it has after an on-top change, the dial
# stays out of the taskbar, the pager and the window switcher.
source "$E2E_LIB"
source "$E2E_DIR/desktop_session.sh"
KIND=${1:?gnome or kde}
SNI="$E2E_DIR/sni_host.py"
sni() { /usr/bin/python3 "$SNI" "$@"; }

# Where the tray shows, on the first monitor: GNOME's top bar, the right end
# of Plasma's bottom panel (its task list shows the dial's own icon).
if [[ $KIND == gnome ]]; then PANEL="0 0 1920 40"; else PANEL="1400 1020 520 60"; fi

desktop_start "$KIND" || e2e_fail "$KIND did not start: $DESKTOP_WHY; its log: $(desktop_log)"
[[ "$(xrandr --listmonitors | head -n 1)" == "Monitors: 2" ]] || e2e_fail "not two monitors: $(xrandr --listmonitors)"
desktop_shot "$SHOT" || e2e_fail "no screenshot"
[[ -z "$(e2e_color_box "$SHOT" $PANEL $RING_RED 40)" ]] || e2e_fail "red in the panel before the program ran"

mkdir -p "$APPDATA/Pimbrel"
printf '{"x": 2500, "y": 400, "minutes": 1}' >"$CONFIG"
e2e_start_app
e2e_wait_window
[[ "$(e2e_geometry)" == "2500 400 165 165" ]] || e2e_fail "the place on the second monitor was not kept: $(e2e_geometry)"

# Whether the dial is out of the taskbar and the rest, as the window manager
# holds it: mutter writes back the states it keeps (its own switcher follows
# the taskbar's), KWin is asked directly.
if [[ $KIND == gnome ]]; then
  skip_states() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null; }
  dial_skipped() {
    local s
    s=$(skip_states)
    [[ $s == *_NET_WM_STATE_SKIP_TASKBAR* && $s == *_NET_WM_STATE_SKIP_PAGER* ]]
  }
else
  skip_states() { /usr/bin/python3 "$E2E_DIR/kwin_window.py" "$WIN" 2>&1; }
  dial_skipped() { [[ "$(skip_states)" == "skipTaskbar=true skipSwitcher=true skipPager=true "* ]]; }
fi
e2e_wait_for dial_skipped || e2e_fail "the dial is a task: $(skip_states)"

registered() { sni item >/dev/null 2>&1; }
e2e_wait_for registered || e2e_fail "no item registered with the panel: $(sni item 2>&1)"
# The AppIndicator extension may drop the icon's first new picture when it
# comes while the extension still sets the item up (seen on a busy machine):
# the item's own picture then has its ring, and the panel keeps the first,
# ringless one until the icon changes again. A wheel notch on the dial
# changes it once more. A screenshot of the desktop is slow: fewer tries.
if ! E2E_WAIT_TRIES=15 e2e_wait_ring $PANEL desktop_shot; then
  [[ "$(sni red 0)" == 1 ]] || e2e_fail "no red ring in the panel, nor in the item's own icon"
  xdotool mousemove $((2500 + 82)) $((400 + 82)) click 4
  E2E_WAIT_TRIES=15 e2e_wait_ring $PANEL desktop_shot || e2e_fail "no red ring in the panel, though the item's icon has one"
fi
read -r X0 Y0 X1 Y1 _ <<<"$RING"
# About the size of a panel icon.
((X1 - X0 >= 10 && X1 - X0 <= 40 && Y1 - Y0 >= 10 && Y1 - Y0 <= 40)) || e2e_fail "icon's ring: $RING"

# One Activate, which the panel sends for a click on the icon (GNOME: a
# double click), toggles the dial once.
for want in dial_hidden dial_visible; do
  sni activate
  e2e_wait_for "$want" || e2e_fail "Activate: not $want"
  e2e_holds 1 "$want" || e2e_fail "after one Activate, not $want for long"
done
# And a real double click on GNOME's icon, the same.
if [[ $KIND == gnome ]]; then
  for want in dial_hidden dial_visible; do
    desktop_dclick "$RING_X" "$RING_Y" || e2e_fail "the shell took no double click"
    e2e_wait_for "$want" || e2e_fail "a double click on the icon: not $want"
    e2e_holds 1 "$want" || e2e_fail "after a double click, not $want for long"
  done
fi
e2e_wait_for dial_has_focus || true

# On Plasma, the dial is on every virtual desktop; pinned to the first by
# the user, as KWin's window menu can, it comes to the second with one
# Activate there. Plasma starts with one desktop.
if [[ $KIND == kde ]]; then
  gdbus call --session --dest org.kde.KWin --object-path /VirtualDesktopManager \
    --method org.kde.KWin.VirtualDesktopManager.createDesktop 1 Two >/dev/null || e2e_fail "KWin made no second desktop"
  on_desktop() { [[ "$(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null)" == *"= $1" ]]; }
  switch_to() {
    wmctrl -s "$1"
    e2e_wait_for on_desktop "$1" || e2e_fail "KWin did not switch to desktop $1"
  }
  all_desktops() { [[ "$(skip_states)" == *"onAllDesktops=true onCurrentDesktop=true" ]]; }
  # KWin leaves an X window of another desktop mapped, and draws it not.
  in_view() { [[ "$(skip_states)" == *onCurrentDesktop=true ]]; }
  out_of_view() { [[ "$(skip_states)" == *onCurrentDesktop=false ]]; }
  e2e_wait_for all_desktops || e2e_fail "the dial is on one desktop: $(skip_states)"
  switch_to 1
  e2e_holds 1 in_view || e2e_fail "the dial is not on the second desktop: $(skip_states)"
  switch_to 0
  wmctrl -i -r "$WIN" -t 0
  pinned() { [[ "$(skip_states)" == *onAllDesktops=false* ]]; }
  e2e_wait_for pinned || e2e_fail "KWin did not pin the dial: $(skip_states)"
  switch_to 1
  e2e_wait_for out_of_view || e2e_fail "the pinned dial is still on the second desktop: $(skip_states)"
  sni activate
  e2e_wait_for all_desktops || e2e_fail "one Activate did not bring the dial to the second desktop: $(skip_states)"
  e2e_holds 1 in_view || e2e_fail "the dial left the second desktop again: $(skip_states)"
  dial_visible || e2e_fail "Activate on the second desktop hid the dial"
  switch_to 0
  e2e_wait_for dial_has_focus || true
fi

# On Plasma, a real click through KWin on a see-through corner of the dial
# reaches the window below and leaves that window active, in the X
# property and in KWin itself; a click on the face makes the dial active.
if [[ $KIND == kde ]]; then
  BELOW_LOG="$E2E_TMP/below.log"
  xev -event button -geometry 400x400+2400+300 -name below >"$BELOW_LOG" 2>/dev/null &
  BELOW_PID=$!
  E2E_PIDS+=($BELOW_PID)
  e2e_find_window BELOW_WIN "window below" --onlyvisible --name '^below$'
  presses_are() { [[ "$(grep -c '^ButtonPress' "$BELOW_LOG")" == "$1" ]]; }
  active_is() {
    [[ "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null)" == *" $(printf '0x%x' "$1")" ]] &&
      [[ "$(/usr/bin/python3 "$E2E_DIR/kwin_window.py" "$1" 2>&1)" == *" active=true "* ]]
  }
  # KWin gives a new window clicks once it has drawn it.
  click_below() { desktop_click 2420 700 || e2e_fail "KWin took no click from its fake input"; }
  e2e_act_until click_below presses_are 1 || e2e_fail "the window below got no click"
  e2e_wait_for active_is "$BELOW_WIN" || e2e_fail "a click on the window below did not make it active"
  desktop_click $((2500 + 3)) $((400 + 3))
  e2e_wait_for presses_are 2 || e2e_fail "a click on the dial's corner did not reach the window below"
  e2e_holds 1 active_is "$BELOW_WIN" || e2e_fail "a click on the dial's corner made the dial active: $(skip_states)"
  desktop_click $((2500 + 82)) $((400 + 82))
  e2e_wait_for active_is "$WIN" || e2e_fail "a click on the dial's face did not make it active: $(skip_states)"
  presses_are 2 || e2e_fail "a click on the dial's face reached the window below"
  kill "$BELOW_PID"
  wait "$BELOW_PID" 2>/dev/null || true
fi

# Help beside the dial, on the second monitor.
e2e_key "$WIN" h || e2e_fail "the dial did not take the focus"
e2e_wait_for help_open || e2e_fail "no help window"
read -r X Y WIDTH HEIGHT <<<"$(e2e_geometry "$(help_window)")"
# Its frame's place is the one asked for; the client area lies a border in.
((X >= 2500 + 165 + 12 && X <= 2500 + 165 + 12 + 8)) || e2e_fail "help not beside the dial: x $X"
((Y >= 46 && Y + HEIGHT <= 1080)) || e2e_fail "help off the monitor: y $Y height $HEIGHT"
e2e_key "$WIN" h
e2e_wait_for help_closed || e2e_fail "H again did not close help"
e2e_no_key_held

# Above or below a terminal over the dial, by the window manager's stacking.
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
  TERM_WIN=$(e2e_windows --onlyvisible --name '^cover$' | head -n 1)
  [[ -n "$TERM_WIN" ]]
}
e2e_wait_for find_term || e2e_fail "no xterm"
topmost_saved() { jq -e ".topmost == $1" "$CONFIG" >/dev/null 2>&1; }
# Changing the flag may give the dial a new native window: find it again.
find_dial() {
  WIN=$(e2e_windows --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$' | head -n 1)
  [[ -n "$WIN" ]]
}
raise_term() { timeout 5 xdotool windowactivate "$TERM_WIN" 2>/dev/null || true; }
raise_term
e2e_wait_for dial_above || e2e_fail "a raised terminal covers the dial on top"
# Off from the menu, on again with T.
sni click "항상 위"
e2e_wait_for topmost_saved false || e2e_fail "the menu did not turn on-top off"
e2e_wait_for find_dial || e2e_fail "no dial after the menu"
raise_term
e2e_wait_for dial_below || e2e_fail "with on-top off, the raised terminal does not cover the dial"
# Hidden and shown again from the tray, off the taskbar still. An Activate
# within the double-click interval of the last is not one of its own.
sni activate
e2e_wait_for dial_hidden || e2e_fail "Activate did not hide the dial"
e2e_holds 1 dial_hidden || e2e_fail "after one Activate, not hidden for long"
sni activate
e2e_wait_for find_dial || e2e_fail "Activate did not show the dial"
e2e_wait_for dial_skipped || e2e_fail "with on-top off, shown again, the dial is a task: $(skip_states)"
e2e_key "$WIN" t || e2e_fail "the dial did not take the focus"
e2e_wait_for topmost_saved true || e2e_fail "T did not turn on-top on"
e2e_wait_for find_dial || e2e_fail "no dial after T"
raise_term
e2e_wait_for dial_above || e2e_fail "with on-top on again, the raised terminal covers the dial"

# Esc hides the dial into the tray, and leaves no key held down; a second
# launch's box waits for its answer, then the dial comes back in its place.
# The window manager may hand the focus back to the terminal raised just
# before, after the dial took it (seen on a busy machine): the key then goes
# to the terminal, which ignores it. Esc is sent again only while the dial
# holds the focus; that the dial hides on the first Esc it gets is checked
# without a window manager in the way, by the Xvfb and mutter tests.
press_escape() { e2e_key "$WIN" Escape || true; }
e2e_act_until press_escape dial_hidden || e2e_fail "Esc did not hide the dial"
e2e_no_key_held
e2e_second_launch
e2e_wait_for find_dial || e2e_fail "a second launch left the dial hidden"
[[ "$(e2e_geometry)" == "2500 400 165 165" ]] || e2e_fail "the dial came back elsewhere: $(e2e_geometry)"
e2e_wait_for dial_skipped || e2e_fail "with on-top on again, shown again, the dial is a task: $(skip_states)"

sni click "종료"
e2e_app_ended 종료
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "the program wrote: $(cat "$E2E_TMP/app.out")"
echo "desktop $KIND: ok"
