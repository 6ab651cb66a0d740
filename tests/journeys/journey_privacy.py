"""Privacy mode over every screen that shows money: the home screen with its goal row, the
slacking bill and the daily summary, the share card, the month summary with its chart and
table of days, and the day itself. No amount, nor a goal's share that would tell one, is in
any name the screen reader reads; durations stay. In both languages."""
import datetime
import re

from harness import Desktop, Texts, check, eventually, run

TODAY = datetime.date.today()
# Distinctive amounts: none of their digits can come from a duration or a date.
EARNED_TODAY = 777.77
EARLIER = TODAY - datetime.timedelta(days=1)
EARNED_EARLIER = 4321.98


def forbidden():
    """Patterns of every amount that could be shown, in any grouping or decimal mark."""
    amounts = [EARNED_TODAY]
    if EARLIER.month == TODAY.month:
        amounts += [EARNED_EARLIER, EARNED_TODAY + EARNED_EARLIER]
    patterns = []
    for amount in amounts:
        whole = str(int(amount))
        grouped = "[,.\u00a0 ]?".join([whole[:-3], whole[-3:]]) if len(whole) > 3 else whole
        patterns.append(grouped)
    return re.compile("|".join(patterns))


def names(d):
    found = []
    for node in d.walk():
        try:
            found.append(f"{node.name} {node.description}")
        except Exception:  # a node gone while walking
            pass
    return found


def nothing_told(d, t, screen):
    amounts = forbidden()
    shown = [n for n in names(d) if amounts.search(n) or re.search(r"[¥$€£]\s*[0-9]", n)]
    check(not shown, f"{screen}: amounts in privacy mode: {shown}")


def privacy(language):
    t = Texts(language)
    with Desktop(f"privacy_{language}", tray=True) as d:
        rows = [(TODAY.isoformat(), 3600, 1800, EARNED_TODAY)]
        if EARLIER.month == TODAY.month:
            rows.append((EARLIER.isoformat(), 7200, 600, EARNED_EARLIER))
        d.seed_days(rows)
        d.write_preferences({"language": language, "isConfigDone": "true",
                             "privacy_mode": "true", "daily_goal": "100"})
        d.start()
        d.find(t.focusWork, "push button")
        # The goal row names its goal hidden, without the share that would tell today's.
        goal = d.find(re.compile("^" + re.escape(t.todayGoalShort) + " "), role=None)
        check("%" not in goal.name and "......" in goal.name, f"goal row: {goal.name!r}")
        nothing_told(d, t, "home")
        check(not re.search(r"[0-9]{3}", d.tray_tooltip()), f"tray: {d.tray_tooltip()!r}")

        d.press(t.fishBill)
        d.find(t.fishBill, "dialog")
        d.find(t.amountsHiddenNote, role=None)
        nothing_told(d, t, "slacking bill")
        d.press(t.ok)
        d.absent(t.fishBill, "dialog")

        d.press(t.earlyOffWork)
        d.find(t.dailySummary, "dialog")
        d.find("01:00:00", role=None)  # durations stay
        nothing_told(d, t, "daily summary")
        d.press(t.continueWork)
        d.absent(t.dailySummary, "dialog")

        d.press(t.shareCard)
        d.find(t.shareCardHint, "label")
        nothing_told(d, t, "share card")
        d.press(t.back)

        d.press(t.settings)
        d.press(t.workRecords, "list item")
        month = (f"{TODAY.year} 年 {TODAY:%m} 月" if language == "zh"
                 else TODAY.strftime("%B %Y"))
        d.press(month, "list item")
        d.find(f"{TODAY:%Y-%m} {t.workSummary}", "label")
        eventually(lambda: d.find_all(re.compile(r"^" + re.escape(f"{TODAY:%m-%d}"))),
                   "the chart's days")
        nothing_told(d, t, "month summary")
        # The CSV export is the one exception, and its hint says so.
        export = d.find(t.exportCsv, "push button")
        check(t.exportCsvPrivacy in export.description,
              f"export hint: {export.description!r}")

        d.press(re.compile(r"^\S+ " + re.escape(f"{TODAY:%m-%d}, ")), role=None)
        title = (f"{TODAY.year}年{TODAY.month}月{TODAY.day}日" if language == "zh"
                 else f"{TODAY:%A}, {TODAY:%B} {TODAY.day}, {TODAY.year}")
        d.find(re.compile("^" + re.escape(title)), "label")
        nothing_told(d, t, "day")


if __name__ == "__main__":
    run({"zh": lambda: privacy("zh"), "en": lambda: privacy("en")})
