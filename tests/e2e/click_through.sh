# Clicks on the see-through corners of the dial reach the window below it,
# with and without a compositing manager, and when one starts or stops while
# the dial is up; a click on the dial itself stays with the dial. Without a
# compositor the corners show what lies below rather than black.
source "$E2E_LIB"

e2e_start_x 96
# A window under the dial that writes down every press it gets.
BELOW_LOG="$E2E_TMP/below.log"
xev -event button -geometry 600x500+1500+650 -name below >"$BELOW_LOG" 2>/dev/null &
E2E_PIDS+=($!)
e2e_find_window BELOW_WIN "window below" --onlyvisible --name '^below$'

presses() { grep -c '^ButtonPress' "$BELOW_LOG" || true; }
presses_are() { [[ "$(presses)" == "$1" ]]; }
COUNT=0

# A click at X Y must reach the window below (1) or not (0).
click_at() {
  local x=$1 y=$2 reaches=$3 what=$4
  xdotool mousemove "$x" "$y" click 1
  COUNT=$((COUNT + reaches))
  if ((reaches)); then
    e2e_wait_for presses_are "$COUNT" || e2e_fail "$what: the click at $x $y did not reach the window below"
  else
    e2e_holds 0.5 presses_are "$COUNT" || e2e_fail "$what: the click at $x $y on the dial went through it"
  fi
}

# The four corners, just inside the window, and the dial's face.
check_clicks() {
  local corner
  for corner in "$((X + 2)) $((Y + 2))" "$((X + W - 3)) $((Y + 2))" "$((X + 2)) $((Y + H - 3))" \
    "$((X + W - 3)) $((Y + H - 3))"; do
    click_at $corner 1 "$1, corner"
  done
  click_at $((X + W / 2)) $((Y + H / 2)) 0 "$1, face"
}

# The corners show the window below, not black.
corners_clear() { e2e_corners_clear "$1" "$X" "$Y" "$W" "$H"; }

# Cut to the dial exactly when nothing composites; whole (and so smooth at
# the edge) under a compositor.
shape() { xwininfo -id "$WIN" -shape | grep -E 'Window shape extents|No window shape'; }
shaped_for() {
  if (($1)); then [[ "$(shape)" == *"No window shape"* ]]; else [[ "$(shape)" == *"Window shape extents"* ]]; fi
}

# Once the program has shaped the window for the compositor, or its absence:
# its picture, then clicks.
check_all() {
  if ! e2e_wait_for shaped_for "$2"; then
    (($2)) && e2e_fail "$1: the window is cut ($(shape)) under a compositor"
    e2e_fail "$1: the window is not cut to the dial ($(shape))"
  fi
  WRONG="the screen never settled"
  e2e_settled_shot "$E2E_TMP/shot.png" "$X" "$Y" "$W" "$H" corners_clear || e2e_fail "$1: $WRONG"
  check_clicks "$1"
}

start_compositor() {
  e2e_spawn xcompmgr -n
  COMPOSITOR=$!
  e2e_wait_for e2e_compositing || e2e_fail "xcompmgr did not take the screen"
}
stop_compositor() {
  kill "$COMPOSITOR"
  wait "$COMPOSITOR" 2>/dev/null || true
  no_compositor() { ! e2e_compositing; }
  e2e_wait_for no_compositor || e2e_fail "the screen stays composited"
}

# Started under a compositor, which then stops and starts again.
start_compositor
e2e_start_app
e2e_wait_window
read -r X Y W H <<<"$(e2e_geometry)"
check_all "started under a compositor" 1
stop_compositor
check_all "compositor stopped" 0
start_compositor
check_all "compositor started again" 1
stop_compositor
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# Started with no compositor.
e2e_start_app
e2e_wait_window
read -r X Y W H <<<"$(e2e_geometry)"
check_all "started with no compositor" 0
echo "click_through: ok"
