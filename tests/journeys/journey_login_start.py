"""Started at login (--minimized) with a tray host, drawing with OpenGL: nothing shows and
no graphics driver is loaded, while the tray counts and acts on the day. The window opens
from a second start and from the tray with the day as it stands, and Quit keeps it."""
import re

from harness import Desktop, Texts, check, eventually, run


def graphics_driver_loaded(d):
    with open(f"/proc/{d.app.pid}/maps") as maps:
        return re.search(r"(_dri\.so|libGLX_mesa|libgallium)", maps.read()) is not None


def showing_windows(d):
    return [w for w in d.windows() if "showing" in w.states()]


def login_start():
    t = Texts("en")
    with Desktop("login_start", tray=True, notifications=True,
                 env={"QSG_RHI_BACKEND": "opengl"}) as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        first = d.start("--minimized", wait=False)
        eventually(lambda: t.statusIdle in d.tray_tooltip(), "the tooltip to show the status")
        d.tray_choose(t.focusWork)
        eventually(lambda: t.working in d.tray_tooltip(), "the tooltip to say working")
        check(not showing_windows(d), "a window showed for a start in the tray")
        check(not graphics_driver_loaded(d), "the graphics driver was loaded for the tray")

        # A second start (the launcher) hands over: the window opens on the running day.
        second = d.start(wait=False)
        check(second.wait_exit(what="the second start to hand over") == 0,
              "the second start failed:\n" + second.log()[-2000:])
        d.app = first
        d.wait_window()
        d.find(t.working, "label")
        d.press(t.startFish)
        d.find(t.slacking, "label")

        # Closed to the tray and opened again from its menu.
        d.close_window()
        d.absent(t.slacking, "label")
        d.tray_choose(t.trayShowWindow)
        d.find(t.slacking, "label")
        d.tray_choose(t.trayQuit)
        # The first Quit with a session running says what quitting does to the day.
        d.press(t.quitKeepCounting)
        check(first.wait_exit(what="Quit from the tray menu to end the program") == 0,
              "Quit ended with an error")
        status = d.query("SELECT status FROM session")
        check(status and status[0][0] == "slacking", f"session after Quit: {status}")


if __name__ == "__main__":
    run({"login_start": login_start})
