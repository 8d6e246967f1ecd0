#!/usr/bin/env bash
# How soon after its deadline the alarm sounds, on the real program: under
# Xvfb, with a private PulseAudio server and a null sink, a one-minute
# countdown is started with Space and the moment PulseAudio sees the alarm's
# stream appear is compared with the key's moment plus 60 s.
#
# The key leaves at some moment between xdotool's start and its end, so the
# lateness is printed as a range: from the end (a lower bound) to the start
# (an upper bound). Not part of `make test`.
#
# Usage: bench/alarm_latency.sh [-n RUNS] [BUILD_DIR]
set -euo pipefail

runs=1
while getopts "n:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    *) sed -n '/^# Usage/,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=$(realpath "${1:-build}")
export PIMBREL_BIN="$build/pimbrel"
[[ -x "$PIMBREL_BIN" ]] || { echo "alarm_latency.sh: $PIMBREL_BIN missing; build it first" >&2; exit 2; }
for tool in pulseaudio pactl xdotool; do
  command -v "$tool" >/dev/null || { echo "alarm_latency.sh: $tool is not installed" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/lib.sh"
export HOME="$E2E_TMP" PULSE_SINK=pimbrel_bench DBUS_SESSION_BUS_ADDRESS=disabled:
unset PULSE_SERVER

e2e_spawn pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
  --load="module-null-sink sink_name=pimbrel_bench" --load=module-native-protocol-unix 2>"$E2E_TMP/pulse.log"
pulse_up() { pactl info >/dev/null 2>&1; }
e2e_wait_for pulse_up || e2e_fail "PulseAudio did not start: $(cat "$E2E_TMP/pulse.log")"

# Each event of the server, stamped as it arrives.
stamp_events() {
  local line
  while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done
}
pactl subscribe 2>/dev/null | stamp_events >"$E2E_TMP/events" &
E2E_PIDS+=($!)

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"

stream_seen() { grep -q "'new' on sink-input" "$E2E_TMP/events"; }

printf '%-4s %18s %18s\n' run "late, at least (ms)" "late, at most (ms)"
for run in $(seq "$runs"); do
  printf '{"minutes": 1, "muted": false}' >"$CONFIG"
  : >"$E2E_TMP/events"
  e2e_start_app
  e2e_wait_window
  before=$EPOCHREALTIME
  xdotool key --window "$WIN" space
  after=$EPOCHREALTIME
  sleep 59
  for _ in $(seq 100); do stream_seen && break; sleep 0.05; done
  stream_seen || e2e_fail "run $run: no alarm stream within 64 s"
  seen=$(grep -m1 "'new' on sink-input" "$E2E_TMP/events" | cut -d' ' -f1)
  awk -v r="$run" -v b="$before" -v a="$after" -v s="$seen" \
    'BEGIN { printf "%-4s %18.1f %18.1f\n", r, (s - a - 60) * 1000, (s - b - 60) * 1000 }'
  e2e_stop_app
done
