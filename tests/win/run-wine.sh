#!/usr/bin/env bash
# Runs a Windows program under wine in the test prefix ($WINEPREFIX) and
# passes on its exit code.
#   run-wine.sh --create     makes a fresh prefix (once per test run)
#   run-wine.sh --shutdown   ends the prefix's wineserver
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
export WINEPREFIX
# No debug channels, and no stop to offer Mono or Gecko.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# stop_server: ends the prefix's wineserver and waits until it has gone; a
# wine program started while it still ends would talk to the dying server.
stop_server() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}

# step WHAT CMD...: runs CMD with its output kept; if it fails, says which
# step, the command and its output, and ends with its exit code.
step() {
  local what=$1 out status=0
  shift
  out=$("$@" 2>&1) || status=$?
  ((status == 0)) && return 0
  printf 'run-wine.sh: %s failed (exit %d): %s\n%s\n' "$what" "$status" "$*" "$out" >&2
  exit "$status"
}

case "${1:-}" in
  --create)
    stop_server
    rm -rf "$WINEPREFIX"
    # Without 32-bit wine, wineboot complains about syswow64 and may end
    # non-zero; that is harmless: the prefix's own folder tells.
    boot=$(DISPLAY= "$WINE" wineboot -i 2>&1) || true
    if [[ ! -d "$WINEPREFIX/drive_c/windows" ]]; then
      printf 'run-wine.sh: wineboot -i made no prefix at %s:\n%s\n' "$WINEPREFIX" "$boot" >&2
      exit 1
    fi
    # The fonts the program asks for, mapped to free ones of the same shape.
    fonts=("Arial=Liberation Sans" "Tahoma=Noto Sans CJK KR" "Segoe UI=Liberation Sans"
           "Malgun Gothic=Noto Sans CJK KR")
    for pair in "${fonts[@]}"; do
      step "mapping the font ${pair%%=*}" env DISPLAY= "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
        /v "${pair%%=*}" /d "${pair#*=}" /f
    done
    step "waiting for wineserver to write the prefix" "$WINESERVER" -w
    ;;
  --shutdown)
    stop_server
    ;;
  *)
    exec "$WINE" "$@"
    ;;
esac
