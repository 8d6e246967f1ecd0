# A second copy shows the "already running" message and exits 0; the first
# runs on untouched.
source "$E2E_LIB"

e2e_start_x 96
e2e_start_app
e2e_wait_window

e2e_second_start
# The box, not a second dial: a dial would be exactly 165 pixels square.
[[ "$(WIN=$BOX e2e_geometry)" != *" 165 165" ]] || e2e_fail "a second dial opened"
e2e_second_answer
kill -0 "$APP_PID" || e2e_fail "first copy died"
[[ "$(e2e_geometry)" == "1715 795 165 165" ]] || e2e_fail "first copy moved"
echo "second_copy: ok"
