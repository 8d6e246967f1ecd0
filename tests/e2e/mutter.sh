# On GNOME's compositor, mutter, headless with two monitors side by side,
# the program under XWayland and no tray: a place on the second monitor is
# kept, the dial is on every workspace, Esc hides the dial and leaves no key held, a second launch's box
# stays until it is answered and brings the dial back, and the close request
# (Alt+F4) ends the program, its place saved. Help and on-top are checked
# under GNOME Shell, which is mutter with a tray (desktop.sh).
if [[ -z "${PIMBREL_IN_MUTTER:-}" ]]; then
  set -euo pipefail
  outer=$(mktemp -d /tmp/pimbrel-mutter.XXXXXX)
  trap 'rm -rf "$outer"' EXIT
  mkdir -m 700 "$outer/runtime"
  # Where there is none yet, mutter makes it under the umask, then refuses
  # it as not writable by all: make it as X servers do.
  [[ -d /tmp/.X11-unix ]] || mkdir -p -m 1777 /tmp/.X11-unix || true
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
# On every workspace, as mutter writes back what it holds.
all_workspaces() { [[ "$(xprop -id "$WIN" _NET_WM_DESKTOP 2>/dev/null)" == *"= 4294967295" ]]; }
e2e_wait_for all_workspaces || e2e_fail "the dial is on one workspace: $(xprop -id "$WIN" _NET_WM_DESKTOP 2>&1)"

# No tray: Esc hides the dial, a second launch brings it back.
e2e_key "$WIN" Escape || e2e_fail "the dial did not take the focus"
no_dial() { [[ -z "$(e2e_windows --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$')" ]]; }
e2e_wait_for no_dial || e2e_fail "Esc did not hide the dial"
e2e_no_key_held
e2e_second_launch
find_dial() {
  WIN=$(e2e_windows --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$' | head -n 1)
  [[ -n "$WIN" ]]
}
e2e_wait_for find_dial || e2e_fail "a second launch left the dial hidden"
[[ "$(e2e_geometry)" == "2500 400 165 165" ]] || e2e_fail "the dial came back elsewhere: $(e2e_geometry)"

# The window manager's close request (Alt+F4, which XTEST keys cannot reach
# in mutter) ends the program, as the tray's quit does.
printf '{"x": 2400, "y": 300}' >"$CONFIG"
wmctrl -i -c "$WIN"
e2e_wait_for app_gone || e2e_fail "Alt+F4 did not end the program"
jq -e '.x == 2500 and .y == 400' "$CONFIG" >/dev/null || e2e_fail "place not saved on Alt+F4: $(cat "$CONFIG")"
echo "mutter: ok" >"$PIMBREL_IN_MUTTER"
