#!/usr/bin/env bash
# Installs the Debian packages that a Makefile target needs: each target
# asks for its group, and with no group all but --kde, as `make deps` and
# `make test` do. Safe to run again: apt-get runs only when something is missing.
# Usage: install-deps.sh [--build | --run | --lint | --windows | --fuzz | --package | --rest | --kde] [--check]
#   --build    building the Linux tree: `make`, `make configure`, the sanitizer trees
#   --run      that and the fonts the program shows its Korean in: `make run`
#   --lint     the build's packages, clang-tidy and the Windows cross compiler: `make lint`
#   --windows  the build's packages and the Windows cross build: `make windows`
#   --fuzz     the build's packages and clang with libFuzzer: `make fuzz`
#   --package  the build's packages and the Debian packaging tools: `make package`
#   --rest     all but the build's: the tests' tools; `make test` installs
#              these while the Linux tree builds
#   --kde      Plasma on KWin, for `make test-kde` only (about 760 MB)
#   --check    install nothing; fail when something is missing
set -euo pipefail

BUILD_PACKAGES=(
  cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-private-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpulse-dev libxcb-shape0-dev libxcb-xfixes0-dev python3
)
# What the Debian package recommends for the tray menu's and help's Korean.
RUN_PACKAGES=(fonts-noto-cjk)
LINT_PACKAGES=(clang-tidy)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
PACKAGE_PACKAGES=(dpkg-dev)
TEST_PACKAGES=(
  fonts-liberation
  xvfb x11-xserver-utils x11-utils x11-apps xdotool xcompmgr imagemagick trayer mutter xwayland xterm wmctrl xsettingsd
  gnome-shell gnome-shell-extension-appindicator
  pulseaudio pulseaudio-utils sox jq qrencode zbar-tools
  dbus-daemon python3-dbus python3-gi at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  orca speech-dispatcher openbox
  lintian desktop-file-utils appstream librsvg2-bin
  clang-format python3-jsonschema
)
# The Windows cross build and its tests under wine, only where the cross Qt
# is. Configuring the cross tree, all that lint does with it, needs only the
# compiler and Qt's host tools; building it also makes the setup program.
WINDOWS_CONFIGURE_PACKAGES=()
WINDOWS_PACKAGES=()
WINDOWS_TEST_PACKAGES=()
source "$(dirname "$0")/windows-qt.sh"
if win_qt_present; then
  WINDOWS_CONFIGURE_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev-tools googletest xz-utils)
  WINDOWS_PACKAGES=("${WINDOWS_CONFIGURE_PACKAGES[@]}" nsis osslsigncode)
  WINDOWS_TEST_PACKAGES=(wine64 python3-pefile python3-yaml openssl)
fi
REST_PACKAGES=(
  "${RUN_PACKAGES[@]}" "${LINT_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  "${WINDOWS_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
)
KDE_PACKAGES=(kwin-wayland plasma-workspace plasma-desktop qtwayland5 libwayland-dev plasma-wayland-protocols)

PACKAGES=("${BUILD_PACKAGES[@]}" "${REST_PACKAGES[@]}")
check=false
for arg in "$@"; do
  case "$arg" in
    --build) PACKAGES=("${BUILD_PACKAGES[@]}") ;;
    --run) PACKAGES=("${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}") ;;
    --lint) PACKAGES=("${BUILD_PACKAGES[@]}" "${LINT_PACKAGES[@]}" "${WINDOWS_CONFIGURE_PACKAGES[@]}") ;;
    --windows) PACKAGES=("${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}") ;;
    --fuzz) PACKAGES=("${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}") ;;
    --package) PACKAGES=("${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
    --rest) PACKAGES=("${REST_PACKAGES[@]}") ;;
    --kde) PACKAGES=("${KDE_PACKAGES[@]}") ;;
    --check) check=true ;;
    *)
      echo "usage: $0 [--build | --run | --lint | --windows | --fuzz | --package | --rest | --kde] [--check]" >&2
      exit 2
      ;;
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
