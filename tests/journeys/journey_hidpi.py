"""HiDPI: at a scale factor of 2 on a 1600x900 screen the window fits the screen and every
button of the home and settings screens can be scrolled to and pressed."""
from harness import Desktop, Texts, check, run


def inside_screen(d, node):
    width, height = d.logical_screen()
    x, y, w, h = node.extents()
    check(0 <= x and x + w <= width and 0 <= y and y + h <= height,
          f"{node!r} at {x},{y} {w}x{h} lies outside the {width:.0f}x{height:.0f} screen")


def hidpi():
    t = Texts("en")
    with Desktop("hidpi", screen="1600x900", scale=2) as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        frame = [w for w in d.windows() if "showing" in w.states()][0]
        inside_screen(d, frame)

        for name in (t.compactViewShow, t.shareCard, t.setGoal, t.focusWork, t.startFish,
                     t.fishBill, t.todayGoalShort, t.earlyOffWork, t.home, t.settings):
            inside_screen(d, d.scroll_into_view(d.reach(name, "push button")))
        d.press(t.focusWork)
        d.reach(t.working, "label")  # the status sits above, scrolled out of sight

        d.press(t.settings)
        d.find(t.settings, "label")
        for entry in (t.workRecords, t.achievements, t.setGoal, t.privacyMode, t.notifications,
                      t.startAtLogin, t.configSettings, t.alarmSettings, t.languageSettings,
                      t.rateApp, t.feedback, t.updateSettings):
            inside_screen(d, d.scroll_into_view(d.reach(entry, "list item")))
        d.press(t.alarmSettings, "list item")
        d.find(t.alarmSettings, "label")
        d.press(t.back)
        d.find(t.settings, "label")


if __name__ == "__main__":
    run({"hidpi": hidpi})
