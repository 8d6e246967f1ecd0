# Harness for end-to-end tests of the real binary under Xvfb. Source it, then:
#   e2e_start_x DPI [WIDTHxHEIGHT]   start Xvfb on a free display with Xft.dpi
#   e2e_start_app                    start $PIMBREL_BIN with a fresh APPDATA
#   e2e_stop_app                     end it and wait until it has gone
#   e2e_wait_window                  wait for its dial window; sets WIN
#   e2e_geometry                     prints "X Y W H" of $WIN
#   e2e_shot FILE                    screenshot of the whole screen
#   e2e_pixel FILE X Y               prints the pixel's colour as #rrggbb
#   e2e_spawn CMD...                 starts a helper process, ended at exit
#   e2e_session_bus                  a private D-Bus session bus for the test
#   e2e_second_launch                launch again, answer its message box, check it ends 0
# Every process started here is ended by PID when the script exits.

set -euo pipefail

E2E_PIDS=()
E2E_TMP=$(mktemp -d /tmp/pimbrel-e2e.XXXXXX)
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export APPDATA="$E2E_TMP/appdata"
mkdir -p "$APPDATA"
unset QT_QPA_PLATFORM QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY
# No session bus unless a test starts its own (e2e_session_bus): without
# one, libdbus would launch a daemon for the display and leave it behind.
export DBUS_SESSION_BUS_ADDRESS=disabled:
CONFIG="$APPDATA/Pimbrel/timer_config.json"
CONVERT=/usr/bin/convert
IMPORT=/usr/bin/import

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${E2E_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

e2e_spawn() {
  "$@" &
  E2E_PIDS+=($!)
}

# e2e_start_x DPI [SIZE]: Xvfb on a display it picks itself.
e2e_start_x() {
  local dpi=$1 size=${2:-1920x1080}
  local fifo="$E2E_TMP/displayfd.$RANDOM$RANDOM"
  mkfifo "$fifo"
  Xvfb -noreset -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
  E2E_PIDS+=($!)
  local num
  read -r -t 20 num <"$fifo" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$num"
  echo "Xft.dpi: $dpi" | xrdb -merge
  # A plain grey desktop, so the screenshots show what is the dial's.
  xsetroot -solid '#336699'
}

e2e_session_bus() {
  dbus-daemon --session --nofork --print-address >"$E2E_TMP/bus" 2>/dev/null &
  E2E_PIDS+=($!)
  e2e_wait_for test -s "$E2E_TMP/bus" || e2e_fail "no session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

e2e_start_app() {
  "$PIMBREL_BIN" >"$E2E_TMP/app.out" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
}

e2e_stop_app() {
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
}

e2e_wait_window() {
  # By PID too: a copy that was just ended may still own a mapped window.
  WIN=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$' | head -n 1) || e2e_fail "no dial window"
  [[ -n "$WIN" ]] || e2e_fail "no dial window"
  # The dial takes the keyboard focus itself shortly after it shows; let it
  # settle, so that a window a test opens next is not robbed of the focus.
  e2e_wait_for dial_has_focus || true
}

dial_has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$WIN" ]]; }

# By its map state: a tray icon's window may bear the same name.
dial_visible() { xwininfo -id "$WIN" 2>/dev/null | grep -q 'Map State: IsViewable'; }
dial_hidden() { ! dial_visible; }

# Starts a second copy, waits for its "already running" box, presses Return
# on it and checks that the copy ends with 0 and says nothing.
e2e_second_launch() {
  "$PIMBREL_BIN" >"$E2E_TMP/second.out" 2>&1 &
  local second=$! rc box=""
  E2E_PIDS+=($second)
  second_box() {
    box=$(xdotool search --all --onlyvisible --pid "$second" --name '^Pimbrel$' 2>/dev/null | head -n 1 || true)
    [[ -n "$box" ]]
  }
  e2e_wait_for second_box || e2e_fail "no message box from the second copy"
  # Qt may replace the box's native window while it settles.
  press_return() { second_box && xdotool key --window "$box" Return 2>/dev/null || true; }
  second_ended() { ! kill -0 "$second" 2>/dev/null; }
  e2e_act_until press_return second_ended || e2e_fail "the second copy's box did not close"
  wait "$second" && rc=0 || rc=$?
  [[ $rc -eq 0 ]] || e2e_fail "second copy exit code $rc"
  [[ ! -s "$E2E_TMP/second.out" ]] || e2e_fail "second copy printed: $(cat "$E2E_TMP/second.out")"
}

e2e_geometry() {
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  echo "$X $Y $WIDTH $HEIGHT"
}

e2e_shot() { "$IMPORT" -window root "$1"; }

e2e_pixel() {
  "$CONVERT" "$1" -format "%[hex:p{$2,$3}]" info: | sed 's/^/#/' | cut -c1-7 | tr 'A-F' 'a-f'
}

# e2e_wait_for CMD...: retries a check for up to 5 s.
e2e_wait_for() {
  local i
  for i in $(seq 50); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# e2e_act_until ACT CHECK...: runs ACT, then waits up to 3 s for CHECK, and
# acts again (three times in all) only if CHECK never held: for input the
# program may miss while it settles, without repeating input it took.
e2e_act_until() {
  local act=$1 try i
  shift
  for try in 1 2 3; do
    "$act"
    for i in $(seq 30); do
      if "$@"; then return 0; fi
      sleep 0.1
    done
  done
  return 1
}

# e2e_color_box FILE X Y W H R G B TOL: "X0 Y0 X1 Y1 COUNT" in screen
# coordinates, the bounding box of the pixels of the region whose channels
# each lie within TOL of R G B; nothing when there are none.
e2e_color_box() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
    awk -F'[(),: ]+' -v ox="$2" -v oy="$3" -v r="$6" -v g="$7" -v b="$8" -v t="$9" '
      function near(v, w) { return v - w <= t && w - v <= t }
      NR > 1 && near($3, r) && near($4, g) && near($5, b) {
        x = $1 + ox; y = $2 + oy
        if (!n || x < x0) x0 = x; if (!n || x > x1) x1 = x
        if (!n || y < y0) y0 = y; if (!n || y > y1) y1 = y
        n++
      }
      END { if (n) print x0, y0, x1, y1, n }'
}

# e2e_dark_rows FILE X Y W H: the middle y, in screen coordinates, of each
# band of rows of the region that holds dark pixels (a line of text on a
# light background), top to bottom, one a line.
e2e_dark_rows() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -threshold 40% -negate \
    -scale "1x${5}!" -depth 8 txt:- |
    awk -F'[(),: ]+' -v oy="$3" '
      BEGIN { start = -1 }
      NR > 1 {
        if ($3 > 0 && start < 0) start = $2
        if ($3 == 0 && start >= 0) { print oy + int((start + $2 - 1) / 2); start = -1 }
        last = $2
      }
      END { if (start >= 0) print oy + int((start + last) / 2) }'
}

# e2e_dial_points SCALE SIZE: "name x y colour" for 34 pixels of an idle
# 5-minute dial (desktop corners, tick 0, rim, the segments of 0500), in
# window coordinates, from the dial's measurements at that scale.
e2e_dial_points() {
  awk -v scale="$1" -v size="$2" '
    function seg(name, px, py, lit) {
      px += (top + h - py) * slant
      printf "%s %d %d %s\n", name, int(px), int(py), lit ? "#f2f2f2" : "#242424"
    }
    BEGIN {
      s = scale * 0.65; slant = 0.08
      cx = size / 2; cy = size / 2
      disc = 103 * s; inner = disc + 5 * s; tick_end = inner + 11 * s; outer = tick_end + 4 * s
      edge = (1.5 * s > 1 ? 1.5 * s : 1)
      printf "corner %d %d #336699\n", 0, 0
      printf "corner %d %d #336699\n", size - 1, 0
      printf "corner %d %d #336699\n", 0, size - 1
      printf "corner %d %d #336699\n", size - 1, size - 1
      printf "tick0 %d %d #d81f26\n", int(cx), int(cy - (inner + tick_end) / 2)
      # The rim between the ticks'"'"' outer ends and the outline.
      printf "rim %d %d #141414\n", int(cx), int(cy - (tick_end + outer - edge / 2) / 2)
      w = 30 * s; h = 50 * s; t = 7.5 * s; bar = w - 2 * s
      top = cy - 6 * s - h / 2
      x = cx - (4 * w + 2 * 6 * s + 2 * 8 * s + 12 * s) / 2
      split("abcdef acdfg abcdef abcdef", lit, " ")
      for (k = 1; k <= 4; k++) {
        on = lit[k]
        seg(k "a", x + bar / 2, top + t / 2, index(on, "a"))
        seg(k "b", x + bar - t / 2, top + h / 4, index(on, "b"))
        seg(k "c", x + bar - t / 2, top + 3 * h / 4, index(on, "c"))
        seg(k "d", x + bar / 2, top + h - t / 2, index(on, "d"))
        seg(k "e", x + t / 2, top + 3 * h / 4, index(on, "e"))
        seg(k "f", x + t / 2, top + h / 4, index(on, "f"))
        seg(k "g", x + bar / 2, top + h / 2, index(on, "g"))
        x += w + (k == 2 ? 8 * s + 12 * s + 8 * s : 6 * s)
      }
    }'
}
