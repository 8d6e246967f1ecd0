# The silent setup over an installed older version while another program
# holds one of its files (hold_file): it ends with its own exit code and
# changes nothing, every installed file as it was, content and time, and
# nothing left beside them; once a write fails after files have moved, the
# older version comes back as it was; with the hold released, it upgrades.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine_start_x 96

INSTALLED_WIN="$(win_env LOCALAPPDATA)\\Programs\\Pimbrel"
INSTALLED=$(win_path "$INSTALLED_WIN")
TEMP_DIR=$(win_path "$(win_env TEMP)")
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pimbrel'
EXIT_FILE_IN_USE=3
EXIT_INSTALL_FAILED=4
rm -rf "$INSTALLED"
wine_run reg delete "$UNINSTALL_KEY" /f >/dev/null 2>&1 || true

# setup ARGS...: runs the setup and sets RC to its exit code.
setup() { RC=0; wine_run "$@" || RC=$?; }
# Every file and folder of the install folder, each file with its time and
# content, and what %TEMP% holds.
snapshot() {
  (cd "$INSTALLED" && find . -type d -printf '%p/\n' -o -type f -printf '%p %T@ ' -exec md5sum {} \; | sort)
  ls -A "$TEMP_DIR"
}
# hold PATH: the holder holds the installed file PATH until release.
hold() {
  coproc HOLDER { wine_run "$HOLD_FILE" "$INSTALLED_WIN\\${1//\//\\}" 2>&1; }
  E2E_PIDS+=("$HOLDER_PID")
  local line=""
  read -r -t 30 line <&"${HOLDER[0]}" || true
  [[ "$line" == held* ]] || e2e_fail "the holder did not hold $1: '$line'"
}
release() {
  local pid=$HOLDER_PID in=${HOLDER[1]}
  exec {in}>&-
  wait "$pid" || e2e_fail "the holder ended with $?"
}

# A made-up 1.0.0 from this setup's own script: placeholders where this
# version ships its files, and one file it no longer ships.
OLD="$E2E_TMP/old"
mkdir -p "$OLD/styles"
for file in pimbrel.exe Qt6Core.dll styles/qwindowsvistastyle.dll old-only.dll; do
  echo "made up $file" >"$OLD/$file"
done
cmake -DDIR="$OLD" -DOUT="$E2E_TMP/old.nsh" -P "$INSTALLER_FILES"
makensis -V1 -DAPP_VERSION=1.0.0 -DINST_DIR="$OLD" -DFILES_NSH="$E2E_TMP/old.nsh" \
  -DOUT_FILE="$E2E_TMP/old-setup.exe" "$PIMBREL_NSI" >/dev/null || e2e_fail "the older setup did not build"
setup "$E2E_TMP/old-setup.exe" /S
((RC == 0)) || e2e_fail "the older setup: exit code $RC"
BEFORE=$(snapshot)

# A file this version replaces, and one it would remove.
for held in styles/qwindowsvistastyle.dll old-only.dll; do
  hold "$held"
  setup "$PIMBREL_SETUP" /S
  release
  ((RC == EXIT_FILE_IN_USE)) || e2e_fail "$held held: exit code $RC, want $EXIT_FILE_IN_USE"
  [[ "$(snapshot)" == "$BEFORE" ]] || e2e_fail "$held held: $(diff <(echo "$BEFORE") <(snapshot))"
done

# A file where this version puts a folder: the setup fails once it has
# replaced the files before it, and puts the older ones back.
echo "in the way" >"$INSTALLED/platforms"
WITH_OBSTACLE=$(snapshot)
setup "$PIMBREL_SETUP" /S
((RC == EXIT_INSTALL_FAILED)) || e2e_fail "a failed write: exit code $RC, want $EXIT_INSTALL_FAILED"
[[ "$(snapshot)" == "$WITH_OBSTACLE" ]] || e2e_fail "a failed write: $(diff <(echo "$WITH_OBSTACLE") <(snapshot))"
[[ "$(wine_run reg query "$UNINSTALL_KEY" /v DisplayVersion 2>/dev/null | tr -d '\r')" == *1.0.0* ]] ||
  e2e_fail "a failed write changed the Apps entry"
rm "$INSTALLED/platforms"

# Nothing held: the upgrade, with nothing of the older version left.
setup "$PIMBREL_SETUP" /S
((RC == 0)) || e2e_fail "the upgrade: exit code $RC"
cmp -s "$INSTALLED/pimbrel.exe" "$PIMBREL_EXE" || e2e_fail "the upgrade left the older pimbrel.exe"
want=$( (cd "$(dirname "$PIMBREL_EXE")" && find . -type f | sort) && echo ./Uninstall.exe && echo ./installed-files.txt)
got=$(cd "$INSTALLED" && find . -type f | sort)
[[ "$got" == "$(sort <<<"$want")" ]] || e2e_fail "after the upgrade: $(diff <(sort <<<"$want") <(echo "$got"))"
wine_run "$INSTALLED/Uninstall.exe" /S "_?=$INSTALLED_WIN" || e2e_fail "the uninstaller: exit code $?"
rm -rf "$INSTALLED"
echo "windows installer, held file: ok"
