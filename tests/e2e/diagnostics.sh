# The program prints nothing, whatever goes wrong, until the user turns the
# diagnostic log on with QT_LOGGING_RULES. Then a save that fails says why,
# a tray that goes away is noted, and only the program's own categories
# speak. The same session runs silent, then logged: every save fails (a
# folder stands where the temporary file goes, which stops root too), and
# the tray's watcher and host go away and come back.
source "$E2E_LIB"
PY=/usr/bin/python3
SNI="$E2E_DIR/sni_host.py"
sni() { "$PY" "$SNI" "$@"; }
registered() { sni item >/dev/null 2>&1; }
tooltip_is() { [[ "$(sni prop ToolTip)" == "$1" ]]; }

e2e_start_x 96
e2e_session_bus
mkdir -p "$CONFIG.tmp"

# start_host N: a tray's watcher and host; sets HOST_PID. Each session
# starts hosts 1 and 2: the file is emptied before the host starts, or the
# last session's "ready" could pass for this host's while its shell has yet
# to open the file, and the program would start with no tray to find.
start_host() {
  HOST_OUT="$E2E_TMP/host$1"
  : >"$HOST_OUT"
  "$PY" "$SNI" serve >"$HOST_OUT" 2>&1 &
  HOST_PID=$!
  E2E_PIDS+=($HOST_PID)
  host_up() { grep -q '^ready' "$HOST_OUT"; }
  e2e_wait_for host_up || e2e_fail "tray host $1 did not start: $(cat "$HOST_OUT")"
}

# session: a save that fails, the tray going away and coming back, and the
# tray menu's quit, whose save fails too. The program has handled the tray's
# departure once its item is registered with the new tray: the bus delivers
# both in order. Once it has ended, every save has ended.
session() {
  start_host 1
  e2e_start_app
  e2e_wait_window
  e2e_wait_for registered || e2e_fail "no item registered"
  e2e_key "$WIN" Up
  e2e_wait_for tooltip_is "Pimbrel — 06:00 남음 (대기)" || e2e_fail "Up did not set 6 minutes"
  kill "$HOST_PID"
  wait "$HOST_PID" 2>/dev/null || true
  start_host 2
  e2e_wait_for registered || e2e_fail "the item did not come back to the new tray"
  sni click "종료"
  e2e_app_ended 종료
  kill "$HOST_PID"
  wait "$HOST_PID" 2>/dev/null || true
  [[ ! -e "$CONFIG" ]] || e2e_fail "a save went through: $(cat "$CONFIG")"
}

unset QT_LOGGING_RULES
session
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "the program wrote with the log off: $(cat "$E2E_TMP/app.out")"

export QT_LOGGING_RULES="pimbrel.*=true"
session
LOG="$E2E_TMP/app.out"
expect() {
  grep -qE "$1" "$LOG" || e2e_fail "the log lacks '$1':"$'\n'"$(cat "$LOG")"
}
expect "^[0-9-]{10} [0-9:.]{12} pimbrel\.settings no settings file at $CONFIG"
expect "pimbrel\.settings warning: cannot create $CONFIG\.tmp: Is a directory$"
expect "pimbrel\.settings warning: not saved: $CONFIG stays as it was"
expect "pimbrel\.tray warning: the tray watcher went away"
expect "pimbrel\.tray a tray watcher appeared"
# Every line is the program's own: Qt's messages stay off.
OTHER=$(grep -vE '^[0-9-]{10} [0-9:.]{12} pimbrel\.(settings|tray|platform|screen|alarm) ' "$LOG" || true)
[[ -z "$OTHER" ]] || e2e_fail "lines not of the program's categories:"$'\n'"$OTHER"
echo "diagnostics: ok"
