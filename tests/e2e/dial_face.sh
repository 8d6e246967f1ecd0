# What a user sees of an idle 5-minute dial: only the round face (the desktop
# shows at the window's corners), tick 0 lit red on the dark disc, and a
# readout that lights exactly the segments of 0500. At 96 and 120 dpi.
source "$E2E_LIB"

SHOT="$E2E_TMP/dial.png"

# sample_points SCALE SIZE: "name x y colour" for each pixel to check, in
# window coordinates, from the dial's measurements at that scale.
sample_points() {
  awk -v scale="$1" -v size="$2" '
    function seg(name, px, py, lit) {
      px += (top + h - py) * slant
      printf "%s %d %d %s\n", name, int(px), int(py), lit ? "#f2f2f2" : "#242424"
    }
    BEGIN {
      s = scale * 0.65; slant = 0.08
      cx = size / 2; cy = size / 2
      disc = 103 * s; inner = disc + 5 * s; tick_end = inner + 11 * s; outer = tick_end + 4 * s
      edge = (1.5 * s > 1 ? 1.5 * s : 1)
      printf "corner %d %d #336699\n", 0, 0
      printf "corner %d %d #336699\n", size - 1, 0
      printf "corner %d %d #336699\n", 0, size - 1
      printf "corner %d %d #336699\n", size - 1, size - 1
      printf "tick0 %d %d #d81f26\n", int(cx), int(cy - (inner + tick_end) / 2)
      # The rim between the ticks'"'"' outer ends and the outline.
      printf "rim %d %d #141414\n", int(cx), int(cy - (tick_end + outer - edge / 2) / 2)
      w = 30 * s; h = 50 * s; t = 7.5 * s; bar = w - 2 * s
      top = cy - 6 * s - h / 2
      x = cx - (4 * w + 2 * 6 * s + 2 * 8 * s + 12 * s) / 2
      split("abcdef acdfg abcdef abcdef", lit, " ")
      for (k = 1; k <= 4; k++) {
        on = lit[k]
        seg(k "a", x + bar / 2, top + t / 2, index(on, "a"))
        seg(k "b", x + bar - t / 2, top + h / 4, index(on, "b"))
        seg(k "c", x + bar - t / 2, top + 3 * h / 4, index(on, "c"))
        seg(k "d", x + bar / 2, top + h - t / 2, index(on, "d"))
        seg(k "e", x + t / 2, top + 3 * h / 4, index(on, "e"))
        seg(k "f", x + t / 2, top + h / 4, index(on, "f"))
        seg(k "g", x + bar / 2, top + h / 2, index(on, "g"))
        x += w + (k == 2 ? 8 * s + 12 * s + 8 * s : 6 * s)
      }
    }'
}

check_face() {
  local dpi=$1 want_size=$2 scale=$3
  e2e_start_x "$dpi"
  e2e_start_app
  e2e_wait_window
  local wx wy ww wh
  read -r wx wy ww wh <<<"$(e2e_geometry)"
  [[ "$ww $wh" == "$want_size $want_size" ]] || e2e_fail "at $dpi dpi the dial is ${ww}x$wh"
  sleep 0.5
  e2e_shot "$SHOT"
  local name x y want got checked=0
  while read -r name x y want; do
    got=$(e2e_pixel "$SHOT" $((wx + x)) $((wy + y)))
    [[ "$got" == "$want" ]] || e2e_fail "at $dpi dpi, $name at ($x, $y): $got, want $want"
    checked=$((checked + 1))
  done < <(sample_points "$scale" "$ww")
  [[ $checked -eq 34 ]] || e2e_fail "checked $checked pixels"
  kill "$APP_PID"
}

check_face 96 165 1.0
check_face 120 206 1.25
echo "dial_face: ok"
