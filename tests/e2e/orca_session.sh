# A real screen reader for an end-to-end test: Orca on the test's session
# bus and accessibility bus, under openbox, speaking through
# speech-dispatcher into a file instead of a sound card. Source it after
# lib.sh, then:
#   orca_start              start everything, Orca last; sets SPOKEN
#   orca_mark               remember how much Orca has said so far
#   orca_said_since_mark    what it said after the mark, one utterance a line
#   orca_says PATTERN       wait until an utterance after the mark matches the
#                           extended regular expression PATTERN
#   orca_transcript         all it said, one utterance a line
#   orca_quote CMD...       what CMD prints, quoted for a failure's message
# speech-dispatcher runs its module process as a child: both are ended by
# PID, and Orca before the dispatcher, which Orca would otherwise start anew.

ORCA_DIR="$E2E_TMP/orca"
SPOKEN="$ORCA_DIR/spoken.txt"

# orca_bus_up: the accessibility bus answers on the session bus.
orca_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# orca_children PID: adds the children of PID to the processes ended at exit.
orca_children() {
  local pid
  for pid in $(pgrep -P "$1" || true); do E2E_PIDS+=("$pid"); done
}

orca_speech_config() {
  mkdir -p "$ORCA_DIR/speechd/modules"
  : >"$SPOKEN"
  # The module replaces $DATA with the text, its quotes escaped for the
  # shell, and runs the line with sh.
  cat >"$ORCA_DIR/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$SPOKEN"
GenericStripPunctChars ""
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ko" "ko" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ko" "MALE1" "ko"
CONF
  cat >"$ORCA_DIR/speechd/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
AudioOutputMethod "pulse"
DefaultLanguage "en"
CONF
}

orca_start() {
  mkdir -p "$ORCA_DIR" "$XDG_RUNTIME_DIR/pulse"
  e2e_session_bus
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  local launcher=$!
  E2E_PIDS+=($launcher)
  e2e_wait_for orca_bus_up || e2e_fail "no accessibility bus"
  orca_children "$launcher"
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  openbox --sm-disable >"$ORCA_DIR/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm \
    -L module-null-sink -L "module-native-protocol-unix socket=$XDG_RUNTIME_DIR/pulse/native" >"$ORCA_DIR/pulse.log" 2>&1 &
  E2E_PIDS+=($!)
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  # speech-dispatcher opens its audio output once, at start.
  pulse_up() { pactl info >/dev/null 2>&1; }
  e2e_wait_for pulse_up || e2e_fail "no sound server: $(cat "$ORCA_DIR/pulse.log")"
  orca_speech_config
  mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
  local socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
  speech-dispatcher -C "$ORCA_DIR/speechd" -S "$socket" -s -t 0 >"$ORCA_DIR/speechd.log" 2>&1 &
  ORCA_SPEECHD=$!
  e2e_wait_for test -S "$socket" || e2e_fail "speech-dispatcher did not start: $(cat "$ORCA_DIR/speechd.log")"
  # Its module process, then the dispatcher, end after Orca at exit.
  orca_children "$ORCA_SPEECHD"
  mkdir -p "$ORCA_DIR/prefs"
  # Orca turns itself away when pgrep finds another process of this user
  # named orca, on any display: another test run's reader, a soak's beside
  # make test. This one is alone on its own display and bus: that question
  # finds nothing, any other goes to pgrep.
  mkdir -p "$ORCA_DIR/bin"
  printf '#!/bin/sh\n[ "$1 $3 $4" = "-u -x orca" ] && exit 1\nexec /usr/bin/pgrep "$@"\n' >"$ORCA_DIR/bin/pgrep"
  chmod +x "$ORCA_DIR/bin/pgrep"
  PATH="$ORCA_DIR/bin:$PATH" orca -u "$ORCA_DIR/prefs" --debug-file="$ORCA_DIR/orca-debug.log" \
    >"$ORCA_DIR/orca.out" 2>&1 &
  ORCA_PID=$!
  E2E_PIDS=("$ORCA_PID" "${E2E_PIDS[@]}" "$ORCA_SPEECHD")
  # Orca greets the user once it listens.
  orca_mark
  E2E_WAIT_TRIES=150 orca_says 'Screen reader on' || e2e_fail "Orca did not start: $(tail -n 5 "$ORCA_DIR/orca.out")"
}

orca_stop() {
  kill "$ORCA_PID" 2>/dev/null || true
  wait "$ORCA_PID" 2>/dev/null || true
  local module
  module=$(pgrep -P "$ORCA_SPEECHD" || true)
  kill "$ORCA_SPEECHD" $module 2>/dev/null || true
  wait "$ORCA_SPEECHD" 2>/dev/null || true
}

ORCA_MARK=0
orca_mark() { ORCA_MARK=$(wc -l <"$SPOKEN"); }
orca_said_since_mark() { tail -n +"$((ORCA_MARK + 1))" "$SPOKEN"; }
orca_transcript() { cat "$SPOKEN"; }
orca_said_() { orca_said_since_mark | grep -Eq -- "$1"; }
orca_says() { e2e_wait_for orca_said_ "$1"; }
orca_quote() {
  local said
  said=$("$@")
  if [[ -z "$said" ]]; then echo "  (nothing)"; else sed 's/^/  | /' <<<"$said"; fi
}
