#!/usr/bin/env bash
# `make release`: the files of a release in release/: the Windows setup, its
# zip and debug zip, the Debian package, and SHA256SUMS over them in the form
# `sha256sum -c` reads. Needs the cross-built Qt (see scripts/windows-qt.sh).
# Environment: JOBS, RELEASE_DIR (release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${RELEASE_DIR:-$root/release}
version=$(sed -n 's/^project(Pimbrel VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
arch=$(dpkg --print-architecture)

make -C "$root" windows package
rm -rf "$out"
mkdir -p "$out"
cp "$root/build-win/Pimbrel-$version-win64-setup.exe" "$root/build-win/Pimbrel-$version-win64.zip" \
  "$root/build-win/Pimbrel-$version-win64-debug.zip" "$root/pimbrel_${version}_$arch.deb" "$out/"
(cd "$out" && sha256sum -- * >SHA256SUMS)
echo "make release: $out"
cat "$out/SHA256SUMS"
