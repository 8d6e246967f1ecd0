#!/usr/bin/env bash
# Where Pimbrel's resident memory is more than the bare dial's: both count
# down 99 minutes, each under its own Xvfb with a tray panel, as in
# bench/cpu.sh; after SECONDS (10 by default) each one's /proc/PID/smaps is
# summed by what it maps (a library, the heap, anonymous memory), and the
# mappings that differ by 16 KiB or more are listed, largest difference
# first, with both totals. Run it a few times: file pages come into a
# process 64 KiB at a time around each page it touches (the kernel's
# fault-around), so a library's figure moves by that much between runs.
#
# Usage: bench/memory_map.sh [-t SECONDS] [BUILD_DIR]
set -euo pipefail

seconds=10
while getopts "t:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    *) sed -n '/^# Usage/,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=$(realpath "${1:-build}")
PIMBREL_BIN="$build/pimbrel"
BARE_DIAL_BIN="$build/bench/pimbrel_bare_dial"
for bin in "$PIMBREL_BIN" "$BARE_DIAL_BIN"; do
  [[ -x "$bin" ]] || { echo "memory_map.sh: $bin missing; build it first" >&2; exit 2; }
done

source "$(dirname "$0")/../tests/e2e/lib.sh"
unset DBUS_SESSION_BUS_ADDRESS
declare -A PID

source "$(dirname "$0")/own_x.sh"

on_own_x pimbrel "$PIMBREL_BIN"
e2e_wait_window
e2e_key "$WIN" space
on_own_x bare_dial "$BARE_DIAL_BIN"
sleep "$seconds"
for name in pimbrel bare_dial; do
  [[ -d /proc/${PID[$name]} ]] || e2e_fail "$name is gone: $(tail -n 3 "$E2E_TMP/$name.out")"
  cp "/proc/${PID[$name]}/smaps" "$E2E_TMP/$name.smaps"
done

# KiB resident by what is mapped: a file by its name, else the kernel's
# name for it ([heap], [stack]) or [anon].
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"; sub(/.*\//, "", name); next }
  /^Rss:/ { rss[FILENAME, name] += $2; names[name] = 1; total[FILENAME] += $2 }
  END {
    a = ARGV[1]; b = ARGV[2]
    # The keys before the tabs put these lines first once sorted.
    printf "-999999999\tRSS KiB: Pimbrel %d, bare dial %d, Pimbrel %+d (%.2f×)\n", total[a], total[b], total[a] - total[b], total[a] / total[b]
    print "-999999998\t"
    print "-999999997\t| mapping | Pimbrel KiB | bare dial KiB | difference |"
    print "-999999996\t|---|---:|---:|---:|"
    for (n in names) {
      d = rss[a, n] - rss[b, n]
      if (d >= 16 || d <= -16) printf "%d\t| %s | %d | %d | %+d |\n", -d, n, rss[a, n], rss[b, n], d
    }
  }' "$E2E_TMP/pimbrel.smaps" "$E2E_TMP/bare_dial.smaps" | sort -t$'\t' -k1,1n | sed 's/^[^\t]*\t//'
