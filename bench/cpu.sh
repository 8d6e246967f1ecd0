#!/usr/bin/env bash
# CPU time of a running countdown over SECONDS (default 60) under Xvfb,
# against a Qt program that only wakes ten times a second.
# Usage: bench/cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-60}
PIMBREL_BIN="$build/pimbrel"
E2E_LIB="$(dirname "$0")/../tests/e2e/lib.sh"
source "$E2E_LIB"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
  local pid=$1 before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  echo $(((after - before) * 1000 / $(getconf CLK_TCK)))
}

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"
printf '{"minutes": 99}' >"$CONFIG"
e2e_start_app
e2e_wait_window
xdotool key --window "$WIN" space
sleep 1
timer_ms=$(measure "$APP_PID")

"$build/bench/pimbrel_wake10" &
E2E_PIDS+=($!)
sleep 1
wake_ms=$(measure "$!")

echo "cpu over ${seconds}s: running countdown ${timer_ms} ms, Qt program waking 10/s ${wake_ms} ms"
