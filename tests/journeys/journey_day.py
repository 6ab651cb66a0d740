"""The day view: a worked day's stretches as the clock saw them; a forgotten clock-out set right
in the form of a stretch (the day's row and the month follow, and Undo puts it back); a
forgotten morning added; edits refused at their field; the list in Chinese."""
import contextlib
import datetime
import decimal
import re
import sqlite3
import time

from harness import Desktop, Texts, check, clocked_out, eventually, run

RATE_UNITS = 789  # the default rate, 0.00789 a second, in 0.00001 units


# --- what the ledger holds --------------------------------------------------------------------

def stretches(d, day):
    """The day's stored stretches: (kind, start_ms, end_ms, seconds, money, edited)."""
    return d.query("SELECT kind, start_ms, end_ms, seconds, money, edited FROM interval "
                   "WHERE date = ? ORDER BY start_ms", day.isoformat())


def day_row(d, day):
    rows = d.query("SELECT workDuration, fishDuration, earned FROM daily_record WHERE date = ?",
                   day.isoformat())
    check(len(rows) == 1, f"the row of {day}: {rows}")
    return rows[0]


def whole(d, day):
    """The day's row, checked to hold exactly what its stretches add up to."""
    work, fish, earned = day_row(d, day)
    kept = stretches(d, day)
    sums = (sum(s[3] for s in kept if s[0] == "working"),
            sum(s[3] for s in kept if s[0] == "slacking"), sum(s[4] for s in kept))
    check((work, fish, round(earned * 100000)) == sums,
          f"the row of {day} ({work}, {fish}, {earned}) is not its stretches' sums {sums}")
    return work, fish, round(earned * 100000)


def ledger(d):
    """Everything an edit could touch, to show that nothing was written."""
    return (d.query("SELECT * FROM interval ORDER BY id"),
            d.query("SELECT * FROM daily_record ORDER BY date"))


def instant(day, hour, minute):
    """Local time of the day as (UTC ms, seconds east of UTC)."""
    local = datetime.datetime.combine(day, datetime.time(hour, minute)).astimezone()
    return int(local.timestamp() * 1000), int(local.utcoffset().total_seconds())


