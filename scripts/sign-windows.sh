#!/usr/bin/env bash
# Signs a Windows binary in place with the maintainer's code-signing
# certificate, when there is one; without one it does nothing and succeeds.
# Run by the Windows build for pimbrel.exe, and by makensis for the
# uninstaller it writes and for the setup itself.
#   PIMBREL_SIGN_PKCS12     the certificate and its key, a PKCS#12 file
#   PIMBREL_SIGN_PASSWORD   that file's password
#   PIMBREL_SIGN_TIMESTAMP  a timestamp server's URL (optional)
# Usage: sign-windows.sh FILE
set -euo pipefail

file=${1:?usage: sign-windows.sh FILE}
[[ -n "${PIMBREL_SIGN_PKCS12:-}" ]] || exit 0
[[ -r "$PIMBREL_SIGN_PKCS12" ]] || { echo "sign-windows.sh: cannot read $PIMBREL_SIGN_PKCS12" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign-windows.sh: osslsigncode is not installed" >&2; exit 1; }

timestamp=()
[[ -z "${PIMBREL_SIGN_TIMESTAMP:-}" ]] || timestamp=(-ts "$PIMBREL_SIGN_TIMESTAMP")
signed="$file.signed"
rm -f "$signed"
# The password through a file of its own, not the command line.
pass_file=$(mktemp)
trap 'rm -f "$pass_file" "$signed"' EXIT
printf '%s' "${PIMBREL_SIGN_PASSWORD:-}" >"$pass_file"
out=$(osslsigncode sign -pkcs12 "$PIMBREL_SIGN_PKCS12" -readpass "$pass_file" -h sha256 \
  -n Pimbrel -i https://pimbrel.app "${timestamp[@]}" -in "$file" -out "$signed" 2>&1) ||
  { echo "sign-windows.sh: osslsigncode failed on $file: $out" >&2; exit 1; }
mv "$signed" "$file"
