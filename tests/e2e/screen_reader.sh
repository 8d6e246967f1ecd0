# What a blind user hears: Orca itself (Debian's orca, speaking through
# speech-dispatcher into a file) on the dial and the help window. Each step
# waits for the words it should bring and fails quoting what Orca said.
# At the end the whole session's speech is printed, one utterance a line.
source "$E2E_LIB"
source "$E2E_DIR/orca_session.sh"

e2e_start_x 96
orca_start
mkdir -p "$APPDATA/Pimbrel"
printf '{"minutes": 1, "help_lang": "en", "muted": false, "topmost": true}' >"$CONFIG"
e2e_start_app
e2e_wait_window

# orca_step WHAT PATTERN KEY...: after the keys, typed into $TO (the dial
# by default), Orca says PATTERN.
orca_step() {
  local what=$1 pattern=$2
  shift 2
  orca_mark
  e2e_key "${TO:-$WIN}" "$@"
  orca_says "$pattern" || e2e_fail "$what: Orca did not say /$pattern/ but:
$(orca_quote orca_said_since_mark)"
}

# The first focus may come a while after the window shows, on a busy machine.
E2E_WAIT_TRIES=150 orca_says 'Set to 1 minute' || e2e_fail "at start: Orca did not say the set time but:
$(orca_quote orca_transcript)"
grep -q '^Pimbrel dial' "$SPOKEN" || e2e_fail "at start, no 'Pimbrel dial':
$(orca_quote orca_transcript)"

orca_step "Up" '^Set to 2 minutes' Up
orca_step "two digits" '^Set to 1 minute' 0 1
orca_step "Backspace" '^Set to 0 minutes' BackSpace
orca_step "a digit" '^Set to 1 minute' 1
orca_step "M" '^Sound off' m
orca_step "T" '^Not always on top' t
orca_step "T again" '^Always on top' t
orca_step "[" '^95 percent opaque' bracketleft

STARTED=$SECONDS
orca_step "Space" '^Running, (1 minute|59 seconds) left' space
# Said once, and the countdown's seconds are not read out unasked.
running_once() { (($(orca_said_since_mark | grep -c 'Running') == 1)); }
e2e_holds 2 running_once || e2e_fail "after Space Orca said:
$(orca_quote orca_said_since_mark)"

# Where am I: the time left to the second, the sound and the stacking.
# To the second: no more than had gone by when it was asked, no less than
# had gone by when it was said, each with a second for SECONDS' steps.
asked=$((SECONDS - STARTED))
orca_step "where am I" '^Pimbrel dial Running, [0-9]+ seconds left' KP_Enter
said=$((SECONDS - STARTED))
heard=$(orca_said_since_mark | grep -Eo 'Running, [0-9]+ seconds left' | head -n 1 | grep -Eo '[0-9]+')
((heard >= 60 - said - 1 && heard <= 60 - asked + 1)) || e2e_fail "where am I said $heard s left, \
$((60 - said)) to $((60 - asked)) expected:
$(orca_quote orca_said_since_mark)"
orca_says 'Sound off' && orca_says 'Always on top' || e2e_fail "where am I without the sound or the stacking:
$(orca_quote orca_said_since_mark)"

orca_step "Space to pause" '^Paused, [0-9]+ seconds left' space
# A step between: Orca takes a second KP_Enter soon after the first, with
# Insert or without, as a double press.
orca_step "the title command" '^Pimbrel$' Insert+KP_Enter
orca_step "Space to go on" '^Running, [0-9]+ seconds left' space

# Help opens on its first control; each app's store button names the app
# and the store, with no arrow read out.
orca_step "H" '^한국어 push button' h
e2e_wait_for help_open || e2e_fail "H opened no help"
TO=$(help_window) orca_step "Tab" '^Quendle, Google Play link' Tab
if grep -Eiq 'play button|▶' "$SPOKEN"; then
  e2e_fail "a drawn arrow was read out:
$(orca_quote orca_transcript)"
fi

# The alarm, muted, is still heard.
orca_mark
E2E_WAIT_TRIES=$(((70 - (SECONDS - STARTED)) * 10)) orca_says '^Time is up' || e2e_fail "the alarm: Orca said:
$(orca_quote orca_said_since_mark)"

if grep -q 'bad content sent to speak' "$ORCA_DIR/orca-debug.log"; then
  e2e_fail "Orca dropped speech: $(grep -m 3 'bad content sent to speak' "$ORCA_DIR/orca-debug.log")"
fi
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "program wrote output: $(cat "$E2E_TMP/app.out")"
echo "Orca said:"
orca_quote orca_transcript
orca_stop
echo "screen reader: ok"
