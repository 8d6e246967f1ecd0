# Sourced by the bench scripts that take `[-n RUNS] [BUILD_DIR]`:
# bench_args DEFAULT_RUNS "$@" sets RUNS and BUILD (realpath, build by
# default), or prints the script's usage lines and exits 2.
bench_args() {
  RUNS=$1
  shift
  local opt OPTIND=1
  while getopts "n:" opt; do
    case $opt in
      n) RUNS=$OPTARG ;;
      *) sed -n '/^# Usage/,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
    esac
  done
  shift $((OPTIND - 1))
  ((RUNS > 0)) || { echo "$(basename "$0"): -n must be > 0" >&2; exit 2; }
  BUILD=$(realpath "${1:-build}")
}
