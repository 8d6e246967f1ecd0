# Sourced by the wine end-to-end tests, after wine_run and tests/e2e/lib.sh:
# a second copy of the program and its "already running" box.

# wine_second_copy OUT: starts a second copy, its output to OUT, and waits
# for its box, a window that was not there before; sets SECOND and BOX.
wine_second_copy() {
  local before
  before=$(e2e_windows --onlyvisible --name . | sort)
  wine_run "$PIMBREL_EXE" >"$1" 2>&1 &
  SECOND=$!
  E2E_PIDS+=($SECOND)
  message_box() {
    BOX=$(comm -13 <(echo "$before") <(e2e_windows --onlyvisible --name '^Pimbrel$' | sort) | head -n 1)
    [[ -n "$BOX" ]]
  }
  e2e_wait_for message_box || e2e_fail "no message box"
}

# wine_answer_box: presses the box's OK; the second copy must end with 0.
wine_answer_box() {
  local bx by rc=0
  read -r bx by _ _ <<<"$(e2e_geometry "$BOX")"
  # Wine focuses the box on a click; Return then presses its OK button.
  press_ok() { xdotool mousemove $((bx + 12)) $((by + 12)) click 1 sleep 0.2 key Return; }
  second_ended() { ! kill -0 "$SECOND" 2>/dev/null; }
  e2e_act_until press_ok second_ended || e2e_fail "the message box did not close"
  wait "$SECOND" || rc=$?
  ((rc == 0)) || e2e_fail "second copy exit code $rc"
}
