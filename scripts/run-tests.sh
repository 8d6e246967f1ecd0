#!/usr/bin/env bash
# `make test`. The compile is the long part, so nothing waits for it that
# need not:
#   - the test tools install while the Linux tree builds;
#   - the sanitizer trees build from the start at idle priority, so they
#     take only what the other work leaves;
#   - the Windows tree builds, and wine makes its prefix, at the lowest
#     priority while the Linux tests, which mostly wait (Xvfb, timers, child
#     processes), run;
#   - then the Windows tests under wine, with the sanitizer tests beside
#     them at idle priority.
# Prints how long each phase took.
# Environment: BUILD (build), JOBS, CTEST_JOBS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
make=(make -C "$root" DEPS=)
source "$root/scripts/windows-qt.sh"

declare -A job_pid job_log
# start NAME CMD...: runs CMD in the background, its output kept for a
# failure. Not in a session of its own: the kernel would then share the CPU
# between the sessions, whatever their priorities.
start() {
  local name=$1
  shift
  job_log[$name]=$(mktemp "/tmp/pimbrel-$name.XXXXXX")
  "$@" >"${job_log[$name]}" 2>&1 &
  job_pid[$name]=$!
}
# finish NAME WHAT: waits for NAME; if it failed, shows its output and stops.
finish() {
  local name=$1 status=0
  wait "${job_pid[$name]}" || status=$?
  unset "job_pid[$name]"
  if ((status != 0)); then
    cat "${job_log[$name]}" >&2
    echo "make test: $2 failed" >&2
    exit 1
  fi
}
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
cleanup() {
  local pid
  for pid in "${job_pid[@]}"; do kill_tree "$pid"; done
  rm -f "${job_log[@]}"
}
trap cleanup EXIT

phase_start=$SECONDS
phase() {
  echo "make test: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

"$root/scripts/install-deps.sh" --build
phase "the build's packages"
if ! "$root/scripts/install-deps.sh" --rest --check >/dev/null; then
  # sudo asks for its password here, not in the background.
  [[ $(id -u) -eq 0 ]] || sudo -v
  start packages "$root/scripts/install-deps.sh" --rest
fi
start sanitizers chrt --idle 0 "${make[@]}" sanitize-build
# Only what the release tree's own tests need: the unit and widget tests
# run in the sanitizer trees, and building them twice would cost a third
# of the compile.
"${make[@]}" configure
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target release_checks
phase "the Linux build"
if [[ -v job_pid[packages] ]]; then
  finish packages "installing the test tools"
  phase "the rest of the packages"
fi

if win_qt_present; then
  start windows nice -n 19 "$root/scripts/build-windows.sh"
  # Wine spends half a minute making its prefix, mostly waiting: it does so
  # here, beside the Linux tests, not first thing in the Windows tests.
  mkdir -p "$WIN_BUILD"
  start wine_prefix nice -n 19 env WINEPREFIX="$WIN_BUILD/wineprefix" bash "$root/tests/win/run-wine.sh" --create
fi
status=0
(cd "$build" && ctest --output-on-failure -j "${CTEST_JOBS:-3}" -LE "unit|widget") || status=$?
phase "the Linux tests"
if [[ -v job_pid[windows] ]]; then
  finish windows "the Windows build"
  phase "the rest of the Windows build"
fi
((status == 0)) || exit $status

if [[ -v job_pid[wine_prefix] ]]; then
  finish wine_prefix "making the wine prefix"
  export WINE_PREFIX_MADE=1
fi
# The sanitizer tests need little CPU now that each test program is one
# process, so they run beside the Windows tests, which mostly wait on wine,
# at idle priority.
start windows_tests "$root/scripts/test-windows.sh"
finish sanitizers "the sanitizer build"
chrt --idle 0 "${make[@]}" test-sanitize || status=$?
finish windows_tests "the Windows tests"
cat "${job_log[windows_tests]}"
phase "the Windows and sanitizer tests"
exit $status
