# Under a window manager (mutter), the dial asks to stay out of the taskbar
# and the pager, also after the tray hid it and showed it again, while help
# stays an ordinary task. (mutter does not minimise such a window, so a
# minimised dial is left to the controller's tests.)
if [[ -z "${PIMBREL_IN_MUTTER:-}" ]]; then
  set -euo pipefail
  outer=$(mktemp -d /tmp/pimbrel-taskbar.XXXXXX)
  trap 'rm -rf "$outer"' EXIT
  mkdir -m 700 "$outer/runtime"
  PIMBREL_IN_MUTTER="$outer/result" XDG_RUNTIME_DIR="$outer/runtime" \
    timeout 120 dbus-run-session -- mutter --headless --virtual-monitor 1920x1080 \
    --wayland --wayland-display="pimbrel-taskbar-$$" -- bash "$0" >"$outer/log" 2>&1 || true
  grep -q '^taskbar: ok$' "$outer/result" 2>/dev/null || { cat "$outer/log" >&2; exit 1; }
  echo "taskbar: ok"
  exit 0
fi

# mutter's session bus, which the harness would turn off, carries the tray.
bus=$DBUS_SESSION_BUS_ADDRESS
source "$E2E_LIB"
export DBUS_SESSION_BUS_ADDRESS=$bus
[[ -n "${DISPLAY:-}" ]] || e2e_fail "mutter gave no X display"
PY=/usr/bin/python3
SNI="$(dirname "${BASH_SOURCE[0]}")/sni_host.py"
e2e_spawn "$PY" "$SNI" serve >"$E2E_TMP/host" 2>&1
host_up() { grep -q '^ready' "$E2E_TMP/host"; }
e2e_wait_for host_up || e2e_fail "tray host did not start: $(cat "$E2E_TMP/host")"

e2e_start_app
e2e_wait_window
registered() { "$PY" "$SNI" item >/dev/null 2>&1; }
e2e_wait_for registered || e2e_fail "no tray item"

states() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
# mutter writes back the states it keeps: KWin's own skip of its window
# switcher is not among them.
skipped() {
  local s
  s=$(states "$WIN")
  [[ $s == *_NET_WM_STATE_SKIP_TASKBAR* && $s == *_NET_WM_STATE_SKIP_PAGER* ]]
}
e2e_wait_for skipped || e2e_fail "the dial asks for no skip: $(states "$WIN")"

# Help is a task of its own.
e2e_key "$WIN" h
e2e_wait_for help_open || e2e_fail "no help window"
[[ "$(states "$(help_window)")" != *SKIP* ]] || e2e_fail "help skips the taskbar: $(states "$(help_window)")"
e2e_key "$WIN" h
e2e_wait_for help_closed || e2e_fail "help did not close"
e2e_no_key_held

# Hidden and shown from the tray, it still asks. A click that comes within
# the double-click interval of the last is not one of its own: click again.
click() { "$PY" "$SNI" activate; }
e2e_act_until click dial_hidden || e2e_fail "the tray did not hide the dial"
e2e_act_until click dial_visible || e2e_fail "the tray did not show the dial"
e2e_wait_for skipped || e2e_fail "shown again, the dial asks for no skip: $(states "$WIN")"

kill -0 "$APP_PID" || e2e_fail "the program died"
echo "taskbar: ok" >"$PIMBREL_IN_MUTTER"
