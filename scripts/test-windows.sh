#!/usr/bin/env bash
# The Windows part of `make test`: cross-builds into build-win/ and runs the
# Windows tests there under wine. Passes, saying why, when there is no cross Qt.
set -euo pipefail
source "$(dirname "$0")/windows-qt.sh"

if ! win_qt_present; then
  echo "Windows tests skipped: $WIN_QT_MISSING"
  exit 0
fi
"$WIN_ROOT/scripts/build-windows.sh" >/dev/null
cd "$WIN_BUILD"
# A prefix that `make test` made beforehand (WINE_PREFIX_MADE=1) stands in
# for the fixture that makes it.
made=()
[[ ${WINE_PREFIX_MADE:-} == 1 ]] && made=(-E '^wine_prefix$' -FS wine)
ctest --output-on-failure -j 2 "${made[@]}"
