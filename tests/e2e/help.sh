# H on the dial opens help beside it; the window shows Korean and English
# in a Korean-capable font, its QR codes scan from the screen at every DPI
# tested, the language button switches in place, and Escape closes only the
# help. With E2E_SAVE_DIR set, crops of the window are kept there.
source "$E2E_LIB"

SW=1920
SH=1080

dial_visible() { [[ -n "$(e2e_windows --onlyvisible --name '^Pimbrel$')" ]]; }

# Sets HELP, HX HY HW HH once the help window shows.
wait_help() {
  e2e_wait_for help_open || e2e_fail "$1: no help window"
  HELP=$(help_window)
  read -r HX HY HW HH <<<"$(e2e_geometry "$HELP")"
  # It takes the keyboard focus once mapped.
  e2e_wait_for help_focused || e2e_fail "$1: help window not focused"
}

help_focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$HELP" ]]; }

# Where the help window belongs beside the dial at DX DY of side DS.
expected_place() {
  local dpi=$1 gap chrome reserve x y
  gap=$((12 * dpi / 96)) chrome=$((46 * dpi / 96)) reserve=$((56 * dpi / 96))
  x=$((DX + DS + gap))
  ((x + HW > SW)) && x=$((DX - HW - gap))
  y=$((DY + DS / 2 - HH / 2))
  ((x > SW - HW)) && x=$((SW - HW))
  ((x < 0)) && x=0
  ((y > SH - reserve - HH)) && y=$((SH - reserve - HH))
  ((y < chrome)) && y=$chrome
  echo "$x $y"
}

# shot_help SHOT WHAT: the screen once the help window has painted and its
# QR codes scan; the window's crop is left in QR_CROP.
qr_read() { e2e_qr_read "$1" "$HX" "$HY" "$HW" "$HH"; }
shot_help() {
  QR_GOT="(the window never settled)"
  e2e_settled_shot "$1" "$HX" "$HY" "$HW" "$HH" qr_read || e2e_fail "$2: QR codes read '$QR_GOT'"
}

# A font file the program has open covers Korean: nothing is left to boxes.
check_korean_font() {
  local f
  while read -r f; do
    fc-list ':lang=ko' file | grep -qF "$f" && return 0
  done < <(awk '$6 ~ /\.(ttf|ttc|otf)$/ {print $6}' "/proc/$APP_PID/maps" | sort -u)
  e2e_fail "$1: no Korean-capable font loaded"
}

# A stand-in for the web browser that notes each address it is asked to open.
OPENED="$E2E_TMP/opened"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$OPENED" >"$E2E_TMP/browser"
chmod +x "$E2E_TMP/browser"
export BROWSER="$E2E_TMP/browser"
QUENDLE="https://play.google.com/store/search?q=Quendle&c=apps"
BRISOMI="https://play.google.com/store/search?q=Brisomi&c=apps"

