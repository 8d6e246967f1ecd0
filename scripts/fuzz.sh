#!/usr/bin/env bash
# Runs the settings fuzz target: scripts/fuzz.sh FUZZER SECONDS WORK_DIR.
# New inputs go to WORK_DIR/corpus; the seed corpus in the repo stays as it is.
set -euo pipefail
fuzzer=$1
seconds=$2
work=$3
here=$(cd "$(dirname "$0")/.." && pwd)

mkdir -p "$work/corpus"
# Every input is saved and flushed several times; a memory file system keeps that cheap.
scratch=$(mktemp -d "$([[ -w /dev/shm ]] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/pimbrel-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict="$here/tests/fuzz/settings.dict" -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" "$here/tests/fuzz/corpus"
