# Signing with the maintainer's certificate, tried with a throw-away CA and
# code-signing certificate: pimbrel.exe as the build signs it, then a setup
# built from that folder by makensis, which signs the uninstaller it writes
# and itself. All three check out against the CA, the uninstaller as the
# setup installed it under wine. Without a certificate nothing is signed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine_start_x 96
verify() { osslsigncode verify -CAfile "$CA" -in "$1" 2>&1; }
signed() { verify "$1" | grep -q '^Signature verification: ok'; }

# The build as it is made without a certificate: nothing signed.
! signed "$PIMBREL_EXE" || e2e_fail "pimbrel.exe is signed without a certificate"

# The CA, and a code-signing certificate it issued, in a PKCS#12 file.
KEYS="$E2E_TMP/keys"
mkdir -p "$KEYS"
CA="$KEYS/ca.pem"
step() { "$@" >"$E2E_TMP/openssl.log" 2>&1 || e2e_fail "$* failed: $(cat "$E2E_TMP/openssl.log")"; }
step openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Pimbrel Test CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
  -keyout "$KEYS/ca.key" -out "$CA"
step openssl req -newkey rsa:2048 -nodes -subj "/CN=Pimbrel Test Signer" -keyout "$KEYS/sign.key" -out "$KEYS/sign.csr"
printf 'keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$KEYS/ext"
step openssl x509 -req -in "$KEYS/sign.csr" -CA "$CA" -CAkey "$KEYS/ca.key" -CAcreateserial -days 2 \
  -extfile "$KEYS/ext" -out "$KEYS/sign.pem"
step openssl pkcs12 -export -inkey "$KEYS/sign.key" -in "$KEYS/sign.pem" -certfile "$CA" \
  -passout pass:secret -out "$KEYS/sign.p12"
export PIMBREL_SIGN_PKCS12="$KEYS/sign.p12" PIMBREL_SIGN_PASSWORD=secret

# The deployed folder, its exe signed as the build signs it.
FOLDER="$E2E_TMP/Pimbrel"
cp -r "$(dirname "$PIMBREL_EXE")" "$FOLDER"
"$SIGN" "$FOLDER/pimbrel.exe" || e2e_fail "signing pimbrel.exe failed"
signed "$FOLDER/pimbrel.exe" || e2e_fail "pimbrel.exe: $(verify "$FOLDER/pimbrel.exe")"

# The setup from that folder, its uninstaller and itself signed as makensis
# writes them.
cmake -DDIR="$FOLDER" -DOUT="$E2E_TMP/files.nsh" -P "$INSTALLER_FILES"
SETUP="$E2E_TMP/setup.exe"
makensis -V1 -DINST_DIR="$FOLDER" -DFILES_NSH="$E2E_TMP/files.nsh" -DOUT_FILE="$SETUP" "$PIMBREL_NSI" \
  >"$E2E_TMP/makensis.log" 2>&1 || e2e_fail "the signed setup did not build: $(cat "$E2E_TMP/makensis.log")"
signed "$SETUP" || e2e_fail "the setup: $(verify "$SETUP")"

# Installed, silently, into the prefix: the uninstaller the setup wrote.
INSTALLED=$(win_path "$(win_env LOCALAPPDATA)\\Programs\\Pimbrel")
rm -rf "$INSTALLED"
wine_run "$SETUP" /S || e2e_fail "the signed setup: exit code $?"
signed "$INSTALLED/Uninstall.exe" || e2e_fail "the installed uninstaller: $(verify "$INSTALLED/Uninstall.exe")"
signed "$INSTALLED/pimbrel.exe" || e2e_fail "the installed pimbrel.exe: $(verify "$INSTALLED/pimbrel.exe")"
wine_run "$INSTALLED/Uninstall.exe" /S "_?=$(wine_run winepath -w "$INSTALLED" | tr -d '\r')" ||
  e2e_fail "the signed uninstaller: exit code $?"
rm -rf "$INSTALLED"
echo "windows signing: ok"
