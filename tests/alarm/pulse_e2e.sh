#!/usr/bin/env bash
# Plays the alarm figure into a private PulseAudio server's null sink, records
# the sink's monitor and checks the tones: 1046, 1318, 1046 Hz.
# Usage: pulse_e2e.sh BEEP_FIGURE_BINARY
set -euo pipefail

beep=$1
here=$(cd "$(dirname "$0")" && pwd)
rate=44100
for tool in pulseaudio parec pactl python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
# Everything started here talks to this server only and keeps its files here.
export XDG_RUNTIME_DIR=$work HOME=$work PULSE_SINK=pimbrel_test DBUS_SESSION_BUS_ADDRESS=disabled:
unset PULSE_SERVER
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# As root the server only warns that it is not meant to run so.
pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
  --load="module-null-sink sink_name=pimbrel_test" --load=module-native-protocol-unix \
  2>"$work/server.log" &
pids+=($!)

await() { # await SECONDS COMMAND...: polls until COMMAND succeeds
  local tries=$(($1 * 10)); shift
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    sleep 0.1
  done
}
recording() { [[ -n $(pactl list short source-outputs) ]]; }

if ! await 10 pactl info; then
  echo "FAIL: the PulseAudio server did not start:"; cat "$work/server.log"; exit 1
fi

# The recorder goes first: an idle null sink may hold the first sound back.
parec --latency-msec=20 -d pimbrel_test.monitor --format=s16le --rate=$rate --channels=1 \
  >"$work/rec.raw" 2>"$work/parec.log" &
recorder=$!
pids+=($recorder)
await 10 recording || { echo "FAIL: the recorder did not connect"; cat "$work/parec.log"; exit 1; }

status=0
timeout 20 "$beep" >"$work/beep.out" 2>&1 || status=$?
sleep 0.3 # the last tone's tail still on its way to the recorder
kill -INT "$recorder"; wait "$recorder" 2>/dev/null || true

if [[ $status -ne 0 ]]; then echo "FAIL: the figure player exited with $status"; exit 1; fi
if [[ -s $work/beep.out ]]; then echo "FAIL: the figure player printed:"; cat "$work/beep.out"; exit 1; fi
python3 "$here/find_tones.py" "$work/rec.raw" $rate
