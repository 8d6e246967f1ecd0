# The Debian package unpacked into an empty root: the program runs from
# there, its help window finds the QR images among the installed data, every
# window carries the program's icon, and the menu entry's icon is installed
# in each size.
source "$E2E_LIB"

DEBS=("$PIMBREL_DEB_DIR"/pimbrel_*.deb)
((${#DEBS[@]} == 1)) && [[ -f "${DEBS[0]}" ]] || e2e_fail "want one package in $PIMBREL_DEB_DIR, found: ${DEBS[*]}"
ROOT="$E2E_TMP/root"
dpkg -x "${DEBS[0]}" "$ROOT"
PIMBREL_BIN="$ROOT/usr/bin/pimbrel"
SHARE="$ROOT/usr/share"

# The menu entry's icon, by the name it gives, in every size a desktop asks for.
ICON=$(sed -n 's/^Icon=//p' "$SHARE/applications/pimbrel.desktop")
[[ "$ICON" == pimbrel ]] || e2e_fail "menu entry names icon '$ICON'"
for size in 16 24 32 48 64 128 256; do
  png="$SHARE/icons/hicolor/${size}x$size/apps/$ICON.png"
  [[ "$(/usr/bin/identify -format '%wx%h' "$png" 2>/dev/null)" == "${size}x$size" ]] || e2e_fail "no ${size}px icon at $png"
done
[[ -s "$SHARE/icons/hicolor/scalable/apps/$ICON.svg" ]] || e2e_fail "no scalable icon"

# The help window's footer points here for Qt's licence.
for needle in "The Qt Company" "LGPL-3" /usr/share/common-licenses/LGPL-3; do
  grep -qF "$needle" "$SHARE/doc/pimbrel/copyright" || e2e_fail "the package's copyright file lacks '$needle'"
done

# window_icon WIN: passes when the window's _NET_WM_ICON, at its largest
# size, is the timer: ticks lit red from twelve o'clock to six and beyond,
# grey where gone out before twelve, and the red arc of time left inside them.
window_icon() {
  xprop -id "$1" -len 100000000 -notype 32c _NET_WM_ICON | python3 -c '
import math, sys
text = sys.stdin.read()
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
icons, i = [], 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    if len(values) >= i + 2 + w * h:
        icons.append((w, h, values[i + 2:i + 2 + w * h]))
    i += 2 + w * h
if not icons:
    sys.exit("no icon")
w, h, px = max(icons)
def rgb(x, y):
    v = px[y * w + x]
    return (v >> 16) & 255, (v >> 8) & 255, v & 255
def near(c, want, tol=40):
    return all(abs(a - b) <= tol for a, b in zip(c, want))
RED, OUT = (216, 31, 38), (138, 138, 138)
c = w // 2
def at(radius, hour):  # a point `radius` out of 81 from the centre, at that hour
    a = math.radians(hour * 30 - 90)
    return round(c + w * radius / 162 * math.cos(a)), round(c + w * radius / 162 * math.sin(a))
for radius, hour, want in ((73.8, 0, RED), (73.8, 3, RED), (73.8, 6, RED), (73.8, 10.4, OUT),
                           (50, 4.5, RED), (50, 10.5, (20, 20, 20))):
    x, y = at(radius, hour)
    if not near(rgb(x, y), want):
        sys.exit(f"{w}x{h} icon at {hour} o'"'"'clock, {radius} out: {rgb(x, y)}, want {want}")
' || e2e_fail "window $1 lacks the program's icon"
}

e2e_start_x 96
mkdir -p "$APPDATA/Pimbrel"
printf '{"help_lang": "en"}' >"$CONFIG"
e2e_start_app
e2e_wait_window
window_icon "$WIN"
[[ "$(xprop -id "$WIN" WM_CLASS)" == 'WM_CLASS(STRING) = "pimbrel", "Pimbrel"' ]] ||
  e2e_fail "dial window's class: $(xprop -id "$WIN" WM_CLASS)"

# The help window's codes come from the installed data folder.
help_window() { e2e_windows --onlyvisible --name '^Pimbrel — Help$' | head -n 1; }
help_open() { [[ -n "$(help_window)" ]]; }
e2e_key "$WIN" h
e2e_wait_for help_open || e2e_fail "no help window"
HELP=$(help_window)
window_icon "$HELP"
read -r HX HY HW HH <<<"$(e2e_geometry "$HELP")"
qr_in_help() { e2e_qr_read "$1" "$HX" "$HY" "$HW" "$HH"; }
e2e_settled_shot "$E2E_TMP/shot.png" "$HX" "$HY" "$HW" "$HH" qr_in_help || e2e_fail "QR codes read '$QR_GOT'"
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "the program wrote: $(cat "$E2E_TMP/app.out")"
echo "package: ok"
