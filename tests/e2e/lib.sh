# Harness for end-to-end tests of the real binary under Xvfb. Source it, then:
#   e2e_start_x DPI [WIDTHxHEIGHT]   start Xvfb on a free display with Xft.dpi
#   e2e_start_app                    start $PIMBREL_BIN with a fresh APPDATA
#   e2e_stop_app                     end it and wait until it has gone
#   e2e_wait_window                  wait for its dial window; sets WIN
#   e2e_find_window VAR WHAT ARGS... wait for a window `xdotool search ARGS`
#                                    finds; sets VAR, or fails naming WHAT
#   e2e_windows ARGS...              the windows such a search finds now
#   e2e_geometry [W]                 prints "X Y W H" of W, by default $WIN
#   e2e_dial_place                   sets WX WY WW WH and the middle CX CY of $WIN
#   e2e_seconds_print                a fingerprint of the 165 px dial's seconds digits
#   e2e_shot FILE                    screenshot of the whole screen
#   e2e_settled_shot FILE X Y W H [CHECK...]
#                                    a screenshot once the region has painted
#   e2e_face_shown SCALE X Y SIZE    whether the idle 5-minute dial shows there
#   e2e_qr_read FILE X Y W H         whether the help's two QR codes scan there
#   e2e_corners_clear FILE X Y W H   whether the window's corners show what is below
#   e2e_wait_ring X Y W H [SHOOT]    wait for the tray icon's ring (RING...)
#   e2e_compositing                  whether a compositing manager runs
#   e2e_pixel FILE X Y               prints the pixel's colour as #rrggbb
#   e2e_pixels FILE X Y [X Y]...     the same for several, one a line
#   e2e_spawn CMD...                 starts a helper process, ended at exit
#   e2e_session_bus                  a private D-Bus session bus for the test
#   e2e_focus W                      give window W the keyboard focus
#   e2e_key W KEY...                 type keys into W (focused first), XTEST only
#   e2e_no_key_held                  fail if the X server still holds a key down
#   e2e_second_start                 launch again, wait for its box (SECOND, BOX)
#   e2e_second_answer                answer that box, check the copy ends 0, silent
#   e2e_second_launch                both
#   e2e_app_ended WHAT               the program ends by itself, exit code 0
# Every process started here is ended by PID when the script exits. A
# failure (e2e_fail) keeps its evidence under the build tree and names it;
# so does a step that ends the script under set -e (e2e_stopped).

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
E2E_DIR=$(dirname "${BASH_SOURCE[0]}")
CONVERT=/usr/bin/convert
IMPORT=/usr/bin/import

