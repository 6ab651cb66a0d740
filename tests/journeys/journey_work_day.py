"""A working day: focus work, slacking, back to work, clock out through the settlement
dialog; the day's row holds the time spent, and a restart the same day continues from it."""
import datetime
import re
import time

from harness import Desktop, Texts, check, run

RATE = 0.00789  # the default 5000 a month over 22 days of 8 hours, per second, 5 decimals


def amount(d, t):
    """Today's amount from the home screen's ledger row."""
    row = d.find(re.compile("^" + re.escape(t.todayEarnings) + " "), "push button")
    return float(re.sub(r"[^0-9.]", "", row.name.split(" ", 1)[1]))


def today_row(d):
    rows = d.query("SELECT workDuration, fishDuration, earned FROM daily_record WHERE date = ?",
                   datetime.date.today().isoformat())
    check(len(rows) == 1, f"today's row: {rows}")
    return rows[0]


def near(measured, stored, what):
    check(abs(measured - stored) <= 2, f"{what}: stored {stored} s, spent {measured:.1f} s")


def settle(d, t):
    d.press(t.earlyOffWork)
    d.find(t.dailySummary, "label")
    d.press(t.confirmOffWork)
    ended = time.monotonic()
    d.absent(t.dailySummary, "label")
    # The day is settled: the home screen starts again from zero.
    d.find(t.statusIdle, "label")
    return ended


def work_day():
    t = Texts("zh")
    with Desktop("work_day") as d:
        d.write_preferences({"language": "zh", "isConfigDone": "true"})
        d.start()
        # Each moment is taken right after the click that changes the status.
        d.press(t.focusWork)
        began = time.monotonic()
        d.find(t.working, "label")
        time.sleep(3)
        d.press(t.startFish)
        slack_began = time.monotonic()
        d.find(t.slacking, "label")
        time.sleep(3)
        d.press(t.focusWork)
        slack = time.monotonic() - slack_began
        d.find(t.working, "label")
        spent = settle(d, t) - began

        work, fish, earned = today_row(d)
        near(spent - slack, work, "work")
        near(slack, fish, "slacking")
        check(abs(earned - round((work + fish) * RATE, 5)) < 1e-6,
              f"earned {earned} for {work + fish} s")
        check(amount(d, t) == 0, "the settled day still shows its amount")

        # The same day again: what is counted now adds to the settled row.
        d.app.stop()
        d.start()
        d.press(t.focusWork)
        again = time.monotonic()
        d.find(t.working, "label")
        time.sleep(1)
        more = settle(d, t) - again
        work2, fish2, earned2 = today_row(d)
        near(work + more, work2, "work after the restart")
        check(fish2 == fish, f"slacking changed from {fish} to {fish2}")
        check(earned2 > earned, f"earned did not grow: {earned} then {earned2}")


if __name__ == "__main__":
    run({"work_day": work_day})
