"""A StatusNotifierItem watcher and host for the session bus, and the
queries a test makes of the items registered with it.

  sni_host.py serve          own the watcher, register a host, run until killed
  sni_host.py item           the one registered item as BUS/PATH; fails if none
  sni_host.py prop NAME      a string property of the item (ToolTip: its title)
  sni_host.py red ANGLE...   1 or 0 per angle: whether the icon's largest
                             pixmap is red on its ring there (degrees clockwise
                             from 3 o'clock)
  sni_host.py activate [N]   Activate(0, 0) on the item, N times 0.1 s apart
                             (default once), as a host reports a double click
  sni_host.py sizes          the widths of the icon's pixmaps, smallest first
  sni_host.py menu           the menu as a host shows it, one item a line:
                             depth, kind, mark (1, 0 or -), label
  sni_host.py glance         the same, as a host that shows it without
                             asking first (no AboutToShow)
  sni_host.py click LABEL    send "clicked" to the menu item with that label
"""
import math
import os
import sys
import time

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPS = "org.freedesktop.DBus.Properties"

# Qt reads the watcher's properties through an introspected interface, so
# they must be declared here; dbus-python declares methods and signals only.
WATCHER_XML = """<node><interface name="org.kde.StatusNotifierWatcher">
<method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
<method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
<property name="RegisteredStatusNotifierItems" type="as" access="read"/>
<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
<property name="ProtocolVersion" type="i" access="read"/>
<signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
<signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
<signal name="StatusNotifierHostRegistered"/>
</interface>
<interface name="org.freedesktop.DBus.Properties">
<method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
<method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
</interface></node>"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.bus = bus
        self.items = []
        self.hosts = []
        bus.add_signal_receiver(self._owner_changed, "NameOwnerChanged", "org.freedesktop.DBus")

    def _owner_changed(self, name, old, new):
        if new:
            return
        for item in [i for i in self.items if i.split("/", 1)[0] in (name, old)]:
            self.items.remove(item)
            self.StatusNotifierItemUnregistered(item)

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender):
        # An item names its bus and takes the usual path, or names its path.
        item = sender + service if service.startswith("/") else service + "/StatusNotifierItem"
        if item not in self.items:
            self.items.append(item)
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.hosts.append(service)
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(bool(self.hosts)),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
    def Introspect(self):
        return WATCHER_XML


def serve():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    host = "org.kde.StatusNotifierHost-%d" % os.getpid()
    # Held while the loop runs: dropping a name releases it.
    names = [dbus.service.BusName(WATCHER, bus), dbus.service.BusName(host, bus)]
    watcher = Watcher(bus)
    watcher.RegisterStatusNotifierHost(host)
    print("ready", " ".join(n.get_name() for n in names), flush=True)
    GLib.MainLoop().run()


def item_object(bus):
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    items = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPS)
    if len(items) != 1:
        sys.exit("registered items: %s" % list(items))
    # BUS/PATH; GNOME's AppIndicator extension writes BUS@/PATH.
    name, path = items[0].split("/", 1)
    return items[0], bus.get_object(name.rstrip("@"), "/" + path)


def item_prop(obj, name):
    return obj.Get(ITEM, name, dbus_interface=PROPS)


def red(obj, angles):
    pixmaps = item_prop(obj, "IconPixmap")
    width, _, data = max(pixmaps, key=lambda p: p[0])
    data = bytes(data)
    centre = (width - 1) / 2
    radius = width * 24.5 / 64  # the middle of the ring
    flags = []
    for angle in angles:
        a = math.radians(angle)
        x = round(centre + radius * math.cos(a))
        y = round(centre + radius * math.sin(a))
        alpha, r, g, b = data[4 * (y * width + x):4 * (y * width + x) + 4]  # ARGB, network order
        flags.append("1" if alpha > 200 and r > 160 and g < 90 and b < 90 else "0")
    return " ".join(flags)


def menu_items(layout, depth=0):
    _, _, children = layout
    for child in children:
        cid, cprops, _ = child
        kind = cprops.get("type", "")
        if kind != "separator":
            kind = cprops.get("toggle-type", "") or ("submenu" if cprops.get("children-display") else "item")
        mark = str(int(cprops.get("toggle-state", 0))) if kind in ("checkmark", "radio") else "-"
        yield cid, depth, kind, mark, str(cprops.get("label", ""))
        yield from menu_items(child, depth + 1)


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "serve":
        return serve()
    bus = dbus.SessionBus()
    address, obj = item_object(bus)
    name = obj.bus_name
    if command == "item":
        print(address)
    elif command == "prop":
        value = item_prop(obj, args[0])
        print(value[2] if args[0] == "ToolTip" else value)
    elif command == "red":
        print(red(obj, [float(a) for a in args]))
    elif command == "activate":
        for i in range(int(args[0]) if args else 1):
            if i:
                time.sleep(0.1)
            obj.Activate(0, 0, dbus_interface=ITEM)
    elif command == "sizes":
        print(" ".join(str(w) for w in sorted(p[0] for p in item_prop(obj, "IconPixmap"))))
    elif command in ("menu", "glance", "click"):
        menu = bus.get_object(name, item_prop(obj, "Menu"))
        # Most hosts ask before they show the menu; some do not.
        if command != "glance":
            menu.AboutToShow(0, dbus_interface=MENU)
        _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
        items = list(menu_items(layout))
        if command in ("menu", "glance"):
            for _, depth, kind, mark, label in items:
                print(depth, kind, mark, label)
        else:
            ids = [cid for cid, _, _, _, label in items if label == args[0]]
            if len(ids) != 1:
                sys.exit("no single menu item %r" % args[0])
            menu.Event(ids[0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
