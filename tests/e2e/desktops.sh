# The dial under openbox as people use it: a panel on the right (openbox's
# margin makes the work area end at x = 1858) keeps the default place's
# margin from it; Esc on help gives the focus back to the dial, so that the
# next H works; the dial is on both virtual desktops, and pinned by the user
# to the first, one tray gesture on the second brings it there.
source "$E2E_LIB"
# No session bus: Qt takes the XEmbed tray.
unset DBUS_SESSION_BUS_ADDRESS

# Where trayer puts its panel: the top right corner of the screen.
TRAY_REGION="1600 0 320 40"

e2e_start_x 96
cat >"$E2E_TMP/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>2</number></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>62</right></margins>
</openbox_config>
XML
e2e_spawn openbox --sm-disable --config-file "$E2E_TMP/rc.xml"
work_area_set() { [[ "$(xprop -root _NET_WORKAREA 2>/dev/null)" == *"= 0, 0, 1858, 1080"* ]]; }
e2e_wait_for work_area_set || e2e_fail "openbox gave no work area ending at 1858: $(xprop -root _NET_WORKAREA 2>&1)"

e2e_start_app
e2e_wait_window

# 1858 - 165 - 40, and 1080 - 165 - 120.
[[ "$(e2e_geometry)" == "1653 795 165 165" ]] || e2e_fail "default place beside the panel: $(e2e_geometry)"

# Esc on help, then H, with no focus given by the test in between.
help_has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$(help_window)" ]]; }
press_h() { e2e_key "$WIN" h || true; }
e2e_act_until press_h help_open || e2e_fail "H opened no help window"
e2e_wait_for help_has_focus || e2e_fail "the help window did not take the focus"
xdotool key Escape
e2e_wait_for help_closed || e2e_fail "Esc did not close help"
e2e_wait_for dial_has_focus || e2e_fail "after help closed the focus is on $(xdotool getwindowfocus 2>&1), not the dial"
xdotool key h
e2e_wait_for help_open || e2e_fail "H after help closed opened no help window"
e2e_wait_for help_has_focus || e2e_fail "the help window did not take the focus again"
xdotool key Escape
e2e_wait_for help_closed || e2e_fail "the second Esc did not close help"

on_desktop() { [[ "$(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null)" == *"= $1" ]]; }
switch_to() {
  wmctrl -s "$1"
  e2e_wait_for on_desktop "$1" || e2e_fail "openbox did not switch to desktop $1"
}

switch_to 1
e2e_holds 1 dial_visible || e2e_fail "the dial is not on the second desktop: $(xprop -id "$WIN" _NET_WM_DESKTOP 2>&1)"
switch_to 0
dial_visible || e2e_fail "the dial left the first desktop"

# The user pins the dial to the first desktop, as openbox's window menu can.
e2e_spawn trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
  --transparent false 2>/dev/null
e2e_wait_ring $TRAY_REGION || e2e_fail "no red ring in the tray"
wmctrl -i -r "$WIN" -t 0
pinned() { [[ "$(xprop -id "$WIN" _NET_WM_DESKTOP 2>/dev/null)" == *"= 0" ]]; }
e2e_wait_for pinned || e2e_fail "openbox did not pin the dial: $(xprop -id "$WIN" _NET_WM_DESKTOP 2>&1)"
switch_to 1
e2e_wait_for dial_hidden || e2e_fail "the pinned dial still shows on the second desktop"
xdotool mousemove "$RING_X" "$RING_Y" click --repeat 2 --delay 80 1
e2e_wait_for dial_visible || e2e_fail "one tray gesture did not bring the dial to the second desktop"
e2e_holds 1 dial_visible || e2e_fail "the dial left the second desktop again"
echo "desktops: ok"
