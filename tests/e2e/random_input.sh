# Half a minute of random clicks, drags, wheel turns and keys, in any order,
# must neither crash the program nor leave its settings file invalid.
source "$E2E_LIB"

RANDOM=${E2E_SEED:-20261217}
e2e_start_x 96
e2e_start_app
e2e_wait_window
read -r WX WY WW WH <<<"$(e2e_geometry)"

KEYS=(space r m t bracketleft bracketright Up Down Left Right BackSpace 0 1 2 3 4 5 6 7 8 9 h)
MODS=("" ctrl shift ctrl+shift)

settings_valid() {
  [[ ! -e "$CONFIG" ]] && return 0
  jq -e 'keys_unsorted == ["minutes","x","y","muted","topmost","opacity","help_lang"]' "$CONFIG" >/dev/null
}

random_event() {
  local x=$((WX + RANDOM % WW)) y=$((WY + RANDOM % WH)) mod=${MODS[RANDOM % 4]}
  # Keep off HIDE: a hidden dial would take no more input.
  if ((y - WY > 110 && y - WY < 130 && x - WX > 82)); then y=$((y - 30)); fi
  local down=() up=()
  [[ -n "$mod" ]] && down=(keydown "$mod") && up=(keyup "$mod")
  case $((RANDOM % 6)) in
    0) xdotool mousemove "$x" "$y" "${down[@]}" click 1 "${up[@]}" ;;
    1) xdotool mousemove "$x" "$y" "${down[@]}" click 3 "${up[@]}" ;;
    2) xdotool mousemove "$x" "$y" "${down[@]}" click --repeat 2 --delay 40 1 "${up[@]}" ;;
    3) xdotool mousemove "$x" "$y" "${down[@]}" click $((4 + RANDOM % 2)) "${up[@]}" ;;
    4) xdotool mousemove "$x" "$y" mousedown 1 mousemove_relative -- $((RANDOM % 21 - 10)) $((RANDOM % 21 - 10)) mouseup 1 ;;
    5) e2e_key "$WIN" "${mod:+$mod+}${KEYS[RANDOM % ${#KEYS[@]}]}" || true ;;
  esac
}

end=$((SECONDS + 30))
events=0
while ((SECONDS < end)); do
  random_event
  events=$((events + 1))
  if ((events % 25 == 0)); then
    kill -0 "$APP_PID" 2>/dev/null || e2e_fail "crashed after $events events"
    settings_valid || e2e_fail "invalid settings after $events events: $(cat "$CONFIG")"
    # Drags may have moved the dial; follow it.
    read -r WX WY WW WH <<<"$(e2e_geometry)"
  fi
done
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "crashed"
settings_valid || e2e_fail "invalid settings: $(cat "$CONFIG")"
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "printed: $(cat "$E2E_TMP/app.out")"
echo "random_input: ok after $events events"
