#!/usr/bin/env bash
# Runs the settings fuzz target: [FUZZ_JOBS=N] scripts/fuzz.sh FUZZER SECONDS WORK_DIR.
# New inputs go to WORK_DIR/corpus; the seed corpus in the repo stays as it is.
set -euo pipefail
fuzzer=$(realpath "$1")
seconds=$2
work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")/.." && pwd)

mkdir -p "$work/corpus"
# Every input is saved and flushed several times; a memory file system keeps that cheap.
scratch=$(mktemp -d "$([[ -w /dev/shm ]] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/pimbrel-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# FUZZ_JOBS processes side by side share the corpus; each logs to
# WORK_DIR/fuzz-N.log.
jobs=${FUZZ_JOBS:-1}
parallel=()
if ((jobs > 1)); then parallel=(-jobs="$jobs" -workers="$jobs"); fi
cd "$work"
TMPDIR=$scratch "$fuzzer" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict="$here/tests/fuzz/settings.dict" -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" "$here/tests/fuzz/corpus"
