#!/usr/bin/env bash
# What a dial costs while it sits on the desktop, against yardsticks measured
# side by side in the same window of time, each program under its own Xvfb
# with a tray panel: Pimbrel counting down 99 minutes, Pimbrel idle, the bare
# dial (the least a dial with a seconds readout and a tray icon must do,
# counting down 99 minutes), a bare Qt window waking ten times a second, a
# bare idle Qt window, and KTeaTime counting down (installed from Debian when
# missing).
#
# Prints a Markdown table: CPU (user + system, all threads) per minute, also
# as the scheduler counts it (exact where the ticks are coarse),
# voluntary context switches of the main thread per minute (its wake-ups),
# resident memory, and each against the bare dial; then the threads of
# each program by wake-ups. With -r it also samples the memory every INTERVAL
# seconds, to show it stays flat over a long run.
#
# Usage: bench/cpu.sh [-t SECONDS] [-r INTERVAL] [BUILD_DIR]
#   bench/cpu.sh build                   one minute
#   bench/cpu.sh -t 3600 -r 60 build     an hour, memory every minute
set -euo pipefail

seconds=60
interval=
while getopts "t:r:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    r) interval=$OPTARG ;;
    *) sed -n '/^# Usage/,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=$(realpath "${1:-build}")
# The countdowns are 99 minutes; the measurement must end before they do.
((seconds > 0 && seconds <= 5800)) || { echo "cpu.sh: -t must be 1..5800 s" >&2; exit 2; }
[[ -z "$interval" ]] || ((interval > 0)) || { echo "cpu.sh: -r must be > 0" >&2; exit 2; }

PIMBREL_BIN="$build/pimbrel"
WAKE10_BIN="$build/bench/pimbrel_wake10"
BARE_DIAL_BIN="$build/bench/pimbrel_bare_dial"
for bin in "$PIMBREL_BIN" "$BARE_DIAL_BIN" "$WAKE10_BIN"; do
  [[ -x "$bin" ]] || { echo "cpu.sh: $bin missing; build it first" >&2; exit 2; }
done

if ! command -v kteatime >/dev/null; then
  SUDO=()
  if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
  echo "cpu.sh: installing kteatime" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends kteatime >/dev/null
fi

source "$(dirname "$0")/../tests/e2e/lib.sh"
# No session bus: every tray icon goes to the XEmbed panel.
unset DBUS_SESSION_BUS_ADDRESS

NAMES=(running idle bare_dial wake10 bare_idle kteatime)
declare -A LABEL=(
  [running]="Pimbrel, counting down"
  [idle]="Pimbrel, idle"
  [bare_dial]="bare dial, counting down (\`bench/bare_dial.cpp\`)"
  [wake10]="bare Qt window waking 10×/s (\`bench/wake10.cpp\`)"
  [bare_idle]="bare Qt window, idle (\`wake10 --idle\`)"
  [kteatime]="KTeaTime, counting down"
)
declare -A PID

source "$(dirname "$0")/own_x.sh"

# dial_moves: whether the screen changes within 1.3 s (an idle dial stays put).
dial_moves() {
  e2e_shot "$E2E_TMP/a.png"
  sleep 1.3
  e2e_shot "$E2E_TMP/b.png"
  [[ "$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1)" != 0 ]]
}

on_own_x running "$PIMBREL_BIN"
e2e_wait_window
e2e_key "$WIN" space
dial_moves || e2e_fail "the countdown did not start"
on_own_x idle "$PIMBREL_BIN"
e2e_wait_window
on_own_x bare_dial "$BARE_DIAL_BIN"
on_own_x wake10 "$WAKE10_BIN"
on_own_x bare_idle "$WAKE10_BIN" --idle
on_own_x kteatime kteatime -t 5940
# Let start-up work (fonts, first paints, the tray handshake) settle.
sleep 5

