# The setup and its uninstaller under wine: an upgrade over a made-up older
# setup that shipped more files, start at sign-in, a downgrade, a copy of the
# program started while the wizard is open and met right before files are
# replaced, the same silently, and the uninstall entry's QuietUninstallString
# run as written, with the program running and without. The settings file
# stays untouched throughout.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine_start_x 96

WIN_LOCAL=$(win_env LOCALAPPDATA)
WIN_APPDATA=$(win_env APPDATA)
INSTALLED_WIN="$WIN_LOCAL\\Programs\\Pimbrel"
INSTALLED=$(win_path "$INSTALLED_WIN")
SHORTCUT="$(win_path "$WIN_APPDATA")/Microsoft/Windows/Start Menu/Programs/Pimbrel.lnk"
CONFIG="$(win_path "$WIN_APPDATA")/Pimbrel/timer_config.json"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pimbrel'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# What an earlier test may have left in the shared prefix.
rm -rf "$INSTALLED"
wine_run reg delete "$UNINSTALL_KEY" /f >/dev/null 2>&1 || true
wine_run reg delete "$RUN_KEY" /v Pimbrel /f >/dev/null 2>&1 || true

# reg_value KEY NAME: the value's data, empty when there is none.
reg_value() {
  wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v k="$2" '$1 == k { $1 = $2 = ""; sub(/^ +/, ""); print }'
}
run_value() { reg_value "$RUN_KEY" Pimbrel; }
# setup SETUP ARGS...: runs it and sets RC to its exit code.
setup() { RC=0; wine_run "$@" || RC=$?; }
# quiet_uninstall: runs the entry's QuietUninstallString as written, the way
# CreateProcess splits it (the prefix's paths hold no spaces); sets RC.
quiet_uninstall() {
  local line args
  line=$(reg_value "$UNINSTALL_KEY" QuietUninstallString)
  [[ "$line" =~ ^\"([^\"]+)\"\ (.*)$ ]] || e2e_fail "QuietUninstallString '$line'"
  read -ra args <<<"${BASH_REMATCH[2]}"
  RC=0
  wine_run "${BASH_REMATCH[1]}" "${args[@]}" || RC=$?
}
# answer_box BOX KEY PID CODE WHAT: presses KEY in the box; the setup PID
# then ends, with CODE.
answer_box() {
  local box_x box_y code=0
  read -r box_x box_y _ _ <<<"$(e2e_geometry "$1")"
  wine_press "$1" $((box_x + 12)) $((box_y + 12)) "$2" "$3" "$5"
  wait "$3" || code=$?
  ((code == $4)) || e2e_fail "$5: exit code $code"
}
# The install folder's files with their sizes and times.
snapshot() { (cd "$INSTALLED" && find . -printf '%p %s %T@\n' | sort); }

mkdir -p "$(dirname "$CONFIG")"
printf '{"minutes": 42}' >"$CONFIG"
SETTINGS=$(cat "$CONFIG")

# A made-up 1.0.0 built from this setup's own script: a placeholder exe, one
# file and one folder that the current version no longer ships.
OLD="$E2E_TMP/old"
mkdir -p "$OLD/imageformats"
echo "made up" >"$OLD/pimbrel.exe"
echo "made up" >"$OLD/Qt6Core.dll"
echo "made up" >"$OLD/old-only.dll"
echo "made up" >"$OLD/imageformats/qjpeg.dll"
cmake -DDIR="$OLD" -DOUT="$E2E_TMP/old.nsh" -P "$INSTALLER_FILES"
makensis -V1 -DAPP_VERSION=1.0.0 -DINST_DIR="$OLD" -DFILES_NSH="$E2E_TMP/old.nsh" \
  -DOUT_FILE="$E2E_TMP/old-setup.exe" "$PIMBREL_NSI" >/dev/null || e2e_fail "the older setup did not build"

# An earlier uninstall leaves its helper copy in %TEMP%: the next setup or
# uninstall run removes it.
HELPER="$(win_path "$(win_env TEMP)")/Pimbrel-uninstall.exe"
leave_helper() { mkdir -p "$(dirname "$HELPER")" && echo "left over" >"$HELPER"; }
leave_helper

# A fresh install without /AUTOSTART=1 writes no Run value.
started=$EPOCHREALTIME
setup "$E2E_TMP/old-setup.exe" /S
((RC == 0)) || e2e_fail "the older setup: exit code $RC"
# Seen once in a 2-core soak, not understood yet: the setup ended with 0 and
# its file was not there. The message says where it went, if anywhere.
[[ -f "$INSTALLED/old-only.dll" ]] ||
  e2e_fail "the older setup installed nothing into $INSTALLED (LOCALAPPDATA $WIN_LOCAL), though it ended with 0" \
    "after $(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s;" \
    "old-only.dll found at: $(find "$WINEPREFIX/drive_c" -name old-only.dll 2>/dev/null | tr '\n' ' ')(end);" \
    "the folder holds: $(ls -A "$INSTALLED" 2>&1 | tr '\n' ' ')"
[[ -z "$(run_value)" ]] || e2e_fail "a Run value without /AUTOSTART=1: $(run_value)"
[[ ! -e "$HELPER" ]] || e2e_fail "the setup left the earlier uninstall's helper in %TEMP%"
echo "mine" >"$INSTALLED/notes.txt"

# The upgrade: the older version's own files that this one does not ship go,
# with their folder; the user's file stays; /AUTOSTART=1 writes the Run value.
setup "$PIMBREL_SETUP" /S /AUTOSTART=1
((RC == 0)) || e2e_fail "upgrade: exit code $RC"
cmp -s "$INSTALLED/pimbrel.exe" "$PIMBREL_EXE" || e2e_fail "the upgrade left the older pimbrel.exe"
[[ ! -e "$INSTALLED/old-only.dll" && ! -e "$INSTALLED/imageformats" ]] ||
  e2e_fail "the older version's files survived the upgrade: $(ls "$INSTALLED")"
[[ "$(cat "$INSTALLED/notes.txt")" == mine ]] || e2e_fail "the upgrade touched the user's file"
[[ "$(reg_value "$UNINSTALL_KEY" DisplayVersion)" == "$PIMBREL_VERSION" ]] || e2e_fail "DisplayVersion after the upgrade"
WANT_RUN="\"$INSTALLED_WIN\\pimbrel.exe\""
[[ "$(run_value)" == "$WANT_RUN" ]] || e2e_fail "Run value '$(run_value)', want '$WANT_RUN'"

# The older setup, not silent, asks before it replaces a newer version; No
# leaves it as it was.
before=$(e2e_windows --onlyvisible --name . | sort)
wine_run "$E2E_TMP/old-setup.exe" >/dev/null 2>&1 &
DOWNGRADE=$!
E2E_PIDS+=($DOWNGRADE)
question() {
  BOX=$(comm -13 <(echo "$before") <(e2e_windows --onlyvisible --name . | sort) | head -n 1)
  [[ -n "$BOX" ]]
}
e2e_wait_for question || e2e_fail "a downgrade did not ask"
answer_box "$BOX" n "$DOWNGRADE" 1 "a downgrade declined"
[[ "$(reg_value "$UNINSTALL_KEY" DisplayVersion)" == "$PIMBREL_VERSION" ]] || e2e_fail "a declined downgrade changed the version"
cmp -s "$INSTALLED/pimbrel.exe" "$PIMBREL_EXE" || e2e_fail "a declined downgrade replaced pimbrel.exe"

# The wizard is opened, then the program starts: right before it replaces
# files, the wizard finds the program and asks; Cancel ends it with 2.
BEFORE=$(snapshot)
windows() { e2e_windows --onlyvisible --name . | sort; }
# new_window BEFORE: sets NEW to a window that was not in BEFORE.
new_window() {
  NEW=$(comm -13 <(echo "$1") <(windows) | head -n 1)
  [[ -n "$NEW" ]]
}
before=$(windows)
wine_run "$PIMBREL_SETUP" >/dev/null 2>&1 &
WIZARD_PID=$!
E2E_PIDS+=($WIZARD_PID)
e2e_wait_for new_window "$before" || e2e_fail "no wizard"
WIZARD=$NEW
wine_run "$INSTALLED/pimbrel.exe" >"$E2E_TMP/app.out" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
E2E_FIND_SECONDS=30 e2e_find_window DIAL "dial of the installed program" --onlyvisible --name '^Pimbrel$'
read -r WZX WZY WZW WZH <<<"$(e2e_geometry "$WIZARD")"
# The page's header alone: a click that moves the focus changes the buttons'
# look, not the page.
HEADER="$WZX $WZY $WZW 50"
header_print() { "$CONVERT" "$SHOT" -crop "${WZW}x50+${WZX}+${WZY}" +repage -format '%#' info:; }
page_left() { e2e_shot "$SHOT" && [[ "$(header_print)" != "$PAGE" ]]; }
# The edge of the page's default button, Next and then Install.
DEFAULT_BLUE="48 150 250"
# next_page: clicks the page's default button, found in the button row. Not
# Return: wine gives a key to the window that was in front when it read the
# key, and under load that can still be the dial, which takes the focus as it
# starts, while the wizard has yet to take the click that brings it to the
# front. A click goes to the window under the pointer; the pointer then
# leaves, so the next page's button shows its plain edge.
next_page() {
  local box x0 y0 x1 y1
  box=$(e2e_color_box "$SHOT" "$WZX" $((WZY + WZH - 50)) "$WZW" 50 $DEFAULT_BLUE 30)
  [[ -n "$box" ]] || e2e_fail "no default button on the wizard's $page page"
  read -r x0 y0 x1 y1 _ <<<"$box"
  xdotool mousemove $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) click 1 mousemove $((WZX + 40)) $((WZY + 20))
}
# Welcome, the folder, the options: the third click installs. A click is not
# lost, so it is not repeated; wine under load may only be slow to take it.
for page in welcome folder options; do
  before=$(windows)
  e2e_settled_shot "$SHOT" $HEADER || e2e_fail "the wizard's $page page did not settle"
  PAGE=$(header_print)
  next_page
  E2E_WAIT_TRIES=100 e2e_wait_for page_left || e2e_fail "the wizard stayed on its $page page"
done
e2e_wait_for new_window "$before" || e2e_fail "the wizard did not ask to quit the running program"
answer_box "$NEW" Escape "$WIZARD_PID" 2 "the wizard cancelled over the running program"
[[ "$(snapshot)" == "$BEFORE" ]] || e2e_fail "the wizard changed files: $(diff <(echo "$BEFORE") <(snapshot))"

# The uninstall entry, as written, with the program running: an error, and
# nothing changed but a helper left over from before, which goes.
leave_helper
quiet_uninstall
((RC == 2)) || e2e_fail "quiet uninstall with the program running: exit code $RC"
[[ ! -e "$HELPER" ]] || e2e_fail "the uninstall left the earlier uninstall's helper in %TEMP%"
# Silent, the setup checks right before it replaces files: the same.
setup "$PIMBREL_SETUP" /S /AUTOSTART=0
((RC == 2)) || e2e_fail "silent install over the running program: exit code $RC"
[[ "$(snapshot)" == "$BEFORE" ]] || e2e_fail "files changed while the program ran: $(diff <(echo "$BEFORE") <(snapshot))"
[[ -n "$(reg_value "$UNINSTALL_KEY" DisplayName)" && "$(run_value)" == "$WANT_RUN" ]] ||
  e2e_fail "the registry changed while the program ran"
[[ -f "$SHORTCUT" ]] || e2e_fail "the shortcut went while the program ran"

wine_run taskkill /f /im pimbrel.exe >/dev/null 2>&1
app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
e2e_wait_for app_ended || e2e_fail "the program did not end"

# A silent downgrade does not ask, and an upgrade again without /AUTOSTART
# keeps the earlier choice.
setup "$E2E_TMP/old-setup.exe" /S
((RC == 0)) || e2e_fail "silent downgrade: exit code $RC"
[[ "$(reg_value "$UNINSTALL_KEY" DisplayVersion)" == 1.0.0 ]] || e2e_fail "the silent downgrade did not install"
setup "$PIMBREL_SETUP" /S
((RC == 0)) || e2e_fail "upgrade again: exit code $RC"
[[ ! -e "$INSTALLED/old-only.dll" ]] || e2e_fail "the second upgrade left old-only.dll"
[[ "$(run_value)" == "$WANT_RUN" ]] || e2e_fail "an upgrade without /AUTOSTART dropped the Run value"

# The uninstall entry, as written: done when it returns, but for its own file,
# which goes a moment later; the user's file and the settings stay.
quiet_uninstall
((RC == 0)) || e2e_fail "quiet uninstall: exit code $RC"
[[ ! -e "$INSTALLED/pimbrel.exe" && ! -e "$SHORTCUT" ]] || e2e_fail "left after the uninstall returned: $(ls "$INSTALLED")"
[[ -z "$(reg_value "$UNINSTALL_KEY" DisplayName)" ]] || e2e_fail "the Apps entry is still there"
[[ -z "$(run_value)" ]] || e2e_fail "the Run value is still there"
# A helper copy in %TEMP% removes it once the uninstall has ended, trying
# for up to 10 s while Windows still holds the file: the wait is longer.
only_user_file() { [[ "$(ls -A "$INSTALLED")" == notes.txt ]]; }
E2E_WAIT_TRIES=200 e2e_wait_for only_user_file ||
  e2e_fail "left in the install folder 20 s after the uninstall returned: $(ls -A "$INSTALLED")"
[[ "$(cat "$CONFIG")" == "$SETTINGS" ]] || e2e_fail "the settings file changed"
rm -rf "$INSTALLED" "$(dirname "$CONFIG")"
echo "windows installer: ok"
