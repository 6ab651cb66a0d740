"""The data folder after something went wrong, as the user meets it: a lock file nobody holds,
a ledger left mid-transaction by a writer that died, a disk that fills while a session runs,
a damaged ledger brought back from its daily backup, and another program's file at the first
start (in both languages)."""
import calendar
import contextlib
import datetime
import errno
import hashlib
import os
import re
import shutil
import sqlite3
import subprocess
import time

from harness import Desktop, Texts, check, eventually, run

RATE = 0.00789  # the default 5000 a month over 22 days of 8 hours, per second, 5 decimals


def amount(d, t):
    """Today's amount from the home screen's ledger row."""
    row = d.find(re.compile("^" + re.escape(t.todayEarnings) + " "), "push button")
    return float(re.sub(r"[^0-9.]", "", row.name.split(" ", 1)[1]))


def past_days(count):
    """count days back from today, each with figures of its own."""
    today = datetime.date.today()
    rows = []
    for i in range(count):
        work, fish = 3600 + 7 * i, i % 900
        rows.append(((today - datetime.timedelta(days=i)).isoformat(), work, fish,
                     round((work + fish) * RATE, 5)))
    return rows


def rows_of(path):
    """The day rows of a ledger file, read without touching it (no lock, no journal)."""
    with contextlib.closing(sqlite3.connect(f"file:{path}?immutable=1", uri=True)) as db:
        return db.execute("SELECT date, workDuration, fishDuration, earned FROM daily_record "
                          "ORDER BY date").fetchall()


def quick_check(path):
    try:
        with contextlib.closing(sqlite3.connect(f"file:{path}?immutable=1", uri=True)) as db:
            return [r[0] for r in db.execute("PRAGMA quick_check").fetchall()]
    except sqlite3.DatabaseError as error:
        return [str(error)]


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def set_aside(d):
    """The ledger files the program kept beside the new one."""
    return sorted(p for p in d.data.iterdir()
                  if re.fullmatch(r"quillo\.db\.damaged-\d{8}-\d{6}", p.name))


def recovery_screen(d, t, reason):
    d.find(t.recoveryTitle)
    d.find(reason, "label")
    d.find(t.recoveryFile.replace("{f}", str(d.data / "quillo.db")), "label")
    d.find(t.recoveryStartNew, "push button")
    d.find(t.recoveryQuit, "push button")


# --- a lock file nobody holds ------------------------------------------------------------

def empty_lock():
    t = Texts("en")
    with Desktop("ledger_empty_lock") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        lock = d.data / "quillo.lock"
        for content in (b"", b"\x00\x17not a lock at all\xff\n"):
            # Each case on a ledger of its own: no session comes back from the one before.
            for old in d.data.glob("quillo.db*"):
                old.unlink()
            lock.write_bytes(content)
            # Left by a power cut an hour ago.
            long_ago = time.time() - 3600
            os.utime(lock, (long_ago, long_ago))
            d.start()
            d.press(t.focusWork)
            d.find(t.working, "label")
            first = amount(d, t)
            eventually(lambda: amount(d, t) > first, "the amount to grow")
            holder = lock.read_text(encoding="utf-8", errors="replace").splitlines()
            check(holder[:1] == [str(d.app.pid)],
                  f"the lock ({content!r} before) holds {holder}, the program is {d.app.pid}")
            d.app.stop()


# --- a writer that died mid-transaction ----------------------------------------------------

def seed_version_2(path, days):
    """A ledger as version 2 wrote it: configured, no boot columns."""
    with contextlib.closing(sqlite3.connect(path)) as db:
        db.executescript(
            "CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, workDays INTEGER, "
            "workHours INTEGER, workStartTime TEXT, workEndTime TEXT);"
            "CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
            "fishDuration INTEGER, earned REAL);"
            "CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, "
            "date TEXT);"
            "PRAGMA user_version = 2;")
        db.execute("INSERT INTO config VALUES (1, 5000, 22, 8, '09:00', '18:00')")
        db.executemany("INSERT INTO daily_record VALUES (?, ?, ?, ?)", days)
        db.commit()


def die_mid_transaction(path):
    """Changes every day, drops the configuration and dies before committing: the file holds
    changed pages, the journal the committed ones."""
    before = digest(path)
    child = os.fork()
    if child == 0:
        db = sqlite3.connect(path, isolation_level=None)
        db.execute("PRAGMA journal_mode = DELETE")
        db.execute("PRAGMA cache_size = 1")  # pages spill into the file mid-transaction
        db.execute("BEGIN")
        db.execute("UPDATE daily_record SET workDuration = workDuration + 1000, earned = 0")
        db.execute("DELETE FROM config")
        os._exit(0)
    os.waitpid(child, 0)
    journal = path.with_name(path.name + "-journal")
    check(journal.exists() and journal.stat().st_size > 0, "no journal was left")
    check(digest(path) != before, "nothing of the transaction reached the file")


