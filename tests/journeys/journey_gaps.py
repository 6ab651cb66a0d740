"""Time nobody saw, asked about at the next start: the program quit with the day counting and
started again half an hour later ("Quillo was closed": counted as slacking, or clocked out
when it closed, in Chinese), and yesterday's session still running at 20:00 ("You did not
clock out yesterday": clocked out at the end of the day, 18:00). Each answer is checked in the
stored day and its stretches."""
import contextlib
import datetime
import re
import time

from harness import Desktop, Texts, check, clocked_out, eventually, run

RATE_UNITS = 789  # the default rate, 0.00789 a second, in 0.00001 units


# --- what the ledger holds --------------------------------------------------------------------

def read(d, day):
    """The day's row and its stretches, read in one transaction (the running program writes
    both together): ((work, fish, money units), [(kind, start_ms, end_ms, seconds, money)])."""
    with contextlib.closing(d.db()) as db:
        db.execute("BEGIN")
        rows = db.execute("SELECT workDuration, fishDuration, earned FROM daily_record "
                          "WHERE date = ?", (day.isoformat(),)).fetchall()
        kept = db.execute("SELECT kind, start_ms, end_ms, seconds, money FROM interval "
                          "WHERE date = ? ORDER BY start_ms", (day.isoformat(),)).fetchall()
        db.rollback()
    check(len(rows) == 1, f"the row of {day}: {rows}")
    work, fish, earned = rows[0]
    return (work, fish, round(earned * 100000)), kept


def whole(d, day):
    """The day's row, checked to hold exactly what its stretches add up to and to pay every
    second at the rate."""
    row, kept = read(d, day)
    sums = (sum(s[3] for s in kept if s[0] == "working"),
            sum(s[3] for s in kept if s[0] == "slacking"), sum(s[4] for s in kept))
    check(row == sums, f"the row of {day} {row} is not its stretches' sums {sums}: {kept}")
    check(row[2] == (row[0] + row[1]) * RATE_UNITS, f"the row of {day} {row} pays another rate")
    return row, kept


def session(d):
    rows = d.query("SELECT status, start_time, date FROM session")
    return rows[0] if rows else None


def clock(seconds):
    return datetime.datetime.fromtimestamp(seconds).strftime("%H:%M")


def forget_last_minutes(d, seconds):
    """With the program stopped, moves today's session back in time as if its last save (and
    all it counted) came seconds earlier; returns that save's instant. The row keeps its
    figures, so only the gap up to now is new to it."""
    with contextlib.closing(d.db()) as db:
        (start_time, date) = db.execute("SELECT start_time, date FROM session").fetchone()
        saved = datetime.datetime.fromisoformat(start_time) - datetime.timedelta(seconds=seconds)
        db.execute("UPDATE session SET start_time = ?, boot_time = boot_time - ?",
                   (saved.isoformat(timespec="milliseconds"), seconds * 1000))
        db.execute("UPDATE interval SET start_ms = start_ms - ?, end_ms = end_ms - ? "
                   "WHERE date = ?", (seconds * 1000, seconds * 1000, date))
        db.commit()
    return saved.timestamp()


def new_ledger(d):
    for suffix in ("", "-wal", "-shm"):
        with contextlib.suppress(FileNotFoundError):
            (d.data / f"quillo.db{suffix}").unlink()


def instant(day, hour):
    local = datetime.datetime.combine(day, datetime.time(hour)).astimezone()
    return local, int(local.timestamp() * 1000), int(local.utcoffset().total_seconds())


