#!/usr/bin/env bash
# Cross-builds pimbrel.exe and the Windows tests into build-win/, deploys
# build-win/Pimbrel/ stripped, zips it as build-win/Pimbrel-<version>-win64.zip
# with its debug information in Pimbrel-<version>-win64-debug.zip, and builds
# the installer Pimbrel-<version>-win64-setup.exe with its winget manifests.
# Prints each file with its size (MB of 1,000,000 bytes), the setup's SHA-256.
set -euo pipefail
source "$(dirname "$0")/windows-qt.sh"

if ! win_qt_present; then
  echo "make windows: $WIN_QT_MISSING" >&2
  exit 1
fi
qt=$(win_qt_prefix)
cd "$WIN_ROOT"
# Ninja for a new tree; one made before keeps its generator.
generator=()
[[ -f "$WIN_BUILD/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake --preset windows-cross -B "$WIN_BUILD" "${generator[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
cmake --build "$WIN_BUILD" -j "${JOBS:-$(nproc)}"
mb() { awk -v bytes="$1" 'BEGIN { printf "%.1f MB", bytes / 1000000 }'; }
for built in "$WIN_BUILD"/Pimbrel-*-win64{.zip,-debug.zip,-setup.exe}; do
  about=$(mb "$(stat -c %s "$built")")
  case "$built" in
    *.zip)
      unpacked=$(python3 -c 'import sys, zipfile; print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))' "$built")
      about+=", $(mb "$unpacked") unpacked" ;;
    *-setup.exe) about+=", SHA-256 $(sha256sum "$built" | cut -d ' ' -f 1)" ;;
  esac
  echo "make windows: $built ($about)"
done
for manifests in "$WIN_BUILD"/winget/manifests/*/*/*/*/; do
  echo "make windows: $manifests (winget manifests)"
done
