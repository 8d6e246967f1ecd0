# The dial as a screen reader sees it: on a private session bus with the
# accessibility bus of at-spi2-core, the program's tree read over AT-SPI
# names the window, the dial and its buttons, the dial's description follows
# a started countdown to the second for a reader that asks, the help
# window's texts, links and buttons are reachable and named, and the HIDE
# button's action hides the dial. What a reader says of it is the test
# screen_reader.sh, with Orca.
source "$E2E_LIB"
PY=/usr/bin/python3
READER="$(dirname "${BASH_SOURCE[0]}")/atspi_reader.py"
reader() { "$PY" "$READER" "$@"; }

e2e_start_x 96
e2e_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
LAUNCHER=$!
E2E_PIDS+=($LAUNCHER)
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
e2e_wait_for a11y_bus_up || e2e_fail "no accessibility bus"
# The launcher's own bus daemon is ended with it.
for pid in $(pgrep -P "$LAUNCHER" || true); do E2E_PIDS+=("$pid"); done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

mkdir -p "$APPDATA/Pimbrel"
printf '{"minutes": 1, "help_lang": "en"}' >"$CONFIG"
e2e_start_app
e2e_wait_window
tree_is() { reader tree >"$E2E_TMP/tree" 2>&1 && diff -q - "$E2E_TMP/tree" >/dev/null <<<"$1"; }
IDLE_TREE="0 frame | Pimbrel | 
1 dial | Pimbrel | Set to 1 minute. Sound on. Always on top
2 push button | HELP | Shows the help
2 push button | HIDE | Hides the dial
2 status bar | SET 01 MIN | 
3 notification |  | "
e2e_wait_for tree_is "$IDLE_TREE" || e2e_fail "idle tree:
$(cat "$E2E_TMP/tree")"
# The accessibility registry, started on demand by now, ends with the rest.
for pid in $(pgrep -x at-spi2-registr -U "$(id -u)" || true); do
  if grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" < <(tr '\0' '\n' </proc/"$pid"/environ 2>/dev/null); then
    E2E_PIDS+=("$pid")
  fi
done

# Started, the description says so at once, and follows the countdown to
# the second.
e2e_key "$WIN" space
described() { [[ "$(reader describe)" =~ $1 ]]; }
TAIL='\. Sound on\. Always on top$'
e2e_wait_for described "^Running, (1 minute|5[0-9] seconds) left$TAIL" || e2e_fail "running: '$(reader describe)'"
FIRST=$(reader describe)
moved_on() { [[ "$(reader describe)" != "$FIRST" ]] && described "^Running, 5[0-9] seconds left$TAIL"; }
e2e_wait_for moved_on || e2e_fail "description stayed '$FIRST' for 5 s: '$(reader describe)'"
e2e_key "$WIN" space
e2e_wait_for described "^Paused, [0-9]+ seconds left$TAIL" || e2e_fail "paused: '$(reader describe)'"

# HELP's action opens the help window, whose every part a reader reaches.
reader press HELP
help_shown() { reader help >"$E2E_TMP/help" 2>/dev/null; }
e2e_wait_for help_shown || e2e_fail "HELP's action opened no help"
grep -q '^0 [a-z ]* | Pimbrel — Help | ' "$E2E_TMP/help" || e2e_fail "help window unnamed: $(head -n 1 "$E2E_TMP/help")"
for want in '| https://pimbrel.app | ' '| Close | ' '| 한국어 | ' '| Drag the dial | ' '| Move the window | '; do
  grep -qF "$want" "$E2E_TMP/help" || e2e_fail "help lacks '$want':
$(cat "$E2E_TMP/help")"
done
grep -q '^[0-9]* link | https://pimbrel.app | .' "$E2E_TMP/help" || e2e_fail "site address is not a link:
$(cat "$E2E_TMP/help")"
grep -q '^[0-9]* push button | Close | .' "$E2E_TMP/help" || e2e_fail "Close is not a button"
# Every link and button has a name and an action.
if grep -E '^[0-9]+ (link|push button) \| ( \| |[^|]*\| $)' "$E2E_TMP/help"; then
  e2e_fail "a link or button without a name or an action"
fi
(($(grep -c '^[0-9]* link | ' "$E2E_TMP/help") >= 3)) || e2e_fail "too few links:
$(cat "$E2E_TMP/help")"
reader press Close
help_gone() { ! reader help >/dev/null 2>&1; }
e2e_wait_for help_gone || e2e_fail "Close's action left the help open"

# HIDE's action hides the dial, as a click does.
dial_visible || e2e_fail "dial not shown before HIDE"
reader press HIDE
e2e_wait_for dial_hidden || e2e_fail "HIDE's action did not hide the dial"

[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "program wrote output: $(cat "$E2E_TMP/app.out")"
echo "accessibility: ok"
