#!/usr/bin/env bash
# `make soak`: runs the end-to-end and desktop tests of the Linux tree, and
# the Windows tests under wine, N times in a row, as `make test` runs them
# (at its parallelism, with a compile running beside them at the priority
# of make test's background builds), then prints one table: each test, its
# runs, its failures and the first failure's message. Exits 1 if any failed.
# Environment: N (10), SOAK (all, linux or windows), BUILD (build), JOBS,
# CTEST_JOBS (3, as make test), CORES: run everything, the load included,
# on that many cores only (taskset), as on a CI machine of that size.
set -euo pipefail

if [[ -n "${CORES:-}" && -z "${SOAK_PINNED:-}" ]]; then
  ((CORES >= 1 && CORES <= $(nproc))) || { echo "soak: CORES=$CORES, but this machine has $(nproc)" >&2; exit 2; }
  exec env SOAK_PINNED=1 JOBS="$CORES" taskset -c "0-$((CORES - 1))" "$0" "$@"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$root" && realpath -m "${BUILD:-build}")
runs=${N:-10}
which=${SOAK:-all}
source "$root/scripts/windows-qt.sh"

out=$build/soak
rm -rf "$out"
mkdir -p "$out"

make -C "$root" --no-print-directory DEPS= configure
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target release_checks >/dev/null
windows=0
if [[ $which != linux ]] && win_qt_present; then
  "$root/scripts/build-windows.sh" >/dev/null
  windows=1
fi

# The load: the Linux program compiled from scratch again and again, in a
# tree of its own, at nice 19 as make test's Windows build runs beside its
# tests.
load_tree=$build/soak-load
cmake --preset linux -B "$load_tree" -G Ninja >/dev/null
(
  while :; do
    cmake --build "$load_tree" --target clean >/dev/null 2>&1 || true
    nice -n 19 cmake --build "$load_tree" -j "${JOBS:-$(nproc)}" --target pimbrel >/dev/null 2>&1 || true
  done
) &
load=$!
stop_load() {
  pkill -P "$load" 2>/dev/null || true
  kill "$load" 2>/dev/null || true
  pkill -f "$load_tree" 2>/dev/null || true
}
trap stop_load EXIT

for ((i = 1; i <= runs; i++)); do
  if [[ $which != windows ]]; then
    (cd "$build" && ctest -j "${CTEST_JOBS:-3}" -L e2e --output-on-failure --output-junit "$out/linux-$i.xml" >"$out/linux-$i.log" 2>&1) || true
  fi
  if ((windows)); then
    (cd "$WIN_BUILD" && ctest -j 2 --output-on-failure --output-junit "$out/windows-$i.xml" >"$out/windows-$i.log" 2>&1) || true
  fi
  echo "soak: round $i of $runs done"
done
stop_load

python3 - "$out" <<'PY'
import glob, sys, xml.etree.ElementTree as ET

runs, fails, first = {}, {}, {}
for path in sorted(glob.glob(sys.argv[1] + "/*.xml")):
    for case in ET.parse(path).getroot().iter("testcase"):
        name = case.get("name")
        if case.get("status") == "notrun":
            continue
        runs[name] = runs.get(name, 0) + 1
        if case.find("failure") is None:
            continue
        fails[name] = fails.get(name, 0) + 1
        if name not in first:
            text = case.findtext("system-out") or ""
            lines = [l for l in text.splitlines() if l.strip()]
            said = [l for l in lines if "FAIL" in l or "failed" in l]
            first[name] = (said or lines or ["(no output)"])[0].strip()[:160]
width = max([len(n) for n in runs] + [4])
print(f"{'test':<{width}}  runs  failures  first failure")
for name in sorted(runs):
    print(f"{name:<{width}}  {runs[name]:>4}  {fails.get(name, 0):>8}  {first.get(name, '')}")
sys.exit(1 if fails else 0)
PY
