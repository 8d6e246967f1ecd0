# A real desktop, headless, for the end-to-end tests; source it after lib.sh.
#   desktop_start gnome|kde     GNOME Shell 43 with the AppIndicator extension,
#                               or Plasma 5.27 on KWin, two 1920x1080 monitors
#                               side by side, XWayland; returns once a
#                               StatusNotifierItem host is registered and the
#                               X display answers. Sets DISPLAY and the buses;
#                               on failure, DESKTOP_WHY says which step failed.
#   desktop_shot FILE           the whole screen, the shell's panel included
#   desktop_dclick X Y          a real double click (GNOME Shell only)
#   desktop_click X Y           a real click through KWin (Plasma only)
# The session runs in a process group of its own, ended when the test exits:
# the desktops start helpers (over D-Bus, or KWin's own children) that are
# not children of anything the test started.

DESKTOP_DIR="$E2E_TMP/desktop"
DESKTOP_PGID=

# The compositor first, alone, so that it removes its X display's lock
# files; then whatever is left of the session.
desktop_stop() {
  local pid
  [[ -n "$DESKTOP_PGID" ]] || return 0
  pid=$(cat "$DESKTOP_DIR/desktop.pid" 2>/dev/null || true)
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
    e2e_wait_for eval '! kill -0 "$pid" 2>/dev/null' || true
  fi
  kill -- -"$DESKTOP_PGID" 2>/dev/null || true
  DESKTOP_PGID=
}
trap 'e2e_stopped; desktop_stop; e2e_cleanup' EXIT

# The log of the desktop and its buses, for a failure's message.
desktop_log() { tail -n 30 "$DESKTOP_DIR/log" 2>/dev/null || true; }

# gnome-shell ends at once without a system bus (it asks logind): a private
# one that lets everyone do everything.
_desktop_system_bus_conf() {
  cat <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
EOF
}

# The shell opens its overview at start, where windows are only pictures of
# themselves; this extension closes it, and lets org.gnome.Shell.Eval run,
# for the shell's own virtual input (XTEST does not reach the shell).
_desktop_gnome_settings() {
  local ext="$XDG_DATA_HOME/gnome-shell/extensions/test@pimbrel.test"
  mkdir -p "$ext" "$XDG_CONFIG_HOME/glib-2.0/settings"
  echo '{"uuid": "test@pimbrel.test", "name": "test", "description": "test", "shell-version": ["43"]}' >"$ext/metadata.json"
  cat >"$ext/extension.js" <<'EOF'
const Main = imports.ui.main;
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
            if (Main.layoutManager._startingUp)
                Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
            else
                Main.overview.hide();
        },
        disable() {},
    };
}
EOF
  # Settings from a file, not from dconf: nothing to start, nothing left over.
  cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/shell]
enabled-extensions=['test@pimbrel.test', 'ubuntu-appindicators@ubuntu.com']
EOF
}

# KWin runs its argument in a new session, with DISPLAY and WAYLAND_DISPLAY
# set: it writes them down, then starts plasmashell and what that needs.
_desktop_kde_child() {
  cat >"$DESKTOP_DIR/child" <<'EOF'
#!/bin/bash
printf 'DISPLAY=%s\nXAUTHORITY=%s\nDESKTOP_WAYLAND=%s\n' "$DISPLAY" "${XAUTHORITY:-}" "$WAYLAND_DISPLAY" >"$1/env.tmp"
mv "$1/env.tmp" "$1/env"
kded5 &
/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd &
QT_QPA_PLATFORM=wayland exec plasmashell --no-respawn
EOF
  chmod +x "$DESKTOP_DIR/child"
}

# The session itself, in its own process group: the buses, then the desktop.
_desktop_session() {
  local kind=$1 i
  _desktop_system_bus_conf >"$DESKTOP_DIR/system.conf"
  dbus-daemon --config-file="$DESKTOP_DIR/system.conf" --nofork --print-address=3 3>"$DESKTOP_DIR/system.bus" 2>/dev/null &
  dbus-daemon --session --nofork --print-address=3 3>"$DESKTOP_DIR/session.bus" 2>/dev/null &
  for i in $(seq 100); do
    [[ -s "$DESKTOP_DIR/system.bus" && -s "$DESKTOP_DIR/session.bus" ]] && break
    sleep 0.1
  done
  export DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$DESKTOP_DIR/system.bus")
  export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$DESKTOP_DIR/session.bus")
  if [[ $kind == gnome ]]; then
    # Where there is none yet, mutter makes it under the umask, then refuses
    # it as not writable by all: make it as X servers do.
    [[ -d /tmp/.X11-unix ]] || mkdir -p -m 1777 /tmp/.X11-unix
    _desktop_gnome_settings
    GSETTINGS_BACKEND=keyfile gnome-shell --headless --wayland --wayland-display="pimbrel-$$" \
      --virtual-monitor 1920x1080 --virtual-monitor 1920x1080 >"$DESKTOP_DIR/log" 2>&1 &
    echo $! >"$DESKTOP_DIR/desktop.pid"
    # XWayland listens from the start; its display shows in the log.
    for i in $(seq 300); do
      grep -q 'Using public X11 display' "$DESKTOP_DIR/log" && break
      sleep 0.1
    done
    {
      echo "DISPLAY=:$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$DESKTOP_DIR/log" | head -n 1)"
      echo "XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)"
    } >"$DESKTOP_DIR/env.tmp"
    mv "$DESKTOP_DIR/env.tmp" "$DESKTOP_DIR/env"
  else
    # kwin_wayland's file capabilities fail in a container; a plain copy runs.
    cp /usr/bin/kwin_wayland "$DESKTOP_DIR/kwin_wayland"
    _desktop_kde_child
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$DESKTOP_DIR/kwin_wayland" --virtual --output-count 2 \
      --width 1920 --height 1080 --xwayland --socket "pimbrel-$$" \
      "$DESKTOP_DIR/child $DESKTOP_DIR" >"$DESKTOP_DIR/log" 2>&1 &
    echo $! >"$DESKTOP_DIR/desktop.pid"
  fi
  wait
}