def hot_journal():
    t = Texts("en")
    with Desktop("ledger_hot_journal") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        ledger = d.data / "quillo.db"
        days = past_days(300)
        seed_version_2(ledger, days)
        die_mid_transaction(ledger)

        d.start()
        d.find(t.focusWork, "push button")
        for failure in (t.loadFailed, t.recoveryTitle, t.saveFailing):
            check(not d.find_all(failure), f"{failure!r} shows")
        # Today's committed figures, not the ones the dead writer left in the file.
        shown = amount(d, t)
        check(abs(shown - days[0][3]) < 0.01, f"today shows {shown}, committed {days[0][3]}")

        d.press(t.settings)
        d.press(t.workRecords, "list item")
        d.find(t.workRecords, "label")
        months = sorted({day[:7] for day, *_ in days}, reverse=True)
        expected = [f"{calendar.month_name[int(m[5:])]} {m[:4]}" for m in months]
        month = re.compile(r"^[A-Z][a-z]+ \d{4}$")
        shown = eventually(lambda: [n.name for n in d.find_all(month, "list item")],
                           "the months' list")
        check(len(shown) >= 3 and shown == expected[:len(shown)],
              f"months shown {shown}, expected {expected}")
        d.reach(expected[-1], "list item")
        d.app.stop()

        check(not ledger.with_name("quillo.db-journal").exists(), "the journal is still there")
        stored = d.query("SELECT date, workDuration, fishDuration, earned FROM daily_record "
                         "ORDER BY date")
        check(stored == sorted(days), "the rows differ from the committed ones: " +
              str(sorted(set(stored) ^ set(days))[:6]))
        config = d.query("SELECT salary, workDays, workHours, workStartTime, workEndTime "
                         "FROM config")
        check(config == [(5000.0, 22, 8, "09:00", "18:00")], f"configuration {config}")


# --- the disk fills up during a session ----------------------------------------------------

def fill(folder):
    """Writes a file until the file system has no byte left; returns it."""
    filler = folder / "filler"
    fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        for size in (1 << 16, 1 << 12, 1):
            block = b"\0" * size
            try:
                while os.write(fd, block) == size:
                    pass
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise
    finally:
        os.close(fd)
    return filler


def stored_work(d):
    rows = d.query("SELECT workDuration FROM daily_record WHERE date = ?",
                   datetime.date.today().isoformat())
    return rows[0][0] if rows else None


def full_disk():
    if os.geteuid() != 0:
        print("full_disk: skipped, mounting a small disk needs root")
        return
    t = Texts("en")
    desktop = Desktop("ledger_full_disk")
    mounted = None
    try:
        with desktop as d:
            mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m,mode=0700", "tmpfs",
                                    str(d.data)], capture_output=True, text=True)
            if mount.returncode != 0:
                print(f"full_disk: skipped, no small disk can be mounted: {mount.stderr.strip()}")
                return
            mounted = d.data
            d.write_preferences({"language": "en", "isConfigDone": "true"})
            d.start()
            d.press(t.focusWork)
            began = time.monotonic()
            d.find(t.working, "label")
            eventually(lambda: list((d.data / "backups").glob("quillo-*.db")),
                       "the day's backup")
            at_start = stored_work(d)
            check(at_start is not None and at_start <= 2, f"stored at the start: {at_start}")

            filler = fill(d.data)
            # Either notice first, so that a wrong one is named rather than waited out.
            failing = re.compile("^" + re.escape(os.path.commonprefix(
                [t.saveFailing, t.saveFailingDiskFull])))
            notice = d.find(failing, timeout=40).name
            check(notice == t.saveFailingDiskFull, f"the notice says {notice!r}")
            check(stored_work(d) == at_start,
                  f"stored {stored_work(d)} s while saving fails, {at_start} s before")
            check(d.find_all(t.working, "label"), "the session stopped when the disk filled")

            filler.unlink()
            d.absent(failing, timeout=40)
            caught_up = time.monotonic() - began
            check(abs(stored_work(d) - caught_up) <= 2,
                  f"stored {stored_work(d)} s once saving works again, {caught_up:.1f} s ran")
            ended = time.monotonic()
            d.app.stop()
            spent = ended - began
            work = stored_work(d)
            check(abs(work - spent) <= 2, f"stored {work} s, the session ran {spent:.1f} s")
    finally:
        if mounted:
            # The program is gone by now; lazily, so that nothing is left mounted.
            subprocess.run(["umount", "--lazy", str(mounted)], check=False)
            shutil.rmtree(desktop.root, ignore_errors=True)


# --- a damaged ledger ----------------------------------------------------------------------

