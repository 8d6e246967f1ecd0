#!/usr/bin/env bash
# Cross-builds pimbrel.exe and the Windows tests into build-win/, deploys
# build-win/Pimbrel/ and zips it as build-win/Pimbrel-<version>-win64.zip.
set -euo pipefail
source "$(dirname "$0")/windows-qt.sh"

if ! win_qt_present; then
  echo "make windows: $WIN_QT_MISSING" >&2
  exit 1
fi
qt=$(win_qt_prefix)
cd "$WIN_ROOT"
cmake --preset windows-cross -B "$WIN_BUILD" \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
cmake --build "$WIN_BUILD" -j "${JOBS:-$(nproc)}"
echo "make windows: $(ls "$WIN_BUILD"/Pimbrel-*-win64.zip)"
