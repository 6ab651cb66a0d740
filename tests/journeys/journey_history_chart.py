"""The history as the user reads it, in both languages: three months with their totals on
the list's cards, one month's chart walked day by day with the keyboard (the tip and the
screen reader's name of each day), then a day opened from the table (English) or from the
chart with Enter (Chinese)."""
import re

from harness import Desktop, Texts, check, eventually, run

DAYS = [("2026-09-30", 600, 60, 5.2074), ("2026-10-05", 3600, 600, 33.138),
        ("2026-11-10", 7200, 0, 56.808), ("2026-11-11", 1800, 1800, 28.404)]
# Each November day's four figures: earnings, hourly rate, work and slacking hours.
NOVEMBER = [("11-10", "¥56.81", "¥28.40", "2", "0"), ("11-11", "¥28.40", "¥56.81", "0.5", "0.5")]


def figures(t, day):
    _, earned, hourly, work, fish = day
    return [f"{t.earnings} {earned}", f"{t.avgHEarnings} {hourly}",
            f"{t.workDuration} {work} {t.hoursUnit}", f"{t.fishDuration} {fish} {t.hoursUnit}"]


def day_name(t, day):
    return t.chartDayName.replace("%1", day[0]).replace(
        "%2", t.figureSeparator.join(figures(t, day)))


def chart_name(chart):
    chart.acc.clear_cache()
    return chart.name


def history_chart(language):
    t = Texts(language)
    with Desktop(f"history_chart_{language}") as d:
        d.write_preferences({"language": language, "isConfigDone": "true"})
        d.seed_days(DAYS)
        d.start()
        d.press(t.settings)
        d.press(t.workRecords, "list item")
        d.find(t.workRecords, "label")

        # Every card carries its month's totals; no card calls itself this month's summary.
        month = re.compile(r"\d{4}")

        def card_texts():
            texts = [card.description for card in d.find_all(month, "list item")]
            ready = len(texts) >= 3 and all(text.startswith(t.earnings + " ¥") for text in texts)
            return texts if ready else None

        descriptions = eventually(card_texts, "the three months' cards with their totals")
        november = t.figureSeparator.join(
            [f"{t.earnings} ¥85", f"{t.workDuration} 2.5h", f"{t.fishDuration} 30m"])
        check(november in descriptions, f"no card reads {november!r}: {descriptions}")
        d.absent(t.monthlySummary, "label", timeout=0.5)

        title = "November 2026" if language == "en" else "2026 年 11 月"
        d.press(title, "list item")
        d.find("2026-11 " + t.workSummary, "label")

        # Tab into the chart: its first recorded day has the focus, its tip shows.
        chart = d.tab_to(t.dailyChart, "chart")
        eventually(lambda: chart_name(chart) == day_name(t, NOVEMBER[0]),
                   f"the chart to name {NOVEMBER[0][0]}")
        tip = "\n".join([NOVEMBER[0][0]] + figures(t, NOVEMBER[0]))
        d.find(tip, "tool tip")
        d.key("Right")
        eventually(lambda: chart_name(chart) == day_name(t, NOVEMBER[1]),
                   f"the chart to name {NOVEMBER[1][0]}, not {chart_name(chart)!r}")
        d.find("\n".join([NOVEMBER[1][0]] + figures(t, NOVEMBER[1])), "tool tip")
        d.key("Left")
        eventually(lambda: chart_name(chart) == day_name(t, NOVEMBER[0]), "the first day again")

        if language == "en":
            # The table under the chart still opens a day.
            d.press(re.compile(r"^Tue 11-10, "), role=None)
            d.find("Tuesday, November 10, 2026", "label")
        else:
            d.key("Return")
            d.absent("2026-11 " + t.workSummary, "label")


if __name__ == "__main__":
    run({"en": lambda: history_chart("en"), "zh": lambda: history_chart("zh")})
