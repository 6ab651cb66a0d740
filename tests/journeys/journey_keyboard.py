"""Keyboard only: the shortcuts, Tab and Shift+Tab to every control used, Space and Enter to
press, Escape to go back; the pointer never touches the window."""
from harness import Desktop, Texts, check, clocked_out, eventually, run


def keyboard():
    t = Texts("en")
    with Desktop("keyboard") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        d.focus_window()
        d.key("w")
        d.find(t.working, "label")
        d.key("s")
        d.find(t.slacking, "label")
        d.tab_to(t.focusWork, "push button")
        d.key("space")
        d.find(t.working, "label")

        d.key("ctrl+comma")
        d.find(t.settings, "label")
        for entry, heading in ((t.workRecords, t.workRecords), (t.achievements, t.achievements),
                               (t.configSettings, t.configSettings),
                               (t.alarmSettings, t.alarmSettings), (t.feedback, t.feedback)):
            d.tab_to(entry, "list item")
            d.key("Return")
            d.find(heading, "label")
            d.key("Escape")
            d.find(t.settings, "label")

        d.tab_to(t.setGoal, "list item", backwards=True)
        d.key("Return")
        d.find(t.setGoal, "dialog")
        field = d.find("¥", "text")
        eventually(lambda: (field.acc.clear_cache(), "focused" in field.states())[1],
                   "the goal field to take the keyboard")
        d.type("12")
        d.tab_to(t.ok, "push button")
        d.key("Return")
        d.absent(t.setGoal, "dialog")
        check(d.preferences().get("daily_goal") in ("12", "12.0"), f"goal: {d.preferences()}")

        d.tab_to(t.privacyMode, "list item")
        d.key("space")
        eventually(lambda: d.preferences().get("privacy_mode") == "true", "privacy mode on")
        d.key("space")

        d.tab_to(t.home, "push button")
        d.key("Return")
        d.find(t.working, "label")
        d.key("ctrl+e")
        d.find(t.dailySummary, "label")
        d.key("Escape")
        d.absent(t.dailySummary, "label")
        d.key("ctrl+e")
        d.tab_to(t.confirmOffWork, "push button")
        d.key("Return")
        d.find(clocked_out(t), "label")

        d.key("ctrl+q")
        check(d.app.wait_exit(what="Ctrl+Q to end the program") == 0, "Ctrl+Q failed")


if __name__ == "__main__":
    run({"keyboard": keyboard})
