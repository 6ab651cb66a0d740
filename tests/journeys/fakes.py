"""A tray host's watcher and a notification server on the journey's session bus.

Runs as its own process (python3 fakes.py LOG [watcher] [notifications]) so that its main loop
never competes with the journey's accessibility calls. Every call it serves is appended to LOG
as one JSON line.
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

LOG = sys.argv[1]


def record(kind, **fields):
    with open(LOG, "a", encoding="utf-8") as out:
        out.write(json.dumps({"kind": kind, **fields}, ensure_ascii=False) + "\n")


class Watcher(dbus.service.Object):
    IFACE = "org.kde.StatusNotifierWatcher"

    def __init__(self, bus):
        self.items = []
        self.name = dbus.service.BusName(self.IFACE, bus)
        super().__init__(bus, "/StatusNotifierWatcher")

    @dbus.service.method(IFACE, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item may register by bus name or by object path on its own connection.
        name = service if not service.startswith("/") else sender
        self.items.append(str(name))
        record("item", service=str(name), sender=str(sender))
        self.StatusNotifierItemRegistered(name)

    @dbus.service.method(IFACE, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(IFACE, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(IFACE, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass

    @dbus.service.signal(IFACE, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.GetAll(interface)[prop]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }


class Notifications(dbus.service.Object):
    IFACE = "org.freedesktop.Notifications"

    def __init__(self, bus):
        self.next_id = 0
        self.name = dbus.service.BusName(self.IFACE, bus)
        super().__init__(bus, "/org/freedesktop/Notifications")

    @dbus.service.method(IFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.next_id += 1
        record("notify", app=str(app), summary=str(summary), body=str(body))
        return dbus.UInt32(replaces or self.next_id)

    @dbus.service.method(IFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return dbus.Array(["body", "actions"], signature="s")

    @dbus.service.method(IFACE, in_signature="u", out_signature="")
    def CloseNotification(self, ident):
        pass

    @dbus.service.method(IFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("journey", "quillo-tests", "1", "1.2")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    keep = []
    if "watcher" in sys.argv[2:]:
        keep.append(Watcher(bus))
    if "notifications" in sys.argv[2:]:
        keep.append(Notifications(bus))
    record("ready")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
