# The tray icon as a StatusNotifierItem: on a private session bus with a
# watcher and a host, the item registers under the program's name, its
# pixmaps are the red arc at each tray size, its tooltip follows the
# countdown, each Activate toggles the dial once and so does a double click
# (two Activates within the double-click interval), and its menu lists the
# commands in order, with marks right whether or not the host asks first,
# and quits.
source "$E2E_LIB"
PY=/usr/bin/python3
SNI="$(dirname "${BASH_SOURCE[0]}")/sni_host.py"
sni() { "$PY" "$SNI" "$@"; }

e2e_start_x 96
e2e_session_bus
e2e_spawn "$PY" "$SNI" serve >"$E2E_TMP/host" 2>&1
host_up() { grep -q '^ready' "$E2E_TMP/host"; }
e2e_wait_for host_up || e2e_fail "host did not start: $(cat "$E2E_TMP/host")"

mkdir -p "$APPDATA/Pimbrel"
printf '{"minutes": 1}' >"$CONFIG"
e2e_start_app
e2e_wait_window
registered() { sni item >/dev/null 2>&1; }
e2e_wait_for registered || e2e_fail "no item registered: $(sni item 2>&1)"
for prop in Title Id; do
  [[ "$(sni prop $prop)" == Pimbrel ]] || e2e_fail "$prop is '$(sni prop $prop)'"
done

tooltip_is() { [[ "$(sni prop ToolTip)" == "$1" ]]; }
e2e_wait_for tooltip_is "Pimbrel — 01:00 남음 (대기)" || e2e_fail "idle tooltip '$(sni prop ToolTip)'"
# A full ring at 12, 3, 6 and 9 o'clock.
[[ "$(sni red -90 0 90 180)" == "1 1 1 1" ]] || e2e_fail "ring not full: $(sni red -90 0 90 180)"
[[ "$(sni sizes)" == "16 20 22 24 32 40 48 64" ]] || e2e_fail "pixmap sizes: $(sni sizes)"

# Each activation toggles the dial once, whatever comes after it.
for want in dial_hidden dial_visible dial_hidden dial_visible; do
  sni activate
  e2e_wait_for "$want" || e2e_fail "Activate: not $want"
  e2e_holds 0.5 "$want" || e2e_fail "after one Activate, not $want for long"
done
# The host reports each click of a double click as an Activate: one toggle.
for want in dial_hidden dial_visible; do
  sni activate 2
  e2e_wait_for "$want" || e2e_fail "a double click: not $want"
  e2e_holds 0.5 "$want" || e2e_fail "a double click toggled the dial twice"
done

# The menu as a host shows it, marks included.
sni menu >"$E2E_TMP/menu"
diff -u - "$E2E_TMP/menu" <<'MENU' || e2e_fail "menu differs"
0 item - 보이기 / 숨기기
0 item - 시작 / 일시정지
0 item - 리셋
0 separator - 
0 checkmark 0 소리 끄기
0 checkmark 1 항상 위
0 submenu - 투명도
1 radio 1 100%
1 radio 0 90%
1 radio 0 80%
1 radio 0 70%
1 radio 0 60%
1 radio 0 50%
1 radio 0 40%
1 radio 0 30%
0 separator - 
0 item - 도움말
0 item - 종료
MENU

# The marks follow the program's state, however it was changed, also for a
# host that shows the menu without asking first.
sni click "70%"
e2e_key "$WIN" m
saved() { grep -q '"muted": true' "$CONFIG" && grep -q '"opacity": 0.7' "$CONFIG"; }
e2e_wait_for saved || e2e_fail "mute and 70% not saved: $(cat "$CONFIG")"
for look in glance menu; do
  sni $look | sed -n '5p;8p;11p' >"$E2E_TMP/marks"
  diff -u - "$E2E_TMP/marks" <<'MARKS' || e2e_fail "marks do not follow ($look)"
0 checkmark 1 소리 끄기
1 radio 0 100%
1 radio 1 70%
MARKS
done

# Started from the menu, the countdown shows in the tooltip second by second,
# and the arc loses its part just before 12 o'clock.
sni click "시작 / 일시정지"
seconds_left() { sni prop ToolTip | sed -n 's/^Pimbrel — \([0-9]*\)초 남음 (동작중)$/\1/p'; }
below() { local s; s=$(seconds_left); [[ -n "$s" ]] && ((s <= $1)); }
e2e_wait_for below 59 || e2e_fail "running tooltip '$(sni prop ToolTip)'"
FIRST=$(seconds_left)
e2e_wait_for below $((FIRST - 2)) || e2e_fail "tooltip stuck at '$(sni prop ToolTip)'"
[[ "$(sni red -96 -84 0 90 180)" == "0 1 1 1 1" ]] || e2e_fail "arc after 2 s: $(sni red -96 -84 0 90 180)"

sni click "종료"
e2e_app_ended 종료
[[ ! -s "$E2E_TMP/app.out" ]] || e2e_fail "program wrote output: $(cat "$E2E_TMP/app.out")"
echo "tray_sni: ok"
