#!/usr/bin/env bash
# `make lint`: clang-tidy (.clang-tidy, tests/.clang-tidy) over src/ and
# tests/, each file as one of the trees compiles it:
#   - everything the Linux tree compiles, from the lint tree's database;
#   - beeper_none.cpp, the alarm without PulseAudio, which neither tree
#     compiles: clang-tidy gives it the flags of its neighbours;
#   - where the cross-built Qt is, every file that only the Windows tree
#     compiles, and every shared one with code for Windows alone, from a
#     cross tree of its own: build-lint-win/.
# Neither tree is built: configuring them writes the databases.
# Environment: LINT_BUILD (build-lint), LINT_WIN_BUILD (build-lint-win), JOBS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
lint_build=${LINT_BUILD:-build-lint}
win_build=${LINT_WIN_BUILD:-build-lint-win}
jobs=${JOBS:-$(nproc)}
# The cross tree unpacks the cross Qt into itself, so that lint and
# `make windows` at once do not unpack into one folder.
export WIN_BUILD=$root/$win_build
source "$root/scripts/windows-qt.sh"

# configure PRESET DIR ARGS...: a new tree gets Ninja, one made before keeps its generator.
configure() {
  local preset=$1 dir=$2
  shift 2
  local generator=()
  [[ -f "$dir/CMakeCache.txt" ]] || generator=(-G Ninja)
  cmake --preset "$preset" -B "$dir" "${generator[@]}" "$@" >/dev/null
}

# The files of a database under src/ or tests/, one a line.
sources_of() {
  python3 - "$1/compile_commands.json" "$root" <<'EOF'
import json, sys
root = sys.argv[2] + "/"
files = {e["file"] for e in json.load(open(sys.argv[1]))}
print("\n".join(sorted(f for f in files if f.startswith((root + "src/", root + "tests/")))))
EOF
}

# tidy DB FILES_LIST [ARGS...]: run-clang-tidy over exactly the listed files.
tidy() {
  local db=$1 list=$2
  shift 2
  local patterns=()
  while IFS= read -r file; do
    patterns+=("^$(printf '%s' "$file" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$")
  done <"$list"
  ((${#patterns[@]} > 0)) || return 0
  run-clang-tidy -p "$db" -quiet -j "$jobs" "$@" "${patterns[@]}"
}

failed=0
list=$(mktemp)
trap 'rm -f "$list" "$list.win"' EXIT

configure lint "$lint_build"
sources_of "$lint_build" >"$list"
echo "make lint: $(wc -l <"$list") files as the Linux tree compiles them"
tidy "$lint_build" "$list" || failed=1

echo "make lint: src/alarm/beeper_none.cpp"
clang-tidy -p "$lint_build" --quiet src/alarm/beeper_none.cpp || failed=1

if win_qt_present; then
  qt=$(win_qt_prefix)
  configure windows-cross "$win_build" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Debug -DPIMBREL_PCH=OFF -DCMAKE_UNITY_BUILD=OFF
  sources_of "$win_build" | while IFS= read -r file; do
    if ! grep -qxF "$file" "$list" || grep -qE '_WIN32|Q_OS_WIN' "$file"; then echo "$file"; fi
  done >"$list.win"
  # clang reads the database's MinGW commands as its own host's unless told
  # the target, and does not find MinGW's C++ library by itself.
  cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$win_build/CMakeCache.txt")
  win_args=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++)
  while IFS= read -r dir; do
    win_args+=("-extra-arg=-isystem$dir")
  done < <(echo | "$cxx" -x c++ -E -v - 2>&1 | sed -n '/^#include <\.\.\.>/,/^End of search list/p' | sed -n 's|^ \(.*/include/c++.*\)$|\1|p')
  echo "make lint: $(wc -l <"$list.win") files as the Windows tree compiles them"
  tidy "$win_build" "$list.win" "${win_args[@]}" || failed=1
else
  echo "make lint: the Windows sources are not linted: $WIN_QT_MISSING"
fi

if ((failed)); then
  echo "make lint: clang-tidy found the above" >&2
  exit 1
fi
echo "make lint: no findings"