def seed_day(d, day, plan):
    """Writes a stored day of (kind, start "HH:mm", end "HH:mm") stretches and its row while the
    program is not running, as the timer would have written them."""
    rows, totals = [], {"working": 0, "slacking": 0}
    for kind, start, end in plan:
        start_ms, start_offset = instant(day, *map(int, start.split(":")))
        end_ms, end_offset = instant(day, *map(int, end.split(":")))
        seconds = (end_ms - start_ms) // 1000
        totals[kind] += seconds
        rows.append((day.isoformat(), kind, start_ms, start_offset, end_ms, end_offset, seconds,
                     seconds * RATE_UNITS, RATE_UNITS, "timer", 0))
    money = sum(r[7] for r in rows)
    with contextlib.closing(sqlite3.connect(d.data / "quillo.db")) as db:
        db.executemany("INSERT INTO interval (date, kind, start_ms, start_offset, end_ms, "
                       "end_offset, seconds, money, rate, source, edited) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
        db.execute("INSERT INTO daily_record VALUES (?, ?, ?, ?)",
                   (day.isoformat(), totals["working"], totals["slacking"], money / 100000))
        db.commit()


# --- what the screen shows --------------------------------------------------------------------

def clock(ms):
    return datetime.datetime.fromtimestamp(ms / 1000).strftime("%H:%M")


def length(t, seconds):
    hours, minutes = seconds // 3600, seconds % 3600 // 60
    text = f"{minutes} {t.minutesUnit}"
    return f"{hours} {t.hoursUnit} {text}" if hours else text


def yuan(units):
    amount = (decimal.Decimal(units) / 100000).quantize(decimal.Decimal("0.01"),
                                                         decimal.ROUND_HALF_UP)
    return f"¥{amount}"


def row_text(t, stretch):
    """A list row as the table's words write a stored stretch."""
    kind, start_ms, end_ms, seconds, money, edited = stretch
    text = (t.stretchRow.replace("{start}", clock(start_ms)).replace("{end}", clock(end_ms))
            .replace("{kind}", t.kindWork if kind == "working" else t.kindSlacking)
            .replace("{length}", length(t, seconds)).replace("{money}", yuan(money)))
    return text + f" · {t.stretchEdited}" if edited else text


ROW = re.compile(r"^\d\d:\d\d – ")


def shown_rows(d):
    """The day view's list, top to bottom."""
    rows = d.find_all(ROW, "list item")
    return [n.name for n in sorted(rows, key=lambda n: n.extents()[1])]


def rows_are(d, t, day, what):
    expected = [row_text(t, s) for s in stretches(d, day)]
    eventually(lambda: shown_rows(d) == expected, f"{what}: the rows {expected}")
    return expected


def totals_text(t, work, fish, money):
    return (t.dayTotals.replace("{work}", length(t, work)).replace("{fish}", length(t, fish))
            .replace("{money}", yuan(money)))


def title_of(day):
    return f"{day:%A}, {day:%B} {day.day}, {day.year}"


def open_row(d, t, index):
    rows = sorted(d.find_all(ROW, "list item"), key=lambda n: n.extents()[1])
    d.click(rows[index])
    d.find(t.stretchEditTitle, "dialog")


def field_says(d, label, message):
    """The refusal stands right under the field it is about."""
    field = d.find(label, "text")
    # The tree shows it as a label: the alert role the field gives it does not reach it.
    error = d.find(message, "label")
    fx, fy, fw, fh = field.extents()
    ex, ey, _, _ = error.extents()
    check(fx - 40 <= ex <= fx + fw and 0 <= ey - (fy + fh) <= 24,
          f"{message!r} at {error.extents()}, not under the field {label!r} at {field.extents()}")


def fill_times(d, t, start, end):
    for label, text in ((t.stretchStart, start), (t.stretchEnd, end)):
        field = d.find(label, "text")
        d.fill(field, text)
        eventually(lambda: field.text() == text, f"{label} to read {text}")


# --- the journey ------------------------------------------------------------------------------

def wait_past_midnight():
    """The journey stays on one day: a start just before midnight waits for it."""
    now = datetime.datetime.now()
    left = (datetime.datetime.combine(now.date() + datetime.timedelta(days=1),
                                      datetime.time()) - now).total_seconds()
    if left < 120:
        time.sleep(left + 2)


def worked_day(d, t):
    """Work, slacking, work, clock-out; the day view lists them as the clock saw them."""
    wait_past_midnight()
    today = datetime.date.today()
    moments = []
    for button, status, seconds in ((t.focusWork, t.working, 20), (t.startFish, t.slacking, 10),
                                    (t.focusWork, t.working, 3)):
        d.press(button)
        moments.append(time.time())
        d.find(status, "label")
        time.sleep(seconds)
    d.focus_window()
    d.key("ctrl+e")
    d.find(t.dailySummary, "label")
    d.press(t.confirmOffWork)
    moments.append(time.time())
    d.find(clocked_out(t), "label")

    kept = eventually(lambda: len(stretches(d, today)) == 3 and stretches(d, today),
                      "three stretches of today in the ledger")
    check([s[0] for s in kept] == ["working", "slacking", "working"], f"kinds: {kept}")
    for index, (kind, start_ms, end_ms, seconds, _, _) in enumerate(kept):
        began, ended = moments[index], moments[index + 1]
        check(abs(start_ms / 1000 - began) <= 2 and abs(end_ms / 1000 - ended) <= 2,
              f"the {kind} stretch {start_ms}–{end_ms} ms, pressed {began:.1f}–{ended:.1f} s")
        check(abs(seconds - (ended - began)) <= 2, f"the {kind} stretch counted {seconds} s")
    whole(d, today)

    d.press(t.dayToday)
    d.find(title_of(today), "label")
    rows_are(d, t, today, "today's stretches")
    work, fish, money = whole(d, today)
    d.find(totals_text(t, work, fish, money), "label")
    d.press(t.back)
    return today


def open_day(d, t, day):
    """Work Records → the day's month → the day's row of its table."""
    d.press(t.settings)
    d.press(t.workRecords, "list item")
    d.press(f"{day:%B %Y}", "list item")
    d.find(f"{day:%Y-%m} {t.workSummary}", "label")
    d.press(day_in_table(day), role=None)
    d.find(title_of(day), "label")


def day_in_table(day):
    """The month table's row of the day (a row of the table, whatever role it takes)."""
    return re.compile("^" + re.escape(f"{day:%a %m-%d}, "))


def summary_shows(d, t, day):
    """The month summary's total and the day's row as the ledger now holds them."""
    month = d.query("SELECT SUM(workDuration), SUM(earned) FROM daily_record WHERE date LIKE ?",
                    f"{day:%Y-%m}-%")[0]
    work, _, money = whole(d, day)
    earned = decimal.Decimal(month[1]).quantize(decimal.Decimal(1), decimal.ROUND_HALF_UP)
    d.find(f"¥{earned}", "label")
    d.find(f"{month[0] / 3600:.1f}h", "label")
    row = d.find(day_in_table(day)).name
    check(f", {t.workDuration} {length(t, work)}, " in row and f", {t.earnings} {yuan(money)}, "
          in row, f"the month's row of {day}: {row}")


def forgotten_clock_out(d, t, day):
    """The last stretch ran on to 23:40: its end set to 18:00 takes 5 h 40 min off the day,
    in its row, its list and the month; Undo puts them back."""
    before = whole(d, day)
    listed = rows_are(d, t, day, "the seeded day")
    check(len(listed) == 3, f"rows: {listed}")
    d.find(totals_text(t, *before), "label")
    cut = 5 * 3600 + 40 * 60

    def set_end():
        open_row(d, t, 2)
        end = d.find(t.stretchEnd, "text")
        check(end.text() == "23:40", f"the end field reads {end.text()!r}")
        d.fill(end, "18:00")
        eventually(lambda: end.text() == "18:00", "the end to read 18:00")
        d.press(t.saveFile)
        d.absent(t.stretchEditTitle, "dialog")
        d.find(t.stretchChanged, "alert")
        eventually(lambda: whole(d, day)[0] == before[0] - cut, "the day's row to drop")
        check(whole(d, day) == (before[0] - cut, before[1], before[2] - cut * RATE_UNITS),
              f"after the edit: {whole(d, day)}")

    set_end()
    d.press(t.undo)
    eventually(lambda: whole(d, day) == before, "Undo to put the day back")
    check(rows_are(d, t, day, "the day after Undo") == listed, "Undo left the rows changed")
    d.find(totals_text(t, *before), "label")

    set_end()
    rows = rows_are(d, t, day, "the day after the edit")
    check(rows[2].startswith("13:00 – 18:00 · ") and rows[2].endswith(t.stretchEdited),
          f"the edited row: {rows[2]}")
    d.find(totals_text(t, *whole(d, day)), "label")
    d.press(t.back)
    summary_shows(d, t, day)
    d.press(day_in_table(day), role=None)
    d.find(title_of(day), "label")


def forgotten_morning(d, t, day):
    before = whole(d, day)
    d.press(t.stretchAdd)
    d.find(t.stretchAdd, "dialog")
    fill_times(d, t, "07:00", "08:00")
    d.press(t.saveFile)
    d.absent(t.stretchAdd, "dialog")
    d.find(t.stretchAdded, "alert")
    eventually(lambda: whole(d, day)[0] == before[0] + 3600, "the day's row to grow by an hour")
    check(whole(d, day) == (before[0] + 3600, before[1], before[2] + 3600 * RATE_UNITS),
          f"after adding: {whole(d, day)}")
    rows = rows_are(d, t, day, "the day with its morning")
    check(len(rows) == 4 and rows[0].startswith("07:00 – 08:00 · " + t.kindWork),
          f"rows: {rows}")
    d.find(totals_text(t, *whole(d, day)), "label")


def refusals(d, t, day):
    """Each refused edit says why under its field, and nothing is written."""
    cases = (("08:30", "08:10", t.stretchEnd, t.stretchEndsBeforeStart),
             ("08:30", "09:30", t.stretchEnd,
              t.stretchOverlaps.replace("{start}", "09:00").replace("{end}", "12:00")),
             ("25:00", "08:40", t.stretchStart, t.stretchTimeInvalid))
    d.press(t.stretchAdd)
    d.find(t.stretchAdd, "dialog")
    for start, end, label, message in cases:
        stored = ledger(d)
        fill_times(d, t, start, end)
        d.press(t.saveFile)
        field_says(d, label, message)
        d.find(t.stretchAdd, "dialog")
        check(ledger(d) == stored, f"{start}–{end} changed the ledger")
    d.press(t.cancel)
    d.absent(t.stretchAdd, "dialog")


def day_view():
    t = Texts("en")
    zh = Texts("zh")
    with Desktop("day") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        today = worked_day(d, t)

        # A stored day before it, whose clock-out was forgotten until 23:40.
        d.app.stop()
        yesterday = today - datetime.timedelta(days=1)
        seed_day(d, yesterday, (("working", "09:00", "12:00"), ("slacking", "12:00", "12:30"),
                                ("working", "13:00", "23:40")))
        d.start()
        open_day(d, t, yesterday)
        forgotten_clock_out(d, t, yesterday)
        forgotten_morning(d, t, yesterday)
        refusals(d, t, yesterday)

        d.app.stop()
        d.write_preferences({"language": "zh", "isConfigDone": "true"})
        d.start()
        d.press(zh.dayToday)
        rows = rows_are(d, zh, today, "today's stretches in Chinese")
        check([r.split(" · ")[1] for r in rows] == [zh.kindWork, zh.kindSlacking, zh.kindWork],
              f"rows: {rows}")
        d.find(totals_text(zh, *whole(d, today)), "label")


if __name__ == "__main__":
    run({"day": day_view})
