# The program starts on any settings file, broken or odd, with the values a
# reader of that file would expect.
source "$E2E_LIB"

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"

# file contents | expected window "X Y W H"
cases=(
  $'\xef\xbb\xbf{"x": 100, "y": 100}|100 100 165 165'
  '{"minutes": 5, "x": 10|1715 795 165 165'
  '[1, 2, 3]|1715 795 165 165'
  '{"minutes": 1e400}|1715 795 165 165'
  '{"minutes": null, "x": "100", "y": 100}|1715 795 165 165'
  '{"minutes": "abc", "opacity": "x", "muted": [], "topmost": {}, "help_lang": 7}|1715 795 165 165'
  '{"x": 100, "y": null}|1715 795 165 165'
  '{"x": -104, "y": 1019}|-104 1019 165 165'
  '{"x": 1e300, "y": -1e300}|1715 795 165 165'
  '{"minutes": "'"$(printf '9%.0s' {1..400})"'", "x": -104, "y": 1019}|-104 1019 165 165'
  '{"minutes": "-'"$(printf '9%.0s' {1..330})"'"}|1715 795 165 165'
  '{"minutes": 25, "muted": true, "opacity": 0.8, "x": 1e400, "y": 100}|1715 795 165 165'
  $'\xff\xfe{}|1715 795 165 165'
  '|1715 795 165 165'
)
for c in "${cases[@]}"; do
  printf '%s' "${c%|*}" >"$CONFIG"
  e2e_start_app
  e2e_wait_window
  got=$(e2e_geometry)
  [[ "$got" == "${c##*|}" ]] || e2e_fail "file '${c%|*}': window at '$got'"
  kill -0 "$APP_PID" || e2e_fail "crashed on '${c%|*}'"
  e2e_stop_app
  [[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "printed: $(cat "$E2E_TMP/app.out")"
done
echo "odd_settings: ok"
