"""History: a ledger of several months, the months' list, one month's summary, and its CSV
export to a file the user names."""
import re

from harness import Desktop, Texts, check, eventually, run

DAYS = [("2026-09-30", 600, 60, 5.2074), ("2026-10-05", 3600, 600, 33.138),
        ("2026-11-10", 7200, 0, 56.808), ("2026-11-11", 1800, 1800, 28.404)]


def export(d, t, name, saved, lines):
    d.press(t.exportCsv)
    d.find(t.exportCsv, "dialog")
    if name:
        fields = d.find_all(role="text")
        check(fields, "the save dialog has no file name field")
        field = min(fields, key=lambda n: n.extents()[1])
        d.fill(field, name)
        eventually(lambda: field.text() == name, "the file name to be typed")
    d.press(t.saveFile)
    d.find(t.exportCsvSaved.replace("{path}", str(saved)), "alert")
    content = saved.read_text(encoding="utf-8")
    check(content.splitlines() == lines, f"{saved.name} holds:\n{content}")


def history():
    t = Texts("en")
    with Desktop("history") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.seed_days(DAYS)
        d.start()
        d.press(t.settings)
        d.press(t.workRecords, "list item")
        d.find(t.workRecords, "label")
        expected = ["November 2026", "October 2026", "September 2026"]
        month = re.compile(r"^[A-Z][a-z]+ \d{4}$")
        months = eventually(lambda: [n.name for n in d.find_all(month, "list item")],
                            "the months' list")
        check(months == expected, f"months: {months}")

        d.press("November 2026", "list item")
        d.find("2026-11 " + t.workSummary, "label")
        for figure in ("¥85", "2.5h", "30m", t.workRatio + " 83%", t.fishRatio + " 17%"):
            d.find(figure, "label")

        # The proposed file, then one the user names.
        lines = ["date,work_seconds,slack_seconds,earned", "2026-11-10,7200,0,56.80800",
                 "2026-11-11,1800,1800,28.40400"]
        export(d, t, None, d.home / "Documents" / "quillo-2026-11.csv", lines)
        export(d, t, "november.csv", d.home / "Documents" / "november.csv", lines)

        d.press(t.back)
        d.find(t.workRecords, "label")
        d.absent("2026-11 " + t.workSummary, "label")
        d.press(t.back)
        d.find(t.settings, "label")


if __name__ == "__main__":
    run({"history": history})
