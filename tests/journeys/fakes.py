"""A tray host's watcher, a notification server and a desktop's idle and lock services on the
journey's session bus.

Runs as its own process (python3 fakes.py LOG [watcher] [notifications] [idle]) so that its main
loop never competes with the journey's accessibility calls. Every call it serves is appended to
LOG as one JSON line. With "idle", GNOME's idle monitor and the screen saver answer as a desktop
does, and the journey moves them through the control object (org.quillo.JourneyControl at
/control: Idle, Active, Lock(b)).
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


class MutterIdleMonitor(dbus.service.Object):
    IFACE = "org.gnome.Mutter.IdleMonitor"

    def __init__(self, bus):
        self.name = dbus.service.BusName(self.IFACE, bus)
        super().__init__(bus, "/org/gnome/Mutter/IdleMonitor/Core")
        self.next_id = 0
        self.idle_watches = {}  # id -> interval ms
        self.active_watches = set()
        self.idle_ms = 0

    @dbus.service.method(IFACE, in_signature="", out_signature="t")
    def GetIdletime(self):
        return dbus.UInt64(self.idle_ms)

    @dbus.service.method(IFACE, in_signature="t", out_signature="u")
    def AddIdleWatch(self, interval):
        self.next_id += 1
        self.idle_watches[self.next_id] = int(interval)
        record("idle_watch", id=self.next_id, interval=int(interval))
        return dbus.UInt32(self.next_id)

    @dbus.service.method(IFACE, in_signature="", out_signature="u")
    def AddUserActiveWatch(self):
        self.next_id += 1
        self.active_watches.add(self.next_id)
        record("active_watch", id=self.next_id)
        return dbus.UInt32(self.next_id)

    @dbus.service.method(IFACE, in_signature="u", out_signature="")
    def RemoveWatch(self, ident):
        self.idle_watches.pop(int(ident), None)
        self.active_watches.discard(int(ident))
        record("remove_watch", id=int(ident))

    @dbus.service.signal(IFACE, signature="u")
    def WatchFired(self, ident):
        pass

    def go_idle(self):
        # As if nobody had touched anything for the longest interval watched.
        self.idle_ms = max(self.idle_watches.values(), default=0)
        for ident in list(self.idle_watches):
            self.WatchFired(dbus.UInt32(ident))

    def come_back(self):
        self.idle_ms = 0
        fired, self.active_watches = self.active_watches, set()
        for ident in fired:
            self.WatchFired(dbus.UInt32(ident))


class ScreenSaver(dbus.service.Object):
    IFACE = "org.freedesktop.ScreenSaver"

    def __init__(self, bus, path="/org/freedesktop/ScreenSaver", state=None):
        self.name = dbus.service.BusName(self.IFACE, bus)
        super().__init__(bus, path)
        # KDE serves the same screen saver at a second path; the lock is one state.
        self.state = state if state is not None else {"active": False}
        self.idle_s = 0

    @dbus.service.method(IFACE, in_signature="", out_signature="b")
    def GetActive(self):
        return dbus.Boolean(self.state["active"])

    @dbus.service.method(IFACE, in_signature="", out_signature="u")
    def GetSessionIdleTime(self):
        return dbus.UInt32(self.idle_s)

    @dbus.service.signal(IFACE, signature="b")
    def ActiveChanged(self, active):
        pass

    def lock(self, active):
        self.state["active"] = bool(active)
        record("lock", active=bool(active))
        self.ActiveChanged(dbus.Boolean(bool(active)))


class Control(dbus.service.Object):
    IFACE = "org.quillo.JourneyControl"

    def __init__(self, bus, mutter, saver):
        self.name = dbus.service.BusName(self.IFACE, bus)
        super().__init__(bus, "/control")
        self.mutter = mutter
        self.saver = saver

    @dbus.service.method(IFACE, in_signature="", out_signature="")
    def Idle(self):
        self.mutter.go_idle()

    @dbus.service.method(IFACE, in_signature="", out_signature="")
    def Active(self):
        self.mutter.come_back()

    @dbus.service.method(IFACE, in_signature="b", out_signature="")
    def Lock(self, active):
        self.saver.lock(active)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    keep = []
    if "watcher" in sys.argv[2:]:
        keep.append(Watcher(bus))
    if "notifications" in sys.argv[2:]:
        keep.append(Notifications(bus))
    if "idle" in sys.argv[2:]:
        mutter, saver = MutterIdleMonitor(bus), ScreenSaver(bus)
        keep += [mutter, saver, ScreenSaver(bus, "/ScreenSaver", saver.state),
                 Control(bus, mutter, saver)]
    record("ready")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
