"""Away from the desk, on a desktop with GNOME's idle monitor and a screen saver (fakes.py):
a session running since a start 20 minutes ago, no input past the threshold, input again, and
each answer to the question, checked in the stored figures; then the setting chosen on its
sheet and the lock path."""
import contextlib
import datetime
import re
import sqlite3
import time

from harness import Desktop, Texts, check, eventually, run

RATE = 0.00789  # the default 5000 a month over 22 days of 8 hours, per second, 5 decimals
THRESHOLD = 600  # the default setting, 10 minutes


def stored(d, day=None):
    """The figures of the session's day (today unless given: a run may cross midnight)."""
    day = day or datetime.date.today()
    rows = d.query("SELECT workDuration, fishDuration, earned FROM daily_record WHERE date = ?",
                   day.isoformat())
    check(len(rows) == 1, f"the row of {day}: {rows}")
    return rows[0]


def session(d):
    rows = d.query("SELECT status, away_time FROM session")
    return rows[0] if rows else None


def near(expected, actual, what):
    check(abs(expected - actual) <= 2, f"{what}: stored {actual} s, expected {expected:.1f} s")


def paid(work, fish, earned):
    check(abs(earned - round((work + fish) * RATE, 5)) < 1e-6,
          f"earned {earned} for {work + fish} s")


def seed_running_session(d, minutes_ago, stored_work):
    """A ledger as an older build left it: today's row complete up to a save minutes_ago, and
    the session that was running then (it is resumed, the gap counted as work until the
    question about the time closed is answered)."""
    for suffix in ("", "-wal", "-shm"):
        with contextlib.suppress(FileNotFoundError):
            (d.data / f"quillo.db{suffix}").unlink()
    d.seed_days([(datetime.date.today().isoformat(), stored_work, 0, round(stored_work * RATE, 5))])
    saved = datetime.datetime.now().astimezone() - datetime.timedelta(minutes=minutes_ago)
    with contextlib.closing(sqlite3.connect(d.data / "quillo.db")) as db:
        db.execute("INSERT INTO session (status, start_time, date) VALUES ('working', ?, ?)",
                   (saved.isoformat(timespec="milliseconds"), datetime.date.today().isoformat()))
        db.commit()
    return time.time() - minutes_ago * 60


def watch_added(d, kind, before):
    """The program has asked the idle monitor for one more watch of kind than before."""
    eventually(lambda: len(d.fake_calls(kind)) > before, f"a new {kind} from the program")


def minute(at):
    return datetime.datetime.fromtimestamp(at).strftime("%H:%M")


def answers():
    t = Texts("en")
    with Desktop("away", idle=True) as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        for answer in ("awayKeep", "awaySlacking", "awayClockOut"):
            saved_at = seed_running_session(d, 20, 3600)
            idle_watches = len(d.fake_calls("idle_watch"))
            active_watches = len(d.fake_calls("active_watch"))
            d.start()
            # Closed for 20 minutes: that is asked first; kept as work, the figures stay as
            # counted.
            d.find(t.awayClosedTitle, "dialog")
            d.press(t.awayKeep)
            d.absent(t.awayClosedTitle, "dialog")
            d.find(t.working, "label")
            watch_added(d, "idle_watch", idle_watches)
            d.idle_control("Idle")
            left = time.time() - THRESHOLD
            # The moment is on disk with the session before anyone answers.
            eventually(lambda: (session(d) or (None, None))[1], "the stored moment of leaving")
            watch_added(d, "active_watch", active_watches)
            d.idle_control("Active")
            d.find(t.awayTitle, "dialog")
            body = d.find(re.compile(r"^\d+ min, since \d\d:\d\d$"), "label").name
            check(body in {f"10 min, since {minute(left + s)}" for s in (-2, 0, 2)},
                  f"body {body!r}, left at {minute(left)}")
            d.press(getattr(t, answer))
            answered = time.time()
            d.absent(t.awayTitle, "dialog")
            if answer == "awayClockOut":
                eventually(lambda: session(d) is None, "the session's end on disk")
            else:
                eventually(lambda: session(d) and session(d)[1] is None,
                           "the stored moment cleared")
            work, fish, earned = stored(d)
            total = 3600 + answered - saved_at
            if answer == "awayKeep":
                near(total, work, "work kept")
                check(fish == 0, f"slacking {fish}")
            elif answer == "awaySlacking":
                near(answered - left, fish, "slacking since leaving")
                near(total - (answered - left), work, "work before leaving")
            else:
                near(left - saved_at + 3600, work, "work up to leaving")
                check(fish == 0, f"slacking {fish}")
            paid(work, fish, earned)
            d.app.stop()


def lock():
    t = Texts("zh")
    with Desktop("away_lock", idle=True) as d:
        d.write_preferences({"language": "zh", "isConfigDone": "true"})
        d.start()
        # The setting's sheet: the choices, one picked, stored, the sheet gone.
        d.press(t.settings)
        d.press(t.awayDetection, "list item")
        for minutes in (5, 10, 15, 30, 60):
            d.find(f"{minutes} 分钟", "list item")
        d.press("5 分钟", "list item")
        d.absent("15 分钟", "list item")
        eventually(lambda: d.preferences().get("away_minutes") == "5",
                   "the choice to be stored")
        d.press(t.home)
        d.press(t.focusWork)
        began = time.time()
        day = datetime.date.today()
        d.find(t.working, "label")
        watch_added(d, "idle_watch", 0)
        time.sleep(2)
        d.idle_control("Lock", "boolean:true")
        locked = time.time()
        eventually(lambda: (session(d) or (None, None))[1], "the stored moment of the lock")
        time.sleep(62)  # a lock asks once it lasted a minute
        d.idle_control("Lock", "boolean:false")
        d.find(t.awayTitle, "dialog")
        d.find(f"1 分钟，自 {minute(locked)} 起", "label")
        d.press(t.awayClockOut)
        d.absent(t.awayTitle, "dialog")
        eventually(lambda: session(d) is None, "the session's end on disk")
        work, fish, earned = stored(d, day)
        near(locked - began, work, "work up to the lock")
        check(fish == 0, f"slacking {fish}")
        paid(work, fish, earned)


if __name__ == "__main__":
    run({"answers": answers, "lock": lock})
