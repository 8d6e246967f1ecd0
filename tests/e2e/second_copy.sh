# A second copy shows the "already running" message and exits 0; the first
# runs on untouched.
source "$E2E_LIB"

e2e_start_x 96
e2e_start_app
e2e_wait_window
first=$WIN

"$PIMBREL_BIN" >"$E2E_TMP/second.out" 2>&1 &
second=$!
E2E_PIDS+=($second)
other_window() {
  box=$(xdotool search --onlyvisible --name '^Pimbrel$' | grep -v "^$first\$" | head -n 1 || true)
  [[ -n "$box" ]]
}
e2e_wait_for other_window || e2e_fail "no message box"
# The box, not a second dial: a dial would be exactly 165 pixels square.
[[ "$(WIN=$box e2e_geometry)" != *" 165 165" ]] || e2e_fail "a second dial opened"
# Qt may replace the box's native window while it settles; press Return
# until the box has taken it.
press_return() {
  other_window && xdotool key --window "$box" Return 2>/dev/null
  sleep 0.3
  ! kill -0 "$second" 2>/dev/null
}
e2e_wait_for press_return || e2e_fail "message box did not close"
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && e2e_fail "second copy still running"
wait "$second" && rc=0 || rc=$?
[[ $rc -eq 0 ]] || e2e_fail "second copy exit code $rc"
[[ ! -s "$E2E_TMP/second.out" ]] || e2e_fail "second copy printed: $(cat "$E2E_TMP/second.out")"
kill -0 "$APP_PID" || e2e_fail "first copy died"
[[ "$(e2e_geometry)" == "1715 795 165 165" ]] || e2e_fail "first copy moved"
echo "second_copy: ok"
