"""First launch: leaving the configuration unsaved shows the shell with a notice and asks
again at the next start; every field is then edited (the times through the wheel), a value
finer than a minute is refused at its field, 7.5 hours is saved as typed and shown again after
a restart; in both languages."""
from harness import Desktop, Texts, check, run


def pick_time(d, t, field, hour, minute):
    d.press(field)
    d.find(t.pickTime, "dialog")
    hours = d.find(t.hourWheel, "spin button")
    minutes = d.find(t.minuteWheel, "spin button")
    d.turn_wheel(hours, hour)
    d.turn_wheel(minutes, minute)
    d.press(t.ok)
    d.absent(t.pickTime, "dialog")


def first_launch(language):
    t = Texts(language)
    with Desktop(f"first_launch_{language}") as d:
        d.write_preferences({"language": language})
        d.start()
        # Back without saving: the shell says the figures are an example, nothing is marked
        # done, and the next start asks again.
        d.press(t.back)
        d.find(t.configExample)
        check("isConfigDone" not in d.preferences(), "leaving unsaved marked the setup done")
        check(d.query("SELECT COUNT(*) FROM config") == [(0,)], "leaving unsaved wrote a row")
        d.app.stop()
        d.start()

        d.fill(d.find(t.salary, "text"), "12345.5")
        d.fill(d.find(t.workDays, "text"), "21")
        d.fill(d.find(t.workHours, "text"), "7.33")
        pick_time(d, t, t.workStartTime, 8, 5)
        pick_time(d, t, t.workEndTime, 19, 10)
        d.press(t.saveConfig)
        d.find(t.workHoursMinutes)
        d.find(t.saveConfig, "push button")  # still on the form
        d.fill(d.find(t.workHours, "text"), "7.5")
        d.absent(t.workHoursMinutes)
        d.press(t.saveConfig)
        d.find(t.focusWork, "push button")
        d.absent(t.configExample)

        expected = [(12345.5, 21, 7.5, "08:05", "19:10")]
        stored = d.query("SELECT salary, workDays, workHours, workStartTime, workEndTime FROM config")
        check(stored == expected, f"stored configuration {stored}, expected {expected}")
        check(d.preferences().get("isConfigDone") == "true", "the first launch is not marked done")

        d.app.stop()
        d.start()
        d.press(t.settings)
        d.press(t.configSettings, "list item")
        shown = {name: d.find(name, "text").text()
                 for name in (t.salary, t.workDays, t.workHours, t.workStartTime, t.workEndTime)}
        check(shown[t.salary] in ("12345.5", "12345.50"), f"salary shown: {shown}")
        check((shown[t.workDays], shown[t.workHours]) == ("21", "7.5"), f"shown: {shown}")
        check((shown[t.workStartTime], shown[t.workEndTime]) == ("08:05", "19:10"),
              f"times shown: {shown}")


if __name__ == "__main__":
    run({"zh": lambda: first_launch("zh"), "en": lambda: first_launch("en")})
