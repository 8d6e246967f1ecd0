"""What KWin itself holds of an X window, asked through a KWin script that
reports back over the session bus:

  kwin_window.py ID    prints "skipTaskbar=B skipSwitcher=B skipPager=B
                       active=B onAllDesktops=B onCurrentDesktop=B" for the
                       X window ID (decimal or 0x hex); fails if KWin does
                       not manage it
"""
import os
import sys
import tempfile

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PROBE = "org.pimbrel.KWinProbe"
SCRIPT = """
var lines = [];
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    var c = clients[i];
    var current = c.onAllDesktops || c.desktop == workspace.currentDesktop;
    lines.push(c.windowId + " " + c.skipTaskbar + " " + c.skipSwitcher + " " + c.skipPager + " " + c.active
               + " " + c.onAllDesktops + " " + current);
}
callDBus("%s", "/", "%s", "report", lines.join("\\n"));
""" % (PROBE, PROBE)


class Probe(dbus.service.Object):
    def __init__(self, bus, loop):
        super().__init__(bus, "/")
        self.loop = loop
        self.lines = None

    @dbus.service.method(PROBE, in_signature="s")
    def report(self, text):
        self.lines = text.splitlines()
        self.loop.quit()


def main():
    want = int(sys.argv[1], 0)
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(PROBE, bus)
    loop = GLib.MainLoop()
    probe = Probe(bus, loop)
    scripting = dbus.Interface(bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")
    plugin = "pimbrel-probe-%d" % os.getpid()
    with tempfile.NamedTemporaryFile("w", suffix=".js") as script:
        script.write(SCRIPT)
        script.flush()
        scripting.loadScript(script.name, plugin, signature="ss")
        try:
            # Runs the scripts loaded and not yet running: this one.
            scripting.start()
            GLib.timeout_add_seconds(5, loop.quit)
            loop.run()
        finally:
            scripting.unloadScript(plugin)
    del name
    if probe.lines is None:
        sys.exit("KWin's script did not report")
    for line in probe.lines:
        fields = line.split()
        # Wayland clients have no X window id.
        if len(fields) == 7 and fields[0].isdigit() and int(fields[0]) == want:
            print("skipTaskbar=%s skipSwitcher=%s skipPager=%s active=%s onAllDesktops=%s onCurrentDesktop=%s"
                  % tuple(fields[1:]))
            return
    sys.exit("KWin manages no window %#x among %d" % (want, len(probe.lines)))


if __name__ == "__main__":
    main()
