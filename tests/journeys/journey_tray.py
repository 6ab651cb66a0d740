"""With a tray host: the tooltip's amount and status, the menu's actions, closing to the
tray, and every way out (the menu's Quit, Ctrl+Q, SIGTERM) saving the running session."""
import datetime
import re
import signal

from harness import Desktop, Texts, check, eventually, run


def tooltip_amount(d):
    found = re.search(r"¥\s*([0-9][0-9,]*\.[0-9]+)", d.tray_tooltip())
    return float(found.group(1).replace(",", "")) if found else None


def session_status(d):
    rows = d.query("SELECT status FROM session")
    return rows[0][0] if rows else None


def tray():
    t = Texts("en")
    with Desktop("tray", tray=True, notifications=True) as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        d.find(t.statusIdle, "label")
        eventually(lambda: t.statusIdle in d.tray_tooltip() and "¥" in d.tray_tooltip(),
                   "the tooltip to show the amount and status")
        menu = d.tray_menu()
        for label in (t.focusWork, t.startFish, t.earlyOffWork, t.compactViewShow,
                      t.trayShowWindow, t.quitClockOut, t.trayQuit):
            check(label in menu, f"tray menu {sorted(menu)} lacks {label!r}")

        d.tray_choose(t.focusWork)
        d.find(t.working, "label")
        eventually(lambda: t.working in d.tray_tooltip(), "the tooltip to say working")
        d.tray_choose(t.startFish)
        d.find(t.slacking, "label")
        eventually(lambda: t.slacking in d.tray_tooltip(), "the tooltip to say slacking")

        d.tray_choose(t.compactViewShow)
        d.find(t.compactViewHide, "push button")
        eventually(lambda: t.compactViewHide in d.tray_menu(), "the menu to offer closing it")
        d.tray_choose(t.compactViewHide)
        eventually(lambda: len([w for w in d.windows() if "showing" in w.states()]) == 1,
                   "the compact view to close")
        d.tray_choose(t.earlyOffWork)
        d.find(t.dailySummary, "label")
        d.press(t.continueWork)
        d.absent(t.dailySummary, "label")
        d.find(t.slacking, "label")

        # Closing keeps the program in the tray, and says so the first time.
        d.close_window()
        d.absent(t.startFish, "push button")
        eventually(lambda: any(t.closeToTrayNotice in c["body"]
                               for c in d.fake_calls("notify")), "the close-to-tray notice")
        check(d.app.running(), "closing the window ended the program")
        # Hidden, the session beats slowly (every 15 s) but still counts: the tooltip's amount
        # moves, and moves again (the first change may be one the window's beat left behind).
        for _ in range(2):
            before = tooltip_amount(d)
            check(before is not None, f"no amount in the tooltip: {d.tray_tooltip()!r}")
            eventually(lambda: tooltip_amount(d) > before, "the hidden tooltip's amount to move",
                       timeout=20)
        d.tray_choose(t.trayShowWindow)
        d.find(t.slacking, "label")

        # The menu's Quit ends the program, keeping the running session; the first time a
        # session runs it says so in the window first.
        d.tray_choose(t.trayQuit)
        d.find(t.quitBody, "label")
        d.press(t.quitKeepCounting)
        check(d.app.wait_exit(what="Quit from the tray menu to end the program") == 0,
              "Quit ended with an error")
        check(session_status(d) == "slacking", f"session after Quit: {session_status(d)}")

        # Ctrl+Q, then logout's SIGTERM, end it the same way.
        d.start()
        d.find(t.slacking, "label")
        d.click(d.find(t.todayEarned, "label"))
        d.key("ctrl+q")
        d.press(t.quitKeepCounting)
        check(d.app.wait_exit(what="Ctrl+Q to end the program") == 0, "Ctrl+Q ended with an error")
        # Tray Quit asks only the first time: now it quits at once.
        d.start()
        d.find(t.slacking, "label")
        d.tray_choose(t.trayQuit)
        check(d.app.wait_exit(what="Quit from the tray menu, asked before") == 0,
              "Quit ended with an error")
        d.start()
        d.find(t.slacking, "label")
        d.app.signal(signal.SIGTERM)
        check(d.app.wait_exit(what="SIGTERM to end the program") == 0, "SIGTERM ended with an error")
        check(session_status(d) == "slacking", f"session after SIGTERM: {session_status(d)}")
        fish = d.query("SELECT fishDuration FROM daily_record WHERE date = ?",
                       datetime.date.today().isoformat())
        check(fish and fish[0][0] > 0, f"the slacking time was not saved: {fish}")


if __name__ == "__main__":
    run({"tray": tray})