# Sets BX BY BW BH to the box around the pixels of COLOUR in the part of the
# window's crop from X0, W wide, in screen coordinates.
find_colour() {
  local colour=$1 x0=$2 w=$3 box
  box=$("$CONVERT" "$QR_CROP" -crop "${w}x${HH}+${x0}+0" +repage \
    -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%@' info:)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "no $colour in the window"
  BW=${BASH_REMATCH[1]} BH=${BASH_REMATCH[2]}
  BX=$((HX + x0 + BASH_REMATCH[3])) BY=$((HY + BASH_REMATCH[4]))
}

# Clicks at X Y and expects the stand-in browser to get URL.
click_opens() {
  : >"$OPENED"
  xdotool mousemove "$1" "$2" click 1
  e2e_wait_for grep -qxF "$3" "$OPENED" || e2e_fail "$4: click at $1 $2 opened '$(cat "$OPENED")', want $3"
  opened_once() { [[ $(wc -l <"$OPENED") == 1 ]]; }
  e2e_holds 0.3 opened_once || e2e_fail "$4: opened more than once"
}

# The left store button, the right QR code and the site link open their
# addresses.
check_links() {
  local dpi=$1
  find_colour '#2b6a4b' 0 $((HW / 2))
  click_opens $((BX + BW / 2)) $((BY + BH / 2)) "$QUENDLE" "$dpi dpi, Quendle store button"
  find_colour '#2b6a4b' $((HW / 2)) $((HW - HW / 2))
  click_opens $((BX + BW / 2)) $((BY - 6 * dpi / 96 - 20)) "$BRISOMI" "$dpi dpi, Brisomi QR code"
  find_colour '#6fa8ff' 0 $((HW / 2))
  click_opens $((BX + BW / 2)) $((BY + BH / 2)) "https://pimbrel.app" "$dpi dpi, site link"
  xdotool mousemove 0 0
}

save_crop() {
  [[ -n "${E2E_SAVE_DIR:-}" ]] || return 0
  "$CONVERT" "$1" -crop "${HW}x${HH}+${HX}+${HY}" +repage "$E2E_SAVE_DIR/$2"
}

# H on the dial until CHECK holds. The toolkit sends keys to the window it
# believes focused, which may lag behind the X focus for a moment; a key
# that reaches the help window instead does nothing, so trying again is safe.
press_h() { e2e_key "$WIN" h || true; }
h_on_dial() { e2e_act_until press_h "$@"; }

# Escape pressed in the help window; it is gone before the key comes up,
# and the release reaches the dial. Through XTEST both ways, so the server
# holds no key afterwards, and with the key repeat off meanwhile: a repeat
# would press Escape on the dial.
escape_help() {
  xset r off
  e2e_focus "$HELP" || e2e_fail "help did not take the focus"
  xdotool keydown Escape
  e2e_wait_for help_closed || { xdotool keyup Escape; e2e_fail "Escape left help open"; }
  e2e_focus "$WIN" || { xdotool keyup Escape; e2e_fail "the dial did not take the focus"; }
  xdotool keyup Escape
  xset r on
  e2e_no_key_held
}

run_at() {
  local dpi=$1 shot="$E2E_TMP/shot.png" name
  e2e_start_x "$dpi"
  mkdir -p "$APPDATA/Pimbrel"
  printf '{"help_lang": "ko"}' >"$CONFIG"
  e2e_start_app
  e2e_wait_window
  read -r DX DY DS _ <<<"$(e2e_geometry)"

  e2e_key "$WIN" h
  wait_help "$dpi dpi"
  name=$(xdotool getwindowname "$HELP")
  [[ "$name" == "Pimbrel — 도움말" ]] || e2e_fail "$dpi dpi: title '$name'"
  [[ "$HX $HY" == "$(expected_place "$dpi")" ]] ||
    e2e_fail "$dpi dpi: help at $HX $HY (${HW}x$HH), want $(expected_place "$dpi") beside dial $DX $DY $DS"
  shot_help "$shot" "$dpi dpi, Korean"
  check_korean_font "$dpi dpi"
  check_links "$dpi"
  save_crop "$shot" "help-ko-$dpi.png"

  # H typed into the help window does nothing.
  e2e_key "$HELP" h
  e2e_holds 0.5 help_open || e2e_fail "$dpi dpi: H closed the help window"

  # The language button, at the top right, switches in place and is saved.
  local inset_x=$((18 * dpi / 96)) inset_y=$((14 * dpi / 96)) x0=$HX y0=$HY
  xdotool mousemove $((HX + HW - inset_x - 8)) $((HY + inset_y + 8)) click 1
  e2e_wait_for grep -q '"help_lang": "en"' "$CONFIG" || e2e_fail "$dpi dpi: switch not saved"
  english_title() { [[ -n "$(e2e_windows --onlyvisible --name '^Pimbrel — Help$')" ]]; }
  e2e_wait_for english_title ||
    e2e_fail "$dpi dpi: title not switched"
  wait_help "$dpi dpi, English"
  # Laid out anew in English: wait until that has settled.
  help_at() { read -r HX HY HW HH <<<"$(e2e_geometry "$HELP")" && [[ "$HX $HY" == "$x0 $y0" ]]; }
  e2e_wait_for help_at || e2e_fail "$dpi dpi: moved by the switch to $HX $HY"
  xdotool mousemove 0 0
  shot_help "$shot" "$dpi dpi, English"
  save_crop "$shot" "help-en-$dpi.png"

  # Escape in the help window closes it and leaves the dial.
  escape_help
  e2e_wait_for help_closed || e2e_fail "$dpi dpi: Escape left help open"
  dial_visible || e2e_fail "$dpi dpi: Escape in help hid the dial"

  # H on the dial toggles help: open, then closed again.
  h_on_dial help_open || e2e_fail "$dpi dpi: H on the dial did not open help"
  wait_help "$dpi dpi, second H"
  [[ "$(xdotool getwindowname "$HELP")" == "Pimbrel — Help" ]] || e2e_fail "$dpi dpi: reopened in the wrong language"
  h_on_dial help_closed || e2e_fail "$dpi dpi: H on the dial did not close help"
  e2e_no_key_held
  dial_visible || e2e_fail "$dpi dpi: dial gone"
  [[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "$dpi dpi: the program wrote: $(cat "$E2E_TMP/app.out")"
  echo "help at $dpi dpi: ok (window ${HW}x$HH)"
  e2e_stop_app
}

run_at 96
run_at 120

# A dial near the top left: help to its right, kept below the title-bar room.
e2e_start_x 96
printf '{"x": 100, "y": 20, "help_lang": "en"}' >"$CONFIG"
e2e_start_app
e2e_wait_window
read -r DX DY DS _ <<<"$(e2e_geometry)"
e2e_key "$WIN" h
wait_help "top left"
[[ "$HX $HY" == "$((DX + DS + 12)) 46" ]] || e2e_fail "top left: help at $HX $HY"
echo "help: ok"
