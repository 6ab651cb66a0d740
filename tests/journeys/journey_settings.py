"""Settings: every entry opens its screen and comes back; a reminder switched on stays on; the
currency changes every amount's sign; the language changes the shown texts; privacy mode masks
the amount on the home screen, in the tray and in the compact view."""
import re
import time

from harness import Desktop, Texts, check, eventually, run

AMOUNT = re.compile(r"¥\s*[0-9]")


def visit(d, t, entry, shows, leave):
    d.press(entry, "list item")
    shows()
    leave()
    d.find(t.settings, "label")


def settings():
    t = Texts("en")
    zh = Texts("zh")
    with Desktop("settings", tray=True, notifications=True) as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        d.press(t.focusWork)
        d.press(t.settings)
        d.find(t.settings, "label")

        back = lambda: d.press(t.back)  # noqa: E731
        for entry, heading in ((t.workRecords, t.workRecords), (t.achievements, t.achievements),
                               (t.configSettings, t.configSettings),
                               (t.alarmSettings, t.alarmSettings), (t.feedback, t.feedback)):
            visit(d, t, entry, lambda: d.find(heading, "label"), back)
        visit(d, t, t.setGoal, lambda: d.find(t.setGoal, "dialog"), lambda: d.press(t.cancel))
        # No update address in this build: the check says it failed.
        visit(d, t, t.updateSettings, lambda: d.find(t.updateCheckFailed, "alert"), lambda: None)
        visit(d, t, t.rateApp,
              lambda: eventually(lambda: d.opened(), "the store page to be opened"), lambda: None)
        check(d.opened() == ["https://store.example.test/apps/quillo"], f"opened {d.opened()}")

        # A reminder switched on is kept: the tip, then on again when the screen reopens,
        # and stored.
        d.press(t.alarmSettings, "list item")
        d.press(t.clockInReminder, "check box")
        d.find(t.kindTips, "dialog")
        d.press(t.ok)
        d.absent(t.kindTips, "dialog")
        d.press(t.back)
        d.press(t.alarmSettings, "list item")
        eventually(lambda: "checked" in d.reach(t.clockInReminder, "check box").states(),
                   "the clock-in reminder to be shown on")
        check(d.preferences().get("clock_in_reminder") == "true", f"stored {d.preferences()}")
        d.press(t.back)

        # The currency: amounts take its sign and format, and it is kept.
        d.press(t.currencySettings, "list item")
        d.press(t.currencyChoice.replace("{name}", t.currencyUSD).replace("{code}", "USD")
                .replace("{symbol}", "$"), role=None)
        eventually(lambda: d.preferences().get("currency") == "USD", "USD to be stored")
        d.press(t.home)
        eventually(lambda: d.find_all(re.compile(r"^\$[0-9]")), "an amount in dollars")
        check(not d.find_all(AMOUNT), f"yuan still shown: {[n.name for n in d.find_all(AMOUNT)]}")
        d.press(t.settings)
        d.press(t.currencySettings, "list item")
        d.press(t.currencyChoice.replace("{name}", t.currencyCNY).replace("{code}", "CNY")
                .replace("{symbol}", "¥"), role=None)
        eventually(lambda: d.preferences().get("currency") == "CNY", "CNY to be stored")

        # Privacy mode: no amount left in sight, on any window, nor in the tray.
        d.press(t.privacyMode, "check box")
        eventually(lambda: "checked" in d.reach(t.privacyMode, "check box").states(),
                   "privacy mode to be on")
        check(d.preferences().get("privacy_mode") == "true", f"stored {d.preferences()}")
        d.press(t.home)
        d.find(t.working, "label")
        d.press(t.compactViewShow)
        d.find(t.compactViewHide, "push button")
        time.sleep(1.2)  # a few ticks of the amount
        shown = [n.name for n in d.find_all(AMOUNT)]
        check(not shown, f"amounts shown in privacy mode: {shown}")
        check(not AMOUNT.search(d.tray_tooltip()), f"tray tooltip: {d.tray_tooltip()!r}")

        d.press(t.settings)
        d.press(t.privacyMode, "check box")
        d.press(t.home)
        d.press(t.compactViewHide)
        eventually(lambda: d.find_all(AMOUNT), "the amount to show again")
        eventually(lambda: AMOUNT.search(d.tray_tooltip()), "the tooltip's amount to come back")
        d.press(t.settings)

        # The language sheet switches every text, and back (it opens a second time).
        d.press(t.languageSettings, "list item")
        d.press(zh.chinese, "list item")
        d.find(zh.settings, "label")
        d.reach(zh.privacyMode, "list item")
        check(d.preferences().get("language") == "zh", f"stored {d.preferences()}")
        d.press(zh.languageSettings, "list item")
        d.press(t.english, "list item")
        d.find(t.settings, "label")


if __name__ == "__main__":
    run({"settings": settings})
