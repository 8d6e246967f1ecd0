# A second launch brings the dial of the copy that runs forward, hidden or
# not, with no tray and with one, once its "already running" box is answered.
source "$E2E_LIB"
# No session bus: Qt takes the XEmbed tray, once there is one.
unset DBUS_SESSION_BUS_ADDRESS

e2e_start_x 96
e2e_start_app
e2e_wait_window

# No tray: Esc hides the dial, and only a second launch brings it back.
e2e_key "$WIN" Escape
e2e_wait_for dial_hidden || e2e_fail "Esc did not hide the dial (no tray)"
e2e_second_launch
e2e_wait_for dial_visible || e2e_fail "no tray: a second launch left the dial hidden"
[[ "$(e2e_geometry)" == "1715 795 165 165" ]] || e2e_fail "the dial moved: $(e2e_geometry)"

# With a tray, the same.
e2e_spawn trayer --edge top --align right --widthtype pixel --width 200 --height 32 --transparent false 2>/dev/null
tray_up() { [[ -n "$(e2e_windows --onlyvisible --class trayer)" ]]; }
e2e_wait_for tray_up || e2e_fail "no trayer"
# The tray takes a moment to embed the icon and may take the focus meanwhile.
press_escape() { e2e_key "$WIN" Escape || true; }
e2e_act_until press_escape dial_hidden || e2e_fail "Esc did not hide the dial"
e2e_second_launch
e2e_wait_for dial_visible || e2e_fail "tray: a second launch left the dial hidden"
kill -0 "$APP_PID" || e2e_fail "the first copy died"
echo "second_launch: ok"
