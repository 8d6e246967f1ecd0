#!/usr/bin/env bash
# `make reproducible`: builds the release of the last commit twice, in two
# fresh clones at paths of different lengths, the second one later and in
# another time zone, and compares the release files byte for byte. Prints
# the first difference of the first file that differs and fails; the clones
# stay then for a closer look. Not part of `make test`: it takes two whole
# builds. Changes that are not committed are not built.
# Environment: JOBS, PIMBREL_QT_WIN (as for `make windows`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/windows-qt.sh"
if ! win_qt_present; then
  echo "make reproducible: $WIN_QT_MISSING" >&2
  exit 1
fi
# The clones do not sit beside this one: they take the same Qt by its full path.
qt=$(realpath "$WIN_QT_SOURCE")
commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d /tmp/pimbrel-reproducible.XXXXXX)
clones=("$work/a" "$work/second/clone/of/pimbrel")
zones=(UTC Asia/Seoul)

for i in 0 1; do
  dir=${clones[$i]}
  git -c advice.detachedHead=false clone -q --no-local "$root" "$dir"
  git -C "$dir" checkout -q --detach "$commit"
  echo "make reproducible: building $commit in $dir (TZ=${zones[$i]})"
  if ! (cd "$dir" && TZ=${zones[$i]} PIMBREL_QT_WIN=$qt make release JOBS="${JOBS:-$(nproc)}") >"$dir.log" 2>&1; then
    tail -n 30 "$dir.log" >&2
    echo "make reproducible: the build in $dir failed; its log is $dir.log" >&2
    exit 1
  fi
done

first=${clones[0]}/release
second=${clones[1]}/release
status=0
for file in $( (ls "$first"; ls "$second") | sort -u); do
  if cmp -s "$first/$file" "$second/$file"; then
    echo "make reproducible: $file identical"
  else
    echo "make reproducible: $file differs"
    python3 "$root/scripts/first-difference.py" "$first/$file" "$second/$file" || true
    status=1
  fi
done
if ((status == 0)); then
  cat "$first/SHA256SUMS"
  rm -rf "$work"
  echo "make reproducible: both builds of $commit are the same"
else
  echo "make reproducible: the two builds of $commit differ; they are in $work" >&2
fi
exit $status
