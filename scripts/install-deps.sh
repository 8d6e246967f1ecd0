#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Pimbrel.
# Safe to run again: apt-get runs only when something is missing.
# Usage: install-deps.sh [--build | --rest | --kde] [--check]
#   --build  only what building the Linux tree needs
#   --rest   the others: the tests' tools and the Windows cross build;
#            `make test` installs these while the Linux tree builds
#   --kde    Plasma on KWin, for `make test-kde` only (about 760 MB)
#   --check  install nothing; fail when something is missing
set -euo pipefail

BUILD_PACKAGES=(
  cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-private-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpulse-dev libxcb-shape0-dev libxcb-xfixes0-dev python3
)
REST_PACKAGES=(
  fonts-liberation fonts-noto-cjk
  xvfb x11-xserver-utils x11-utils x11-apps xdotool xcompmgr imagemagick trayer mutter xwayland xterm wmctrl xsettingsd
  gnome-shell gnome-shell-extension-appindicator
  pulseaudio pulseaudio-utils sox jq qrencode zbar-tools
  dbus-daemon python3-dbus python3-gi at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  orca speech-dispatcher openbox
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
  clang libclang-rt-14-dev clang-format clang-tidy
)
# The Windows cross build and its tests under wine, only where the cross Qt is.
source "$(dirname "$0")/windows-qt.sh"
if win_qt_present; then
  REST_PACKAGES+=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev-tools googletest
    wine64 xz-utils python3-pefile python3-yaml nsis osslsigncode openssl
  )
fi

KDE_PACKAGES=(kwin-wayland plasma-workspace plasma-desktop qtwayland5 libwayland-dev plasma-wayland-protocols)

PACKAGES=("${BUILD_PACKAGES[@]}" "${REST_PACKAGES[@]}")
check=false
for arg in "$@"; do
  case "$arg" in
    --build) PACKAGES=("${BUILD_PACKAGES[@]}") ;;
    --rest) PACKAGES=("${REST_PACKAGES[@]}") ;;
    --kde) PACKAGES=("${KDE_PACKAGES[@]}") ;;
    --check) check=true ;;
    *) echo "usage: $0 [--build | --rest | --kde] [--check]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi
if $check; then
  echo "install-deps: missing ${missing[*]}"
  exit 1
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
