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

case "${1:-}" in
  --create)
    "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    # Without 32-bit wine, wineboot complains about syswow64; that is harmless.
    DISPLAY= "$WINE" wineboot -i >/dev/null 2>&1 || true
    # The fonts the program asks for, mapped to free ones of the same shape.
    fonts=("Arial=Liberation Sans" "Tahoma=Noto Sans CJK KR" "Segoe UI=Liberation Sans"
           "Malgun Gothic=Noto Sans CJK KR")
    for pair in "${fonts[@]}"; do
      DISPLAY= "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
        /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1
    done
    "$WINESERVER" -w
    [[ -d "$WINEPREFIX/drive_c/windows" ]] || { echo "wine prefix not created" >&2; exit 1; }
    ;;
  --shutdown)
    "$WINESERVER" -k 2>/dev/null || true
    ;;
  *)
    exec "$WINE" "$@"
    ;;
esac
