# The deployed pimbrel.exe under wine on a 1920x1080 screen at 96 DPI: the
# dial's place, size, round shape and idle face; Space starts it; a wheel
# notch writes the settings file under %APPDATA%; a second copy shows the
# "already running" box and exits 0; 종료 in the tray menu quits and saves
# the position. Then the installer, silently, and the uninstaller.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine_start_x 96
e2e_spawn trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
  --transparent false 2>/dev/null

WIN_APPDATA=$(win_env APPDATA)
CONFIG="$(win_path "$WIN_APPDATA")/Pimbrel/timer_config.json"
[[ "$CONFIG" == "$WINEPREFIX"/drive_c/* ]] || e2e_fail "APPDATA outside the prefix: $CONFIG"
rm -rf "$(dirname "$CONFIG")"

start_exe() { wine_run "$PIMBREL_EXE" >"$E2E_TMP/$1.out" 2>&1 & }
# The dial window, once its first focus has passed in wine.
wait_dial() {
  E2E_FIND_SECONDS=30 e2e_find_window WIN "dial window" --onlyvisible --name '^Pimbrel$'
  wine_dial_settled "$WIN"
}
start_exe first
APP_PID=$!
E2E_PIDS+=($APP_PID)
wait_dial
e2e_dial_place
[[ "$WX $WY $WW $WH" == "1715 795 165 165" ]] || e2e_fail "dial at $WX $WY ${WW}x$WH"

# A mapped window may not have shown its first paint yet, on a loaded machine.
check_face() { e2e_wait_for e2e_face_shown "$1" "$WX" "$WY" "$WW" || e2e_fail "$FACE_DIFF"; }

# The idle face, round: the desktop shows at the corners.
check_face 1.0

xdotool mousemove "$CX" "$CY"
IDLE=$(e2e_seconds_print)
idle() { [[ "$(e2e_seconds_print)" == "$IDLE" ]]; }
e2e_holds 1.2 idle || e2e_fail "the idle readout changed"

# A plain click only reminds of Ctrl.
xdotool click 1
e2e_holds 1.2 idle || e2e_fail "a plain click started the countdown"

# Space starts the countdown: the seconds leave 00 and keep changing.
wine_key "$WIN" "$CX" "$CY" space
changed_from() { [[ "$(e2e_seconds_print)" != "$1" ]]; }
e2e_wait_for changed_from "$IDLE" || e2e_fail "Space did not start the countdown"
RUNNING=$(e2e_seconds_print)
e2e_wait_for changed_from "$RUNNING" || e2e_fail "the readout does not count"

# One wheel notch up: 6 minutes, written at once with Windows line ends.
WANT_FILE=$'{\r\n  "minutes": 6,\r\n  "x": null,\r\n  "y": null,\r\n  "muted": false,\r\n  "topmost": true,\r\n  "opacity": 1.0,\r\n  "help_lang": null\r\n}'
xdotool click 4
file_is() { [[ -f "$CONFIG" && "$(cat "$CONFIG"; echo .)" == "$1." ]]; }
e2e_wait_for file_is "$WANT_FILE" || e2e_fail "settings file after a wheel notch: $(od -c "$CONFIG" 2>&1 | head)"
[[ ! -e "$CONFIG.tmp" ]] || e2e_fail "temporary file left beside the settings"

# A second copy: the "already running" box, exit code 0 once it is closed,
# and the first copy goes on where it was. The second copy runs with the
# diagnostic log on, which goes to pimbrel.log beside the settings; the
# first, with it off, wrote none.
LOG="$(dirname "$CONFIG")/pimbrel.log"
[[ ! -e "$LOG" ]] || e2e_fail "a log with the log off: $(cat "$LOG")"
visible() { e2e_windows --onlyvisible --name "$1" | sort; }
# Wine keeps QT_ variables from Linux out of Windows programs: the variable
# is set as a Windows user sets it, in a Command Prompt.
LOG_ON="$E2E_TMP/log_on.bat"
printf '@set QT_LOGGING_RULES=pimbrel.*=true\r\n@"%s"\r\n' "$(wine_run winepath -w "$PIMBREL_EXE" | tr -d '\r')" >"$LOG_ON"
PIMBREL_EXE="$LOG_ON" wine_second_copy "$E2E_TMP/second.out"
[[ "$(e2e_geometry "$BOX")" != *" 165 165" ]] || e2e_fail "a second dial opened"
wine_answer_box
WANT_LOG="pimbrel\.platform another copy holds the single-instance mutex"
grep -qE "^[0-9-]{10} [0-9:.]{12} $WANT_LOG" "$LOG" 2>/dev/null || e2e_fail "the log lacks '$WANT_LOG': $(cat "$LOG" 2>&1)"
OTHER=$(tr -d '\r' <"$E2E_TMP/second.out" | grep -vE '^[0-9-]{10} [0-9:.]{12} pimbrel\.' || true)
[[ -z "$OTHER" ]] || e2e_fail "second copy printed: $OTHER"
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "first copy died"
[[ "$(e2e_geometry)" == "1715 795 165 165" ]] || e2e_fail "first copy moved: $(e2e_geometry)"
file_is "$WANT_FILE" || e2e_fail "settings file changed: $(od -c "$CONFIG" | head)"

# 종료, the last of the tray menu's eight items, quits with exit code 0 and
# saves the dial's position.
e2e_wait_ring 1700 0 220 40 || e2e_fail "no tray icon in trayer"
BEFORE=$(visible .)
menu_window() {
  MENU=$(comm -13 <(echo "$BEFORE") <(visible .) | head -n 1)
  [[ -n "$MENU" ]]
}
# Wine's tray may show the icon a moment before it takes clicks on it, and
# on a loaded machine a focus change left over from the second copy may
# close the menu as it opens: then it is opened again.
menu_stays() { menu_window && e2e_holds 0.3 menu_window; }
for _ in 1 2 3; do
  xdotool mousemove "$RING_X" "$RING_Y" click 3
  e2e_wait_for menu_window && menu_stays && break
done
menu_stays || e2e_fail "right click on the tray icon opened no menu, or it closed at once"
# Up from no highlighted item lands on the last one. The pointer stays on
# the icon, one of wine's windows: over the menu it would highlight an item.
wine_focus "$MENU" || e2e_fail "the tray menu took no keys; wine says $WINE_FOCUS"
xdotool key Up sleep 0.2 key Return
e2e_app_ended 종료
WANT_SAVED=${WANT_FILE/'"x": null'/'"x": 1715'}
WANT_SAVED=${WANT_SAVED/'"y": null'/'"y": 795'}
file_is "$WANT_SAVED" || e2e_fail "position not saved: $(od -c "$CONFIG" | head)"
[[ ! -s "$E2E_TMP/first.out" ]] || e2e_fail "program printed: $(cat "$E2E_TMP/first.out")"

# The installer, silent, into this prefix: the program under
# %LOCALAPPDATA%\Programs, its Start-menu shortcut and its "Apps" entry.
WIN_LOCAL=$(win_env LOCALAPPDATA)
INSTALLED_WIN="$WIN_LOCAL\\Programs\\Pimbrel"
INSTALLED=$(win_path "$INSTALLED_WIN")
SHORTCUT="$(win_path "$WIN_APPDATA")/Microsoft/Windows/Start Menu/Programs/Pimbrel.lnk"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pimbrel'
wine_run "$PIMBREL_SETUP" /S || e2e_fail "silent install: exit code $?"
[[ -f "$INSTALLED/pimbrel.exe" && -f "$INSTALLED/THIRD-PARTY-NOTICES.txt" ]] || e2e_fail "nothing installed in $INSTALLED"
TARGET=$(python3 "$SHORTCUT_TARGET" "$SHORTCUT") || e2e_fail "no Start-menu shortcut at $SHORTCUT"
[[ "${TARGET,,}" == "${INSTALLED_WIN,,}\\pimbrel.exe" ]] || e2e_fail "shortcut points at $TARGET"
# The entry is read once, whole: each wine start is a chance for a busy
# machine to fail it, and a failed read must say so, not pass for a value
# that is missing. No entry at all is a result, not a failure.
read_entry() {
  local status=0
  ENTRY=$(wine_run reg query "$UNINSTALL_KEY" 2>&1 | tr -d '\r') || status=$?
  ((status == 0)) || [[ "$ENTRY" == *"Unable to find"* ]] ||
    e2e_fail "reg query $UNINSTALL_KEY failed ($status): $ENTRY"
}
entry() { awk -v k="$1" '$1 == k { $1 = $2 = ""; sub(/^ +/, ""); print }' <<<"$ENTRY"; }
read_entry
[[ "$(entry DisplayVersion)" == "$PIMBREL_VERSION" ]] || e2e_fail "DisplayVersion '$(entry DisplayVersion)'"
[[ "$(entry QuietUninstallString)" == "\"$INSTALLED_WIN\\Uninstall.exe\" /S _?=$INSTALLED_WIN" ]] || e2e_fail "QuietUninstallString '$(entry QuietUninstallString)'"
for name in DisplayName Publisher DisplayIcon UninstallString EstimatedSize; do
  [[ -n "$(entry $name)" ]] || e2e_fail "the Apps entry has no $name"
done

# The installed program shows its idle dial and saves a wheel notch.
rm -rf "$(dirname "$CONFIG")"
PIMBREL_EXE="$INSTALLED/pimbrel.exe" start_exe installed
APP_PID=$!
E2E_PIDS+=($APP_PID)
wait_dial
e2e_dial_place
check_face 1.0
xdotool mousemove "$CX" "$CY" click 4
e2e_wait_for file_is "$WANT_FILE" || e2e_fail "installed program's wheel notch: $(od -c "$CONFIG" | head)"
# While it runs, a silent install stops with an error and changes nothing.
RC=0
wine_run "$PIMBREL_SETUP" /S || RC=$?
((RC != 0)) || e2e_fail "silent install over a running copy succeeded"
wine_run taskkill /f /im pimbrel.exe >/dev/null 2>&1
e2e_wait_for app_gone || e2e_fail "the installed program did not end"

# The silent uninstall removes the program, the shortcut and the entry, and
# keeps the settings. Its uninstaller finishes from a copy of itself: wait.
wine_run "$INSTALLED/Uninstall.exe" /S || e2e_fail "silent uninstall: exit code $?"
uninstalled() { [[ ! -e "$INSTALLED" && ! -e "$SHORTCUT" ]]; }
for _ in $(seq 300); do uninstalled && break; sleep 0.1; done
uninstalled || e2e_fail "left after uninstall: $(ls -A "$INSTALLED" 2>&1) $(ls "$SHORTCUT" 2>&1)"
read_entry
[[ -z "$(entry DisplayName)" ]] || e2e_fail "the Apps entry is still there"
file_is "$WANT_FILE" || e2e_fail "uninstall touched the settings"

# At 120 DPI (125 %), set the Windows way, the dial grows to 206 px at its
# default place for that scale.
rm -rf "$(dirname "$CONFIG")"
wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
wine_run --shutdown
start_exe scaled
APP_PID=$!
E2E_PIDS+=($APP_PID)
wait_dial
e2e_dial_place
[[ "$WX $WY $WW $WH" == "1664 724 206 206" ]] || e2e_fail "at 120 DPI the dial is at $WX $WY ${WW}x$WH"
check_face 1.25
kill "$APP_PID"
# The prefix is shared with the tests that follow.
wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
echo "windows e2e: ok"