_desktop_host_up() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered \
    2>/dev/null | grep -q true && xdpyinfo >/dev/null 2>&1
}

desktop_start() {
  local kind=$1 i
  DESKTOP_KIND=$kind
  mkdir -p "$DESKTOP_DIR/home"
  export HOME="$DESKTOP_DIR/home" XDG_CONFIG_HOME="$DESKTOP_DIR/home/.config"
  export XDG_DATA_HOME="$DESKTOP_DIR/home/.local/share" XDG_CACHE_HOME="$DESKTOP_DIR/home/.cache"
  export XDG_SESSION_TYPE=wayland
  if [[ $kind == gnome ]]; then
    export XDG_CURRENT_DESKTOP=GNOME
  else
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
  fi
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  setsid bash -c "E2E_TMP='$E2E_TMP'; source '${BASH_SOURCE[0]}'; trap - EXIT; _desktop_session $kind" \
    </dev/null >/dev/null 2>&1 &
  DESKTOP_PGID=$!
  for i in $(seq 300); do
    [[ -s "$DESKTOP_DIR/session.bus" && -s "$DESKTOP_DIR/env" ]] && break
    sleep 0.1
  done
  [[ -s "$DESKTOP_DIR/session.bus" ]] || { DESKTOP_WHY="dbus-daemon --session gave no address in 30 s"; return 1; }
  [[ -s "$DESKTOP_DIR/env" ]] || { DESKTOP_WHY="$kind gave no X display in 30 s"; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$DESKTOP_DIR/session.bus")
  export DBUS_SESSION_BUS_ADDRESS
  set -a
  source "$DESKTOP_DIR/env"
  set +a
  [[ -n "$XAUTHORITY" ]] || unset XAUTHORITY
  for i in $(seq 600); do
    _desktop_host_up && return 0
    sleep 0.1
  done
  DESKTOP_WHY="no StatusNotifierItem host registered, or the X display $DISPLAY did not answer, in 60 s"
  return 1
}

# desktop_dclick X Y: a double click of the first button, through GNOME
# Shell's virtual pointer.
desktop_dclick() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
    const C = imports.gi.Clutter, now = () => imports.gi.GLib.get_monotonic_time();
    const p = C.get_default_backend().get_default_seat().create_virtual_device(C.InputDeviceType.POINTER_DEVICE);
    p.notify_absolute_motion(now(), $1, $2);
    for (let i = 0; i < 2; i++) {
      p.notify_button(now(), C.BUTTON_PRIMARY, C.ButtonState.PRESSED);
      p.notify_button(now(), C.BUTTON_PRIMARY, C.ButtonState.RELEASED);
    }" | grep -q '^(true,'
}

# desktop_click X Y: a click of the first button through KWin's fake input,
# which KWin takes as the user's own; its helper is built on first use.
desktop_click() {
  local helper="$DESKTOP_DIR/fake_input" protocol=/usr/share/plasma-wayland-protocols/fake-input.xml
  if [[ ! -x "$helper" ]]; then
    wayland-scanner client-header "$protocol" "$DESKTOP_DIR/fake-input-client.h" &&
      wayland-scanner private-code "$protocol" "$DESKTOP_DIR/fake-input-protocol.c" &&
      gcc -O1 -Wall -I"$DESKTOP_DIR" -o "$helper" "$E2E_DIR/fake_input.c" "$DESKTOP_DIR/fake-input-protocol.c" \
        -lwayland-client || return 1
  fi
  WAYLAND_DISPLAY="$DESKTOP_WAYLAND" "$helper" "$1" "$2"
}

desktop_shot() {
  if [[ $DESKTOP_KIND == gnome ]]; then
    # The shell takes screenshots for the owner of org.gnome.Screenshot.
    /usr/bin/python3 -c '
import sys, dbus
bus = dbus.SessionBus()
bus.request_name("org.gnome.Screenshot")
shell = bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")
ok, _ = shell.Screenshot(False, False, sys.argv[1], dbus_interface="org.gnome.Shell.Screenshot")
sys.exit(0 if ok else 1)' "$(readlink -f "$1")"
  else
    /usr/bin/python3 -c '
import os, sys, subprocess, threading, dbus
kwin = dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
r, w = os.pipe()
out = []
reader = threading.Thread(target=lambda: out.append(os.fdopen(r, "rb").read()))
reader.start()
res = kwin.CaptureWorkspace({"native-resolution": True}, dbus.types.UnixFd(w), dbus_interface="org.kde.KWin.ScreenShot2")
os.close(w)
reader.join()
width, height, stride = int(res["width"]), int(res["height"]), int(res["stride"])
rows = b"".join(out[0][y * stride:y * stride + width * 4] for y in range(height))
subprocess.run(["/usr/bin/convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-",
                "-alpha", "off", sys.argv[1]], input=rows, check=True)' "$1"
  fi
}
