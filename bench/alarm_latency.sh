#!/usr/bin/env bash
# How soon after its deadline the alarm's first tone sounds, on the real
# program: under Xvfb, with a private PulseAudio server and a null sink, a
# one-minute countdown is started with Space, and the moment the first tone
# begins on the sink's monitor (bench/tone_onsets.py) is compared with the
# key's moment plus 60 s. The program connects to the server a few seconds
# before the deadline, so the stream's appearance says nothing of the tone.
#
# xdotool connects and then waits 0.3 s before it presses the key, so the key
# leaves just before it ends: the lateness is counted from that end. It is
# right to about a millisecond: the key's way to the program and xdotool's
# exit, and the recording's stamps (against a client that stamps its own
# write, 0 to 0.7 ms early on a loaded machine). Not part of `make test`.
#
# Usage: bench/alarm_latency.sh [-n RUNS] [BUILD_DIR]
set -euo pipefail

source "$(dirname "$0")/args.sh"
bench_args 1 "$@"
runs=$RUNS
build=$BUILD
export PIMBREL_BIN="$build/pimbrel"
[[ -x "$PIMBREL_BIN" ]] || { echo "alarm_latency.sh: $PIMBREL_BIN missing; build it first" >&2; exit 2; }
for tool in pulseaudio pactl parec python3 xdotool; do
  command -v "$tool" >/dev/null || { echo "alarm_latency.sh: $tool is not installed" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/lib.sh"
export HOME="$E2E_TMP" PULSE_SINK=pimbrel_bench DBUS_SESSION_BUS_ADDRESS=disabled:
unset PULSE_SERVER

e2e_spawn pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
  --load="module-null-sink sink_name=pimbrel_bench" --load=module-native-protocol-unix 2>"$E2E_TMP/pulse.log"
pulse_up() { pactl info >/dev/null 2>&1; }
e2e_wait_for pulse_up || e2e_fail "PulseAudio did not start: $(cat "$E2E_TMP/pulse.log")"

# The start of each sound on the sink, stamped. The recorder goes first: an
# idle null sink may hold the first sound back.
python3 "$(dirname "$0")/tone_onsets.py" pimbrel_bench.monitor 44100 >"$E2E_TMP/onsets" 2>"$E2E_TMP/recorder.log" &
E2E_PIDS+=($!)
recording() { [[ -n $(pactl list short source-outputs) ]]; }
e2e_wait_for recording || e2e_fail "the recorder did not connect"

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"

onsets() { wc -l <"$E2E_TMP/onsets"; }

printf '%-4s %10s\n' run "late (ms)"
for run in $(seq "$runs"); do
  printf '{"minutes": 1, "muted": false}' >"$CONFIG"
  earlier=$(onsets)
  e2e_start_app
  e2e_wait_window
  xdotool sleep 0.3 key --delay 0 --window "$WIN" space
  pressed=$EPOCHREALTIME
  sleep 59
  for _ in $(seq 100); do (($(onsets) > earlier)) && break; sleep 0.05; done
  (($(onsets) > earlier)) || e2e_fail "run $run: no tone within 64 s"
  seen=$(sed -n "$((earlier + 1))p" "$E2E_TMP/onsets")
  awk -v r="$run" -v p="$pressed" -v s="$seen" 'BEGIN { printf "%-4s %10.1f\n", r, (s - p - 60) * 1000 }'
  e2e_stop_app
done
