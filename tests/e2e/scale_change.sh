# The DPI changed while the program runs, from 96 to 144 and back, as
# GNOME's settings daemon changes it (XSETTINGS Xft/DPI: `scale_change.sh
# xsettings`) or as Plasma does (Xft.dpi in the X resources alone:
# `scale_change.sh resources`, which then also publishes the same DPI in
# XSETTINGS, as a desktop that sets both does). At each DPI the dial and the
# open help window take the sizes, the pictures and the help's place of a
# fresh start there; the dial keeps its centre, and comes back to where it
# was; each change rescales once.
source "$E2E_LIB"
SOURCE=${1:-xsettings}
[[ $SOURCE == xsettings || $SOURCE == resources ]] || e2e_fail "usage: scale_change.sh [xsettings|resources]"
export QT_LOGGING_RULES="pimbrel.screen.info=true"

PLACE_X=800
PLACE_Y=300

# settle W: waits until window W shows the same pixels twice; sets SHAPE to
# "X Y W H" and leaves its picture in $E2E_TMP/W.png.
settle() {
  local shot="$E2E_TMP/screen.png"
  read -r SX SY SW SH <<<"$(e2e_geometry "$1")"
  e2e_settled_shot "$shot" "$SX" "$SY" "$SW" "$SH" || e2e_fail "window $1 never settled"
  "$CONVERT" "$shot" -crop "${SW}x${SH}+${SX}+${SY}" +repage "$E2E_TMP/$2.png"
  SHAPE="$SX $SY $SW $SH"
}

# open_help: H on the dial, then the help settled; sets HELP.
open_help() {
  e2e_act_until press_h help_open || e2e_fail "H opened no help window"
  HELP=$(help_window)
}
press_h() { e2e_key "$WIN" h || true; }

# start_at DPI X Y: a fresh display at DPI, the dial saved at (X, Y).
start_at() {
  e2e_start_x "$1"
  if [[ $SOURCE == xsettings ]]; then e2e_xsettings "$1"; fi
  mkdir -p "$APPDATA/Pimbrel"
  printf '{"minutes": 5, "x": %d, "y": %d}' "$2" "$3" >"$CONFIG"
  e2e_start_app
  e2e_wait_window
  xdotool mousemove 0 0
}

rescales() { grep -c "the dial goes from scale" "$E2E_TMP/app.out" || true; }
rescales_are() { [[ "$(rescales)" == "$1" ]]; }

# change_to DPI SIZE: publishes DPI and waits for the dial to become SIZE
# wide, after one rescale more.
change_to() {
  local before
  before=$(rescales)
  if [[ $SOURCE == xsettings ]]; then
    e2e_xsettings "$1"
  else
    echo "Xft.dpi: $1" | xrdb -merge
  fi
  dial_is() { [[ "$(e2e_geometry | cut -d' ' -f3)" == "$1" ]]; }
  e2e_wait_for dial_is "$2" || e2e_fail "at $1 dpi from $SOURCE the dial is not $2 px: $(e2e_geometry)"
  if [[ $SOURCE == resources ]]; then
    # The same DPI in XSETTINGS too: the dial is there already.
    e2e_xsettings "$1"
    e2e_holds 1 rescales_are $((before + 1)) ||
      e2e_fail "at $1 dpi the dial rescaled $(($(rescales) - before)) times, not once"
  fi
  rescales_are $((before + 1)) || e2e_fail "at $1 dpi the dial rescaled $(($(rescales) - before)) times, not once"
}

# same PICTURE_A PICTURE_B WHAT: the two pictures differ in no pixel.
same() {
  local ae
  ae=$("$(dirname "$CONVERT")/compare" -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 || true)
  [[ "$ae" == 0 ]] || e2e_fail "$3: $ae pixels differ from a fresh start's"
}

# One run: start at 96 with the help open, then 144, then 96 again.
start_at 96 "$PLACE_X" "$PLACE_Y"
open_help
settle "$WIN" dial96
DIAL96=$SHAPE
change_to 144 248
settle "$WIN" dial144
DIAL144=$SHAPE
settle "$HELP" help144
HELP144=$SHAPE
change_to 96 165
settle "$WIN" dial96back
[[ "$SHAPE" == "$DIAL96" ]] || e2e_fail "back at 96 dpi the dial is at $SHAPE, was $DIAL96"
settle "$HELP" help96
HELP96=$SHAPE
e2e_stop_app

# The centre at 144 dpi: a 248 px dial about the 165 px one's, within the
# half pixel an even side cannot avoid.
read -r x96 y96 w96 _ <<<"$DIAL96"
read -r x144 y144 w144 _ <<<"$DIAL144"
for axis in "$x96 $x144" "$y96 $y144"; do
  read -r a b <<<"$axis"
  d=$((2 * b + w144 - 2 * a - w96))
  ((d >= -1 && d <= 1)) || e2e_fail "the dial's centre moved: $DIAL96 at 96 dpi, $DIAL144 at 144"
done

# Fresh starts where the rescaled dial was, at each DPI.
for dpi in 144 96; do
  if ((dpi == 144)); then read -r fx fy _ <<<"$DIAL144"; else read -r fx fy _ <<<"$DIAL96"; fi
  start_at "$dpi" "$fx" "$fy"
  open_help
  settle "$WIN" fresh_dial
  if ((dpi == 144)); then want_dial=$DIAL144 want_help=$HELP144 dial=dial144 help=help144
  else want_dial=$DIAL96 want_help=$HELP96 dial=dial96back help=help96; fi
  [[ "$SHAPE" == "$want_dial" ]] || e2e_fail "at $dpi dpi a fresh dial is $SHAPE, the rescaled one $want_dial"
  same "$dial" fresh_dial "the dial at $dpi dpi"
  settle "$HELP" fresh_help
  [[ "$SHAPE" == "$want_help" ]] || e2e_fail "at $dpi dpi a fresh help window is $SHAPE, the rescaled one $want_help"
  same "$help" fresh_help "the help window at $dpi dpi"
  e2e_stop_app
done
echo "scale_change: ok"
