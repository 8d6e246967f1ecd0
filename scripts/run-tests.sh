#!/usr/bin/env bash
# The tests of `make test`, once the Linux build is done. The Linux tests
# mostly wait (Xvfb, timers, child processes), so the Windows and sanitizer
# trees build beside them at the lowest priority; their tests run after.
# Prints how long each phase took.
# Usage: run-tests.sh BUILD (JOBS and CTEST_JOBS from the environment).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
make=make

if [[ ${1:-} == --side-builds ]]; then
  source "$root/scripts/windows-qt.sh"
  if win_qt_present; then "$root/scripts/build-windows.sh"; fi
  "$make" -C "$root" sanitize-build
  exit
fi

build=${1:-build}
log=$(mktemp /tmp/pimbrel-side-builds.XXXXXX)
side=
cleanup() {
  [[ -n "$side" ]] && kill "$side" 2>/dev/null
  rm -f "$log"
}
trap cleanup EXIT

phase_start=$SECONDS
phase() {
  echo "make test: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

nice -n 19 "$0" --side-builds >"$log" 2>&1 &
side=$!

status=0
(cd "$build" && ctest --output-on-failure -j "${CTEST_JOBS:-3}") || status=$?
phase "Linux tests"
if ! wait "$side"; then
  side=
  cat "$log" >&2
  echo "make test: the Windows or sanitizer build failed" >&2
  exit 1
fi
side=
phase "the rest of the Windows and sanitizer builds"
((status == 0)) || exit $status

"$root/scripts/test-windows.sh"
phase "Windows tests"
"$make" -C "$root" test-sanitize
phase "sanitizer tests"
