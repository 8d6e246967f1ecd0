# The program reads no command line, Qt's own options included: started with
# `-platform offscreen -reverse` it still shows its dial on the X display,
# and its help window is laid out exactly as without them.
source "$E2E_LIB"


# help_crop OUT: opens help with H and saves what the window shows to OUT,
# once two shots in a row agree.
help_crop() {
  e2e_key "$WIN" h
  e2e_wait_for help_open || e2e_fail "$1: no help window"
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT <<<"$(e2e_geometry "$(help_window)")"
  e2e_settled_shot "$SHOT" "$X" "$Y" "$WIDTH" "$HEIGHT" || e2e_fail "$1: help window never settled"
  "$CONVERT" "$SHOT" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

e2e_start_x 96
e2e_start_app
e2e_wait_window
help_crop "$E2E_TMP/plain.png"
e2e_stop_app

"$PIMBREL_BIN" -platform offscreen -reverse >"$E2E_TMP/app.out" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
e2e_wait_window
read -r _ _ W H <<<"$(e2e_geometry)"
[[ "$W $H" == "165 165" ]] || e2e_fail "dial window is ${W}x$H"
help_crop "$E2E_TMP/options.png"
DIFF=$("$CONVERT" "$E2E_TMP/plain.png" "$E2E_TMP/options.png" -compose difference -composite \
  -format '%[fx:maxima.r+maxima.g+maxima.b]' info:) || e2e_fail "help windows differ in size"
[[ "$DIFF" == "0" ]] || e2e_fail "-reverse changed the help window"
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "program wrote output: $(cat "$E2E_TMP/app.out")"
echo "no_options: ok"