def seed_yesterday(d, day):
    """Yesterday worked from 09:00 and still running at its last save, at 20:00, as the
    program stores it."""
    plan = (("working", 9, 12), ("slacking", 12, 13), ("working", 13, 20))
    with contextlib.closing(d.db()) as db:
        db.execute("DELETE FROM session")
        totals = {"working": 0, "slacking": 0}
        for kind, start, end in plan:
            _, start_ms, start_offset = instant(day, start)
            _, end_ms, end_offset = instant(day, end)
            seconds = (end_ms - start_ms) // 1000
            totals[kind] += seconds
            last = db.execute(
                "INSERT INTO interval (date, kind, start_ms, start_offset, end_ms, end_offset, "
                "seconds, money, rate, source, edited) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "'timer', 0)", (day.isoformat(), kind, start_ms, start_offset, end_ms, end_offset,
                                seconds, seconds * RATE_UNITS, RATE_UNITS)).lastrowid
        db.execute("INSERT INTO daily_record VALUES (?, ?, ?, ?)",
                   (day.isoformat(), totals["working"], totals["slacking"],
                    (totals["working"] + totals["slacking"]) * RATE_UNITS / 100000))
        db.execute("INSERT INTO session (status, start_time, date, interval_id) "
                   "VALUES ('working', ?, ?, ?)",
                   (instant(day, 20)[0].isoformat(timespec="milliseconds"), day.isoformat(),
                    last))
        db.commit()


# --- what the user does -----------------------------------------------------------------------

def quit_counting(d, t):
    """Ctrl+Q with the day counting; where the program asks first, quits and keeps counting."""
    d.focus_window()
    d.key("ctrl+q")
    names = {"Quit", "退出", t.table.get("quitKeepCounting")}

    def ended_or_asked():
        if not d.app.running():
            return "ended"
        with contextlib.suppress(Exception):
            return next((n for n in d.find_all(role="push button") if n.name in names), None)

    asked = eventually(ended_or_asked, "Ctrl+Q to end the program or ask first")
    if asked != "ended":
        d.click(asked)
    check(d.app.wait_exit(what="the program to end after Ctrl+Q") == 0, "Ctrl+Q failed")
    check(session(d) and session(d)[0] == "working", f"the session after Ctrl+Q: {session(d)}")


def closed_for_a_while(d, t, answer, gap):
    """Works a moment, quits, stays closed for the gap and starts again: the question about
    the closed time shows and is answered. Returns (the day, the seconds worked before
    quitting, the last save's instant, the moment of the answer)."""
    new_ledger(d)
    d.start()
    d.press(t.focusWork)
    d.find(t.working, "label")
    time.sleep(2)
    quit_counting(d, t)
    day = datetime.date.today()
    (worked, fish, _), _ = whole(d, day)
    check(worked >= 1 and fish == 0, f"before the gap: {worked} s worked, {fish} s slacking")
    saved = forget_last_minutes(d, gap)

    d.start()
    d.find(t.awayClosedTitle, "dialog")
    body = t.awayBody.replace("{duration}", f"{gap // 60} {t.minutesUnit}")
    d.find(body.replace("{time}", clock(saved)), "label")
    for button in (t.awayKeep, t.awaySlacking, t.awayClosedClockOut):
        d.find(button, "push button")
    d.press(answer)
    answered = time.time()
    d.absent(t.awayClosedTitle, "dialog")
    return day, worked, saved, answered


def closed_as_slacking(d, t, gap):
    """The closed time becomes slacking; the user is back, and work goes on from the answer."""
    day, worked, saved, answered = closed_for_a_while(d, t, t.awaySlacking, gap)
    d.find(t.working, "label")
    (work, fish, _), kept = eventually(lambda: whole(d, day)[0][1] > 0 and whole(d, day),
                                       "the slacking on disk")
    check(abs(fish - (answered - saved)) <= 2,
          f"slacking {fish} s, closed {answered - saved:.1f} s up to the answer")
    check(0 <= work - worked <= time.time() - answered + 2,
          f"work {work} s, {worked} s before the gap")
    kinds = [s[0] for s in kept]
    check(kinds[:2] == ["working", "slacking"] and set(kinds[2:]) <= {"working"} and
          abs(kept[1][1] / 1000 - saved) <= 1, f"the stretches {kept}, saved at {saved:.3f}")
    d.app.stop()