# snapshot NAME FILE: "cpu_ticks on_cpu_ns", then one "tid comm
# voluntary_switches on_cpu_ns" a line. The ticks (user + system) come in steps of
# 1/CLK_TCK s, too coarse for a quiet minute; the scheduler's own nanoseconds
# on the CPU, summed over the threads, are exact.
snapshot() {
  local pid=${PID[$1]} task
  [[ -d /proc/$pid ]] || e2e_fail "${LABEL[$1]} is gone: $(tail -n 3 "$E2E_TMP/$1.out")"
  {
    # The name in field 2 may hold spaces; count from after its ')'.
    printf '%s %s\n' "$(sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}')" \
      "$(cat /proc/"$pid"/task/*/schedstat | awk '{ns += $1} END {print ns}')"
    for task in /proc/"$pid"/task/*; do
      printf '%s %s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
        "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")" "$(cut -d' ' -f1 "$task/schedstat")"
    done
  } >"$2" 2>/dev/null || true
}

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/${PID[$1]}/status"; }

now() { date +%s.%N; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for n in "${NAMES[@]}"; do snapshot "$n" "$E2E_TMP/$n.0"; done
start=$(now)
RSS_LOG="$E2E_TMP/rss.log"
if [[ -n "$interval" ]]; then
  step=0
  while ((step * interval < seconds)); do
    step=$((step + 1))
    left=$(awk -v s="$start" -v t="$(now)" -v at=$((step * interval < seconds ? step * interval : seconds)) \
      'BEGIN { d = s + at - t; print (d > 0 ? d : 0) }')
    sleep "$left"
    line="$((step * interval < seconds ? step * interval : seconds))"
    for n in "${NAMES[@]}"; do line+=" $(rss_kb "$n")"; done
    echo "$line" >>"$RSS_LOG"
  done
else
  sleep "$seconds"
fi
for n in "${NAMES[@]}"; do snapshot "$n" "$E2E_TMP/$n.1"; done
elapsed=$(awk -v s="$start" -v t="$(now)" 'BEGIN { print t - s }')
hz=$(getconf CLK_TCK)

# Figures per program: CPU s/min (ticks and scheduler), main-thread
# wake-ups/min, RSS MiB.
declare -A CPU ONCPU WAKE RSS
for n in "${NAMES[@]}"; do
  pid=${PID[$n]}
  read -r ticks0 ns0 <"$E2E_TMP/$n.0"
  read -r ticks1 ns1 <"$E2E_TMP/$n.1"
  CPU[$n]=$(awk -v a="$ticks0" -v b="$ticks1" -v hz="$hz" -v e="$elapsed" 'BEGIN { print (b - a) / hz * 60 / e }')
  # Thread by thread: the time of a thread that ended within the run is
  # lost with it, but cannot make the sum fall below zero.
  ONCPU[$n]=$(awk -v e="$elapsed" '
    FNR == 1 { next }
    FILENAME ~ /\.0$/ { a[$1] = $4; next }
    { ns += $4 - ($1 in a ? a[$1] : 0) }
    END { print ns / 1e9 * 60 / e }' "$E2E_TMP/$n.0" "$E2E_TMP/$n.1")
  WAKE[$n]=$(awk -v pid="$pid" -v e="$elapsed" '
    FNR == 1 { next }
    $1 == pid { if (FILENAME ~ /\.0$/) a = $3; else b = $3 }
    END { print (b - a) * 60 / e }' "$E2E_TMP/$n.0" "$E2E_TMP/$n.1")
  RSS[$n]=$(awk -v kb="$(rss_kb "$n")" 'BEGIN { print kb / 1024 }')
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "–" }'; }

printf '%s, %s cores, %.0f s side by side, load average before: %s.\n\n' \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$elapsed" "$load_before"
echo "| Program | CPU s/min | × bare dial | on-CPU s/min (scheduler) | × bare dial | wake-ups/min (main thread) | × bare dial | RSS MiB | × bare dial |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
for n in "${NAMES[@]}"; do
  printf '| %s | %.2f | %s | %.3f | %s | %.0f | %s | %.1f | %s |\n' "${LABEL[$n]}" \
    "${CPU[$n]}" "$(ratio "${CPU[$n]}" "${CPU[bare_dial]}")" \
    "${ONCPU[$n]}" "$(ratio "${ONCPU[$n]}" "${ONCPU[bare_dial]}")" \
    "${WAKE[$n]}" "$(ratio "${WAKE[$n]}" "${WAKE[bare_dial]}")" \
    "${RSS[$n]}" "$(ratio "${RSS[$n]}" "${RSS[bare_dial]}")"
done

echo
echo "Wake-ups/min by thread (voluntary context switches; threads under 1/min left out):"
echo
for n in "${NAMES[@]}"; do
  threads=$(awk -v e="$elapsed" '
    FNR == 1 { next }
    FILENAME ~ /\.0$/ { a[$1] = $3; next }
    { w = ($3 - a[$1]) * 60 / e; if (w >= 1) printf "%d %s\n", w, $2 }' \
    "$E2E_TMP/$n.0" "$E2E_TMP/$n.1" | sort -rn | awk '{ printf "%s%s %s", sep, $2, $1; sep = ", " }')
  echo "- ${LABEL[$n]}: ${threads:-none}"
done

if [[ -s "$RSS_LOG" ]]; then
  echo
  header="| s |"
  rule="|---:|"
  for n in "${NAMES[@]}"; do header+=" ${LABEL[$n]} |"; rule+="---:|"; done
  echo "RSS MiB over the run:"
  echo
  echo "$header"
  echo "$rule"
  awk '{ printf "| %s |", $1; for (i = 2; i <= NF; i++) printf " %.1f |", $i / 1024; print "" }' "$RSS_LOG"
fi
