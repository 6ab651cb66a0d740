"""A working day: focus work, slacking, back to work, clock out through the settlement
dialog; the day's row holds the time spent, the home keeps showing the day's totals with the
time it ended, and a restart the same day shows them and continues from them."""
import datetime
import re
import time

from harness import Desktop, Texts, check, clocked_out, run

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
    clocked_out_now(d, t)
    return ended


def clocked_out_now(d, t):
    """The day is settled: the status says when, within the minute of the click."""
    label = d.find(clocked_out(t), "label")
    now = datetime.datetime.now()
    times = {f"{now:%H:%M}", f"{now - datetime.timedelta(minutes=1):%H:%M}"}
    check(any(hm in label.name for hm in times), f"clocked out at {label.name!r}, now {now:%H:%M}")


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
        check(abs(amount(d, t) - round(earned, 2)) < 1e-9,
              f"the settled day shows {amount(d, t)}, its row holds {earned}")

        # The same day again: the totals and the clock-out show, and what is counted now adds
        # to the settled row.
        d.app.stop()
        d.start()
        clocked_out_now(d, t)
        check(abs(amount(d, t) - round(earned, 2)) < 1e-9, "a restart lost the day's amount")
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