def closed_then_clocked_out(d, t, gap):
    """The day ends where the program closed: the gap comes off the day, nothing runs."""
    day, worked, saved, _ = closed_for_a_while(d, t, t.awayClosedClockOut, gap)
    d.find(clocked_out(t), "label")
    eventually(lambda: session(d) is None, "the session's end on disk")
    (work, fish, _), kept = whole(d, day)
    # The instant of closing is read back from the boot clock: a millisecond's difference
    # may keep one second of the gap.
    check(0 <= work - worked <= 1 and fish == 0,
          f"after clocking out: {work} s worked, {fish} s slacking; {worked} s before the gap")
    check(kept and max(s[2] for s in kept) / 1000 <= saved + 1,
          f"a stretch after the close at {saved:.3f}: {kept}")
    d.app.stop()


def not_clocked_out_yesterday(d, t):
    """Yesterday's session, last saved at 20:00, at today's start: the day ends at 18:00."""
    yesterday = datetime.date.today() - datetime.timedelta(days=1)
    seed_yesterday(d, yesterday)
    before, _ = whole(d, yesterday)

    d.start()
    d.find(t.forgottenTitle, "dialog")
    d.find(t.forgottenBody.replace("{duration}", f"2 {t.hoursUnit} 0 {t.minutesUnit}")
           .replace("{end}", "18:00"), "label")
    d.find(t.forgottenKeep.replace("{time}", "20:00"), "push button")
    check(not d.find_all(t.awaySlacking, "push button"), "slacking offered for yesterday")
    d.press(t.forgottenClockOut.replace("{end}", "18:00"))
    d.absent(t.forgottenTitle, "dialog")
    # Nothing runs today: not started, or clocked out by an earlier part of this journey.
    d.find(re.compile(f"^{re.escape(t.statusIdle)}$|{clocked_out(t).pattern}"), "label")
    check(session(d) is None, f"a session after the answer: {session(d)}")

    end_ms = instant(yesterday, 18)[1]
    (work, fish, money), kept = eventually(
        lambda: whole(d, yesterday)[0] != before and whole(d, yesterday),
        "yesterday's row to change")
    check((work, fish) == (8 * 3600, 3600) and money == 9 * 3600 * RATE_UNITS,
          f"yesterday after clocking out at 18:00: {work} s worked, {fish} s slacking, {money}")
    check(max(s[2] for s in kept) == end_ms, f"yesterday's stretches {kept}")
    d.app.stop()


# --- the journey ------------------------------------------------------------------------------

def gap_within_the_day():
    """The run, the gap before it and yesterday stay on their dates: a run near midnight
    waits for it. Returns the gap (whole minutes, 30 unless the day is younger) and the away
    setting it takes to be asked about (the default 10 min, 5 for a gap shorter than 11)."""
    now = datetime.datetime.now()
    midnight = datetime.datetime.combine(now.date() + datetime.timedelta(days=1), datetime.time())
    if (midnight - now).total_seconds() < 150:
        time.sleep((midnight - now).total_seconds() + 2)
    since = (datetime.datetime.now() - datetime.datetime.combine(
        datetime.date.today(), datetime.time())).total_seconds()
    if since < 390:
        time.sleep(390 - since)
        since = 390
    minutes = min(30, int(since - 90) // 60)
    return minutes * 60, 10 if minutes >= 11 else 5


def gaps():
    gap, away = gap_within_the_day()
    en, zh = Texts("en"), Texts("zh")
    with Desktop("gaps") as d:
        for language, part in (("en", lambda: closed_as_slacking(d, en, gap)),
                               ("zh", lambda: closed_then_clocked_out(d, zh, gap)),
                               ("en", lambda: not_clocked_out_yesterday(d, en))):
            d.write_preferences({"language": language, "isConfigDone": "true",
                                 "away_minutes": away})
            part()


if __name__ == "__main__":
    run({"gaps": gaps})