def damaged():
    t = Texts("en")
    with Desktop("ledger_damaged") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.seed_days(past_days(400))
        ledger = d.data / "quillo.db"
        # A day's use: its first save makes the day's backup.
        d.start()
        d.press(t.focusWork)
        d.find(t.working, "label")
        backups = eventually(lambda: list((d.data / "backups").glob("quillo-*.db")),
                             "the day's backup")
        d.app.stop()
        check(len(backups) == 1, f"backups: {backups}")
        backup = backups[0]
        check(quick_check(backup) == ["ok"], f"the backup fails its check: {quick_check(backup)}")
        kept = rows_of(backup)
        check(len(kept) == 400, f"the backup holds {len(kept)} days")
        check(not ledger.with_name("quillo.db-wal").exists(), "the log was not folded at quit")

        with open(ledger, "r+b") as f:
            f.seek(4096)
            f.write(b"\x0d\xff")
        check(quick_check(ledger) != ["ok"], "the damage passes the check")
        damaged_digest = digest(ledger)

        # An older backup that reads, and yesterday's that does not: only the readable ones
        # are offered.
        date = datetime.date.fromisoformat(backup.stem.removeprefix("quillo-"))
        older = backup.with_name(f"quillo-{date - datetime.timedelta(days=2)}.db")
        shutil.copyfile(backup, older)
        backup.with_name(f"quillo-{date - datetime.timedelta(days=1)}.db").write_bytes(
            b"SQLite format 3\0" + b"\xff" * 4000)

        d.start()
        recovery_screen(d, t, t.recoveryDamaged)
        check(not d.find_all(t.focusWork, "push button"), "the home screen shows too")
        restore = re.compile("^" + re.escape(t.recoveryRestore.split("{date}")[0]))
        offered = sorted(n.name for n in d.find_all(restore, "push button"))
        expected = sorted(t.recoveryRestore.replace("{date}", str(day))
                          for day in (date, date - datetime.timedelta(days=2)))
        check(offered == expected, f"offered {offered}, expected {expected}")
        d.press(t.recoveryRestore.replace("{date}", str(date)))
        d.find(t.working, "label")
        d.absent(t.recoveryTitle)
        d.app.stop()

        aside = set_aside(d)
        check(len(aside) == 1, f"files set aside: {[p.name for p in aside]}")
        check(digest(aside[0]) == damaged_digest, f"{aside[0].name} is not the damaged file")
        check(quick_check(ledger) == ["ok"], f"the restored ledger: {quick_check(ledger)}")
        check(backup.exists() and rows_of(backup) == kept, "the backup itself changed")
        # Every day as the backup held it; today's session went on from its last save.
        today = datetime.date.today().isoformat()
        restored = d.query("SELECT date, workDuration, fishDuration, earned FROM daily_record "
                           "ORDER BY date")
        check([r for r in restored if r[0] != today] == [r for r in kept if r[0] != today],
              "the restored days differ from the backup's")
        now, then = ([r for r in rows if r[0] == today] for rows in (restored, kept))
        check(len(now) == 1 and now[0][1] >= then[0][1], f"today: {now}, backed up {then}")


# --- another program's file at the first start ---------------------------------------------

def foreign_first_start(language):
    t = Texts(language)
    with Desktop(f"ledger_foreign_{language}") as d:
        if language != "en":
            d.write_preferences({"language": language})
        ledger = d.data / "quillo.db"
        with contextlib.closing(sqlite3.connect(ledger)) as db:
            db.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)")
            db.execute("INSERT INTO notes (body) VALUES ('buy milk')")
            db.commit()
        foreign = digest(ledger)

        d.start()
        recovery_screen(d, t, t.recoveryForeign)
        d.find(t.recoveryNoBackup, "label")
        check(not d.find_all(t.saveConfig, "push button"), "the configuration form shows too")
        d.press(t.recoveryStartNew)
        d.find(t.saveConfig, "push button")
        d.absent(t.recoveryTitle)
        # The new ledger takes the configuration like any first one.
        d.press(t.saveConfig)
        d.find(t.focusWork, "push button")
        d.app.stop()

        aside = set_aside(d)
        check(len(aside) == 1 and digest(aside[0]) == foreign,
              f"the foreign file was not kept as it was: {[p.name for p in aside]}")
        tables = d.query("SELECT name FROM sqlite_master WHERE type = 'table'")
        check(("notes",) not in tables, f"the new ledger holds {tables}")
        config = d.query("SELECT salary, workDays, workHours FROM config")
        check(config == [(5000.0, 22, 8)], f"configuration {config}")


if __name__ == "__main__":
    run({"empty_lock": empty_lock, "hot_journal": hot_journal, "full_disk": full_disk,
         "damaged": damaged, "foreign_first_start": lambda: foreign_first_start("en"),
         "foreign_first_start_zh": lambda: foreign_first_start("zh")})
