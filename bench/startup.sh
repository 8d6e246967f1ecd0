#!/usr/bin/env bash
# How long the start takes to a visible dial: from the launch to the first
# map of the program's window, for Pimbrel and for the bare dial
# (bench/bare_dial.cpp), one after the other, the order alternating from run
# to run, under one Xvfb with a `trayer` panel. The map is the X server's
# MapNotify as `xev` reports it on the root window, stamped as it arrives, so
# each figure is right to about a millisecond. Prints each run and both
# medians. Pimbrel starts each time with no settings file, as on a first run.
#
# Usage: bench/startup.sh [-n RUNS] [BUILD_DIR]
set -euo pipefail

source "$(dirname "$0")/args.sh"
bench_args 10 "$@"
runs=$RUNS
build=$BUILD
declare -A BIN=([pimbrel]="$build/pimbrel" [bare_dial]="$build/bench/pimbrel_bare_dial")
for bin in "${BIN[@]}"; do
  [[ -x "$bin" ]] || { echo "startup.sh: $bin missing; build it first" >&2; exit 2; }
done
for tool in xev trayer xdotool stdbuf; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/lib.sh"
# No session bus: both tray icons go to the XEmbed panel.
unset DBUS_SESSION_BUS_ADDRESS

e2e_start_x 96
e2e_spawn trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
  --transparent false 2>/dev/null

# Every window mapped on the screen, its line stamped as it arrives.
stamp_lines() {
  local line
  while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done
}
EVENTS="$E2E_TMP/events"
stdbuf -oL xev -root -event substructure 2>/dev/null | stamp_lines >"$EVENTS" &
E2E_PIDS+=($!)
# xev says nothing once it listens; give it the time to connect.
sleep 1

# first_map HEX: the stamp of the first MapNotify of that window since line
# $FROM of the events (a new client may be given the ids of one gone); xev
# names the window on the line after the event's.
first_map() {
  awk -v w="window $1," -v from="$FROM" 'NR <= from { next }
    /MapNotify event/ { next_line = 1; next }
    next_line && index($0, w) { print $1; exit }
    { next_line = 0 }' "$EVENTS"
}
mapped() { [[ -n "$(first_map "$1")" ]]; }

# map_time PID NAME TITLE: when the program's window was first mapped.
map_time() {
  local win hex
  e2e_find_window win "window of $2" --all --onlyvisible --pid "$1" --name "$3"
  printf -v hex '0x%x' "$win"
  e2e_wait_for mapped "$hex" || e2e_fail "no MapNotify for $2 ($hex)"
  first_map "$hex"
}

declare -A NAME=([pimbrel]='^Pimbrel$' [bare_dial]='^bare dial$')
declare -A TIMES=([pimbrel]="" [bare_dial]="")
printf '%-4s %-10s %8s\n' run program "ms"
for run in $(seq "$runs"); do
  if ((run % 2)); then order=(pimbrel bare_dial); else order=(bare_dial pimbrel); fi
  for prog in "${order[@]}"; do
    export APPDATA="$E2E_TMP/appdata-$run"
    mkdir -p "$APPDATA"
    FROM=$(wc -l <"$EVENTS")
    launched=$EPOCHREALTIME
    "${BIN[$prog]}" >"$E2E_TMP/$prog.out" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    mapped=$(map_time "$APP_PID" "$prog" "${NAME[$prog]}")
    ms=$(awk -v a="$launched" -v b="$mapped" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    TIMES[$prog]+="$ms "
    printf '%-4s %-10s %8s\n' "$run" "$prog" "$ms"
    e2e_stop_app
  done
done

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p=$(median <<<"${TIMES[pimbrel]}")
b=$(median <<<"${TIMES[bare_dial]}")
echo
printf '%s, %s cores, %s runs each, load average after: %s.\n' \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
awk -v p="$p" -v b="$b" 'BEGIN { printf "median to a visible dial: Pimbrel %.1f ms, bare dial %.1f ms, %.2f× the bare dial\n", p, b, p / b }'
