# Sourced by the Windows build and test scripts: where the cross-built Qt is.
#   PIMBREL_QT_WIN   an unpacked Qt for MinGW-w64 (or its .tar.xz archive);
#                    by default ../shared/windows/qt6.4.2-mingw64.tar.xz
#   WIN_BUILD        the cross build folder, build-win by default

WIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WIN_BUILD=${WIN_BUILD:-$WIN_ROOT/build-win}
WIN_QT_SOURCE=${PIMBREL_QT_WIN:-$WIN_ROOT/../shared/windows/qt6.4.2-mingw64.tar.xz}

# True when a cross Qt is there to build against; otherwise says why in WIN_QT_MISSING.
win_qt_present() {
  if [[ -f "$WIN_QT_SOURCE" || -f "$WIN_QT_SOURCE/lib/cmake/Qt6/qt.toolchain.cmake" ]]; then
    return 0
  fi
  if [[ -n "${PIMBREL_QT_WIN:-}" ]]; then
    WIN_QT_MISSING="PIMBREL_QT_WIN=$PIMBREL_QT_WIN is neither a Qt prefix nor an archive"
  else
    WIN_QT_MISSING="no cross-built Qt: put qt6.4.2-mingw64.tar.xz in ../shared/windows/ or set PIMBREL_QT_WIN"
  fi
  return 1
}

# Prints the Qt prefix, unpacking the archive into the build folder the first time.
win_qt_prefix() {
  if [[ -d "$WIN_QT_SOURCE" ]]; then
    (cd "$WIN_QT_SOURCE" && pwd)
    return
  fi
  local dest="$WIN_BUILD/qt" stamp="$WIN_BUILD/qt/.unpacked"
  if [[ ! -f "$stamp" || "$WIN_QT_SOURCE" -nt "$stamp" ]]; then
    rm -rf "$dest"
    mkdir -p "$dest"
    tar -xJf "$WIN_QT_SOURCE" -C "$dest"
    touch "$stamp"
  fi
  local toolchain
  toolchain=$(find "$dest" -maxdepth 5 -path '*/lib/cmake/Qt6/qt.toolchain.cmake' | head -n 1)
  [[ -n "$toolchain" ]] || { echo "no Qt6 toolchain file in $WIN_QT_SOURCE" >&2; return 1; }
  dirname "$(dirname "$(dirname "$(dirname "$toolchain")")")"
}
