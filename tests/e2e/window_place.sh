# The dial opens at its default place and size for the screen's DPI, uses a
# saved position that is on screen and ignores one that is not.
source "$E2E_LIB"

check_default() {
  local dpi=$1 want=$2
  e2e_start_x "$dpi"
  e2e_start_app
  e2e_wait_window
  local got
  got=$(e2e_geometry)
  [[ "$got" == "$want" ]] || e2e_fail "at $dpi dpi: got '$got', want '$want'"
  e2e_stop_app
}

# x = 1920 - size - int(40 * scale), y = 1080 - size - int(120 * scale)
check_default 96 "1715 795 165 165"
check_default 120 "1664 724 206 206"
check_default 240 "1407 367 413 413"

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"
printf '{"x": 100.7, "y": 200}' >"$CONFIG"
e2e_start_app
e2e_wait_window
[[ "$(e2e_geometry)" == "100 200 165 165" ]] || e2e_fail "saved place: $(e2e_geometry)"
e2e_stop_app

printf '{"x": -105, "y": 200}' >"$CONFIG"
e2e_start_app
e2e_wait_window
[[ "$(e2e_geometry)" == "1715 795 165 165" ]] || e2e_fail "off-screen place used: $(e2e_geometry)"
echo "window_place: ok"
