# The wine part of the end-to-end test library: each test of Windows
# programs under wine sources it in place of tests/e2e/lib.sh, which it
# sources first. Then:
#   wine_run ARGS...           runs a Windows program in the test prefix
#   wine_start_x DPI           Xvfb, with the prefix's wineserver started afresh on it
#   win_env NAME               a Windows environment variable of the prefix
#   win_path PATH              the Linux path of a Windows one
#   wine_focused W             whether wine gives the keys to X window W now
#   wine_focus W [X Y]         waits until it does, clicking at X Y meanwhile
#   wine_key W X Y KEY...      types the keys into W, at X Y, once it takes them
#   wine_dial_settled W        waits until the dial W's first focus has passed
#   wine_press W X Y KEY PID   presses KEY in a box of PID; the box goes when PID ends
#   wine_second_copy OUT       starts a second copy, waits for its box (SECOND, BOX)
#   wine_answer_box            presses the box's OK; the copy must end with 0
# The EXIT trap ends the prefix's wineserver too (wine_cleanup).
source "$E2E_LIB"
# The prefix's own APPDATA is the one that counts.
unset APPDATA

wine_run() { bash "$WINE_RUN" "$@"; }

wine_cleanup() {
  wine_run --shutdown
  e2e_cleanup
}
trap 'e2e_stopped; wine_cleanup' EXIT

# Wine's server binds to the display it starts on: it starts afresh on ours.
wine_start_x() {
  wine_run --shutdown
  e2e_start_x "$@"
}

# cmd echoes %NAME% as it stands when the variable is not set.
win_env() {
  local value
  value=$(wine_run cmd /c "echo %$1%" | tr -d '\r')
  [[ -n "$value" && "$value" != "%$1%" ]] || e2e_fail "wine has no %$1%: '$value'"
  printf '%s\n' "$value"
}
win_path() { realpath -m "$(wine_run winepath -u "$1" | tr -d '\r')"; }

# Wine gives a key to the focus window of the thread in front, as it was
# when wine read the key, whichever X window it came to: a key typed before
# a click has made its window the one in front is lost. WINE_FOCUS is
# wine's own answer, from inside (tests/win/foreground.cpp).
wine_focused() {
  WINE_FOCUS=$(wine_run "$WINE_FOREGROUND" | tr -d '\r')
  [[ "$WINE_FOCUS" == "foreground=$1 focus=1" ]]
}

# wine_focus W [X Y]: waits up to E2E_FOCUS_SECONDS (15) until wine gives
# the keys to W. With X Y it clicks there first, and again after each second
# in which W has not taken them, never sooner, so that no two clicks make a
# double click: wine may miss a click on a window that has only just shown,
# and only a click brings an undecorated window in front.
wine_focus() {
  local win=$1 deadline=$((SECONDS + ${E2E_FOCUS_SECONDS:-15})) next_click=0 now
  while ! wine_focused "$win"; do
    ((SECONDS < deadline)) || return 1
    now=${EPOCHREALTIME//[!0-9]/}
    if (($# == 3 && now >= next_click)); then
      xdotool mousemove "$2" "$3" click 1
      next_click=$((now + 1000000))
    fi
    sleep 0.1
  done
}

# wine_key W X Y KEY...: once W takes the keys (wine_focus W X Y), types
# them with the pointer at X Y: without a window manager the X server gives
# a key to the window under the pointer, and wine hears only its own.
wine_key() {
  xdotool mousemove "$2" "$3"
  wine_focus "$1" "$2" "$3" ||
    e2e_fail "window $1 took no keys in ${E2E_FOCUS_SECONDS:-15} s; wine says $WINE_FOCUS"
  xdotool key "${@:4}"
}

# wine_dial_settled W: waits up to E2E_FOCUS_SECONDS (15) until the first
# focus of the dial, X window W, has passed in wine; before any click on it.
# The program gives the dial the focus a moment after it shows. Wine then
# makes the undecorated window one it manages: it maps it again without
# override-redirect, the X focus falls back to the root, and wine, once it
# reads that, takes the foreground from the dial. A click in that moment may
# be undone, and a key typed after wine has said the dial takes it lost. From
# then on, a click brings the dial in front for good (wine_focus).
wine_dial_settled() {
  local deadline=$((SECONDS + ${E2E_FOCUS_SECONDS:-15}))
  WINE_FOCUS=
  until xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: no' && ! wine_focused "$1"; do
    ((SECONDS < deadline)) || e2e_fail "the dial's first focus did not pass in ${E2E_FOCUS_SECONDS:-15} s:" \
      "$(xwininfo -id "$1" 2>&1 | grep -i 'override'), wine says ${WINE_FOCUS:-nothing yet}"
    sleep 0.1
  done
}

# wine_press W X Y KEY PID WHAT: KEY in the box W of the program PID, once
# the box takes it; the box answered, PID ends.
wine_press() {
  wine_key "$1" "$2" "$3" "$4"
  wine_ended_() { ! kill -0 "$1" 2>/dev/null; }
  E2E_WAIT_TRIES=100 e2e_wait_for wine_ended_ "$5" || e2e_fail "$6: the box stayed after $4"
}

# wine_second_copy OUT: starts a second copy, its output to OUT, and waits
# for its box, a window that was not there before; sets SECOND and BOX.
wine_second_copy() {
  local before
  before=$(e2e_windows --onlyvisible --name . | sort)
  wine_run "$PIMBREL_EXE" >"$1" 2>&1 &
  SECOND=$!
  E2E_PIDS+=($SECOND)
  wine_message_box_() {
    BOX=$(comm -13 <(echo "$before") <(e2e_windows --onlyvisible --name '^Pimbrel$' | sort) | head -n 1)
    [[ -n "$BOX" ]]
  }
  e2e_wait_for wine_message_box_ || e2e_fail "no message box"
}

# wine_answer_box: Return on the box's OK; the second copy must end with 0.
wine_answer_box() {
  local bx by rc=0
  read -r bx by _ _ <<<"$(e2e_geometry "$BOX")"
  wine_press "$BOX" $((bx + 12)) $((by + 12)) Return "$SECOND" "the second copy's box"
  wait "$SECOND" || rc=$?
  ((rc == 0)) || e2e_fail "second copy exit code $rc"
}
