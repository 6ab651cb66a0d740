"""A session killed with SIGKILL comes back running, with its amount intact, and the time the
program was down counted."""
import datetime
import re
import signal
import time

from harness import Desktop, Texts, check, eventually, run


def amount(d, t):
    row = d.find(re.compile("^" + re.escape(t.todayEarnings) + " "), "push button")
    return float(re.sub(r"[^0-9.]", "", row.name.split(" ", 1)[1]))


def killed():
    t = Texts("en")
    with Desktop("killed") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        d.press(t.focusWork)
        d.find(t.working, "label")
        began = time.monotonic()
        before = eventually(lambda: amount(d, t) >= 0.02 and amount(d, t), "the amount to grow")
        d.app.signal(signal.SIGKILL)
        d.app.wait_exit()

        d.start()
        d.find(t.working, "label")
        after = amount(d, t)
        check(after >= before, f"the amount went from {before} to {after} over the kill")
        d.app.stop()
        spent = time.monotonic() - began
        rows = d.query("SELECT workDuration FROM daily_record WHERE date = ?",
                       datetime.date.today().isoformat())
        check(rows and abs(rows[0][0] - spent) <= 2, f"stored {rows}, spent {spent:.1f} s")


if __name__ == "__main__":
    run({"killed": killed})