# e2e_alive PID: the process runs, and is not a zombie left for its parent.
e2e_alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# Each process is asked to end, given up to 2 s, then killed.
e2e_cleanup() {
  local pid i
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  e2e_some_alive_() {
    local p
    for p in "${E2E_PIDS[@]}"; do e2e_alive "$p" && return 0; done
    return 1
  }
  for i in $(seq 20); do
    e2e_some_alive_ || break
    sleep 0.1
  done
  for pid in "${E2E_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}

# e2e_stopped: the first step of every EXIT trap. A step that ended the
# script under set -e, with no e2e_fail to say why, is named, and the
# evidence kept.
e2e_stopped() {
  local rc=$? command=$BASH_COMMAND
  ((rc != 0)) && [[ -z "${E2E_FAILING:-}" ]] || return 0
  E2E_FAILING=1
  echo "FAIL: '$command' ended the test with exit code $rc" >&2
  e2e_keep_evidence >&2 || true
}
trap 'e2e_stopped; e2e_cleanup' EXIT

# The shown windows with a name, as "id name", for a failure's message.
e2e_window_list() {
  local id
  for id in $(e2e_windows --onlyvisible --name .); do
    printf '%s %s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# What a failure leaves behind, in a folder of its own under the build tree:
# the screenshots and output the test kept, a screenshot and the window list
# of this moment. The window list and the program's output go to the log
# too, so that a CI log is enough to see what happened.
e2e_keep_evidence() {
  local name dir
  name="$(basename "$(dirname "$0")")-$(basename "$0" .sh)"
  dir="${PIMBREL_BUILD:-$PWD}/e2e-evidence/$name-$(date +%Y%m%d-%H%M%S)-$$"
  mkdir -p "$dir" || return 0
  find "$E2E_TMP" -maxdepth 1 -type f \( -name '*.png' -o -name '*.out' -o -name '*.log' \) \
    -exec cp {} "$dir/" \; 2>/dev/null
  if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    timeout 10 "$IMPORT" -window root "$dir/screen-at-failure.png" 2>/dev/null || true
    e2e_window_list >"$dir/windows.txt" 2>/dev/null || true
    echo "windows shown:"
    sed 's/^/  /' "$dir/windows.txt"
  fi
  local out
  for out in "$E2E_TMP"/*.out; do
    [[ -s "$out" ]] || continue
    echo "$(basename "$out"):"
    tail -n 20 "$out" | sed 's/^/  /'
  done
  echo "evidence: $dir"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  # Once only: a failure while keeping the evidence must not loop.
  if [[ -z "${E2E_FAILING:-}" ]]; then
    E2E_FAILING=1
    e2e_keep_evidence >&2 || true
  fi
  exit 1
}

# e2e_windows ARGS...: the windows `xdotool search ARGS` finds now, one a
# line. A window that goes away during the search ends xdotool with an X
# error: that counts as no window yet.
e2e_windows() { xdotool search "$@" 2>/dev/null || true; }

# e2e_find_window VAR WHAT ARGS...: waits up to E2E_FIND_SECONDS (20) for a
# window that `xdotool search ARGS` finds and sets VAR to the first; or
# fails, naming WHAT, the search and the windows there were.
e2e_find_window() {
  local var=$1 what=$2 found deadline
  shift 2
  deadline=$((SECONDS + ${E2E_FIND_SECONDS:-20}))
  while :; do
    found=$(e2e_windows "$@" | head -n 1)
    [[ -z "$found" ]] || break
    ((SECONDS < deadline)) || e2e_fail "no $what: \`xdotool search $*\` found nothing in ${E2E_FIND_SECONDS:-20} s"
    sleep 0.1
  done
  printf -v "$var" '%s' "$found"
}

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
  e2e_find_window WIN "dial window" --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel$'
  # The dial takes the keyboard focus itself shortly after it shows; let it
  # settle, so that a window a test opens next is not robbed of the focus.
  e2e_wait_for dial_has_focus || true
}

dial_has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$WIN" ]]; }

# By its map state: a tray icon's window may bear the same name.
dial_visible() { xwininfo -id "$WIN" 2>/dev/null | grep -q 'Map State: IsViewable'; }
dial_hidden() { ! dial_visible; }

# The help window is titled "Pimbrel — " and more.
help_window() { e2e_windows --all --onlyvisible --pid "$APP_PID" --name '^Pimbrel .' | head -n 1; }
help_open() { [[ -n "$(help_window)" ]]; }
help_closed() { ! help_open; }

app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

# e2e_app_ended WHAT: after WHAT, the program ends by itself with exit code 0.
e2e_app_ended() {
  local rc=0
  e2e_wait_for app_gone || e2e_fail "the program still runs after $1"
  wait "$APP_PID" || rc=$?
  ((rc == 0)) || e2e_fail "exit code $rc after $1"
}

# e2e_focus W: gives W the keyboard focus, through the window manager when
# there is one; fails if W does not have it within the deadline.
e2e_focus() {
  local want=$1
  has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$want" ]]; }
  has_focus && return 0
  timeout 5 xdotool windowactivate "$want" 2>/dev/null || timeout 5 xdotool windowfocus "$want" 2>/dev/null || true
  e2e_wait_for has_focus
}

# e2e_key W KEY...: focuses W, then types the keys through XTEST alone.
# `xdotool key --window W` sends the release by XSendEvent once W has lost
# the focus (Esc hides the dial): the server then holds the key down and
# repeats it into whatever window is focused next.
e2e_key() {
  local win=$1
  shift
  e2e_focus "$win" || { echo "window $win did not take the focus" >&2; return 1; }
  xdotool key "$@"
}

# e2e_no_key_held: fails, naming them, if the server holds keys down.
e2e_no_key_held() {
  local held
  none_held() { held=$(/usr/bin/python3 "$E2E_DIR/held_keys.py") && [[ -z "$held" ]]; }
  e2e_wait_for none_held || e2e_fail "keys held down: ${held:-(no answer from the X server)}"
}

# e2e_holds SECONDS CHECK...: CHECK holds at every look over that time
# (SECONDS may have a fraction).
e2e_holds() {
  local end
  end=$(awk -v now="$(date +%s%N)" -v s="$1" 'BEGIN { printf "%.0f", now + s * 1e9 }')
  while (($(date +%s%N) < end)); do
    "${@:2}" || return 1
    sleep 0.1
  done
  "${@:2}"
}

second_box() {
  BOX=$(e2e_windows --all --onlyvisible --pid "$SECOND" --name '^Pimbrel$' | head -n 1)
  [[ -n "$BOX" ]]
}
second_ended() { ! kill -0 "$SECOND" 2>/dev/null; }

# e2e_second_start: starts a second copy and waits for its "already running"
# box (sets SECOND and BOX), which must stay until it is answered.
e2e_second_start() {
  # A key the server still held would repeat into the box and close it.
  e2e_no_key_held
  "$PIMBREL_BIN" >"$E2E_TMP/second.out" 2>&1 &
  SECOND=$!
  E2E_PIDS+=($SECOND)
  e2e_wait_for second_box || e2e_fail "no message box from the second copy"
  e2e_holds 1 second_box || e2e_fail "the second copy's box closed unanswered"
}

# e2e_second_answer: Return in the box until the copy ends (Qt may replace
# the box's native window while it settles), only while the box is there:
# after it, a key would reach whatever is focused next. The copy must end
# with 0 and print nothing.
e2e_second_answer() {
  local rc=0
  answer_box() { ! second_box || e2e_key "$BOX" Return 2>/dev/null || true; }
  e2e_act_until answer_box second_ended || e2e_fail "the second copy's box did not close"
  wait "$SECOND" || rc=$?
  ((rc == 0)) || e2e_fail "second copy exit code $rc"
  [[ ! -s "$E2E_TMP/second.out" ]] || e2e_fail "second copy printed: $(cat "$E2E_TMP/second.out")"
  e2e_no_key_held
}

e2e_second_launch() {
  e2e_second_start
  e2e_second_answer
}

e2e_geometry() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "${1:-$WIN}")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# e2e_dial_place: WX WY WW WH of the dial window $WIN, CX CY its middle.
e2e_dial_place() {
  read -r WX WY WW WH <<<"$(e2e_geometry)"
  CX=$((WX + WW / 2))
  CY=$((WY + WH / 2))
}

e2e_shot() { "$IMPORT" -window root "$1"; }

# e2e_seconds_print: a fingerprint of the two seconds digits of the 165 px
# dial at WX WY, from a screenshot into SHOT; the colon, which blinks while
# the dial runs, and the hint line stay out of it.
SHOT="$E2E_TMP/shot.png"
e2e_seconds_print() {
  e2e_shot "$SHOT"
  "$CONVERT" "$SHOT" -crop "52x40+$((WX + 90))+$((WY + 58))" +repage -format '%#' info:
}

# e2e_settled_shot FILE X Y W H [CHECK...]: screenshots into FILE until two
# in a row show the same pixels in the region, so that a window there has
# painted, and CHECK FILE holds, if one is given.
e2e_settled_shot() {
  local settle_file=$1 settle_region="${4}x${5}+${2}+${3}" settle_before="" settle_now
  shift 5
  e2e_settled_() {
    e2e_shot "$settle_file" || return 1
    settle_now=$("$CONVERT" "$settle_file" -crop "$settle_region" +repage -format '%#' info:) || return 1
    [[ "$settle_now" == "$settle_before" ]] || { settle_before=$settle_now; return 1; }
    (($# == 0)) || "$@" "$settle_file"
  }
  e2e_wait_for e2e_settled_ "$@"
}

# The red of the tray icon's ring, as a tray shows it scaled down.
RING_RED="216 31 38"

# e2e_wait_ring X Y W H [SHOOT]: waits until the tray icon's red ring shows
# in that region of the screen, taken with SHOOT FILE (e2e_shot by default).
# Sets RING to "X0 Y0 X1 Y1 COUNT" of its red pixels, RING_X RING_Y to its
# middle, and leaves the screenshot in RING_SHOT.
RING_SHOT="$E2E_TMP/ring.png"
e2e_wait_ring() {
  local shoot=${5:-e2e_shot}
  e2e_ring_shown_() {
    "$shoot" "$RING_SHOT" && RING=$(e2e_color_box "$RING_SHOT" "$1" "$2" "$3" "$4" $RING_RED 40) && [[ -n "$RING" ]]
  }
  e2e_wait_for e2e_ring_shown_ "${@:1:4}" || return 1
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 _ <<<"$RING"
  RING_X=$(((x0 + x1) / 2))
  RING_Y=$(((y0 + y1) / 2))
}

# e2e_compositing: whether a compositing manager holds the screen's
# selection, as the program asks.
e2e_compositing() {
  /usr/bin/python3 - <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit(2)
sys.exit(0 if x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"_NET_WM_CM_S0", 0)) else 1)
PY
}

e2e_pixel() { e2e_pixels "$@"; }

# One ImageMagick call for them all: each costs a start and a read of FILE.
e2e_pixels() {
  local file=$1 fmt=""
  shift
  while (($# >= 2)); do
    fmt+="%[hex:p{$1,$2}]\n"
    shift 2
  done
  "$CONVERT" "$file" -format "$fmt" info: | sed 's/^/#/' | cut -c1-7 | tr 'A-F' 'a-f'
}

# e2e_wait_for CMD...: retries a check for up to 5 s, E2E_WAIT_TRIES (50)
# times in all.
e2e_wait_for() {
  local i
  for i in $(seq "${E2E_WAIT_TRIES:-50}"); do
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

# e2e_face_shown SCALE X Y SIZE: whether the screen shows the idle 5-minute
# dial drawn to that scale in the window at X Y, SIZE wide (e2e_dial_points),
# at every one of its 34 points; FACE_DIFF says where it does not.
e2e_face_shown() {
  local scale=$1 wx=$2 wy=$3 shot="$E2E_TMP/face.png" name x y want i
  local -a points at got
  mapfile -t points < <(e2e_dial_points "$scale" "$4")
  ((${#points[@]} == 34)) || { FACE_DIFF="${#points[@]} points of the face, want 34"; return 1; }
  for i in "${!points[@]}"; do
    read -r name x y want <<<"${points[i]}"
    at+=($((wx + x)) $((wy + y)))
  done
  e2e_shot "$shot" || return 1
  mapfile -t got < <(e2e_pixels "$shot" "${at[@]}")
  for i in "${!points[@]}"; do
    read -r name x y want <<<"${points[i]}"
    if [[ "${got[i]:-}" != "$want" ]]; then
      FACE_DIFF="at scale $scale, $name at ($x, $y): ${got[i]:-(none)}, want $want"
      return 1
    fi
  done
}

# e2e_qr_read FILE X Y W H: whether both store addresses decode from the
# help window in that region of FILE, cut out into QR_CROP; QR_GOT is what
# was read.
QR_CROP="$E2E_TMP/qr-crop.png"
e2e_qr_read() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage "$QR_CROP"
  QR_GOT=$(zbarimg -q --raw "$QR_CROP" 2>/dev/null | sort | tr '\n' ' ')
  [[ "$QR_GOT" == "https://play.google.com/store/search?q=Brisomi&c=apps https://play.google.com/store/search?q=Quendle&c=apps " ]]
}

# e2e_corners_clear FILE X Y W H: whether the four corners of the window at
# X Y, 2 px in, show what lies 20 px above and left of it (BELOW), as a round
# window's corners do; WRONG says where they do not.
e2e_corners_clear() {
  local x=$2 y=$3 i
  local -a corners=("$((x + 2)) $((y + 2))" "$((x + $4 - 3)) $((y + 2))" "$((x + 2)) $((y + $5 - 3))"
    "$((x + $4 - 3)) $((y + $5 - 3))") got
  { read -r BELOW && mapfile -t got; } < <(e2e_pixels "$1" $((x - 20)) $((y - 20)) ${corners[*]})
  for i in "${!corners[@]}"; do
    [[ "${got[i]:-}" == "$BELOW" ]] || { WRONG="corner ${corners[i]} is ${got[i]:-(none)}, not $BELOW as below"; return 1; }
  done
}

# e2e_xsettings DPI: publishes Xft/DPI over XSETTINGS, as GNOME's settings
# daemon does; the first call on a display starts xsettingsd there (before
# the program, which follows only a manager present at its start), each
# later one changes the value.
e2e_xsettings() {
  local conf="$E2E_TMP/xsettingsd$DISPLAY.conf" out="$E2E_TMP/xsettingsd$DISPLAY.out"
  echo "Xft/DPI $(($1 * 1024))" >"$conf"
  if [[ "${E2E_XSETTINGS_DISPLAY:-}" != "$DISPLAY" ]]; then
    xsettingsd -c "$conf" >"$out" 2>&1 &
    E2E_XSETTINGS_PID=$!
    E2E_XSETTINGS_DISPLAY=$DISPLAY
    E2E_PIDS+=($E2E_XSETTINGS_PID)
    e2e_wait_for grep -q "Took ownership" "$out" || e2e_fail "xsettingsd did not start"
  else
    kill -HUP "$E2E_XSETTINGS_PID"
  fi
}
