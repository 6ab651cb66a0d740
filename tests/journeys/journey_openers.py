"""Feedback and Rate Us hand their addresses to the desktop's opener: with one that works, with
one that fails (exits 3) and with none on PATH, where the user is told what to do instead."""
import re
import urllib.parse

from harness import Desktop, Texts, check, eventually, run

STORE = "https://store.example.test/apps/quillo"
MESSAGE = "Great app & more"


def rate_and_feedback(d, t):
    d.press(t.settings)
    d.press(t.rateApp, "list item")
    d.press(t.feedback, "list item")
    d.find(t.feedback, "label")
    d.fill(d.find(t.inputFeedbackContent, "text"), MESSAGE)
    d.press(t.submit)


def working(t):
    with Desktop("openers_working", opener="record") as d:
        d.write_preferences({"language": t.language, "isConfigDone": "true"})
        d.start()
        rate_and_feedback(d, t)
        opened = eventually(lambda: len(d.opened()) == 2 and d.opened(), "both addresses")
        check(opened[0] == STORE, f"opened {opened}")
        mail = urllib.parse.urlsplit(opened[1])
        check(mail.scheme == "mailto" and mail.path == "desk@example.org", f"mail: {opened[1]}")
        body = urllib.parse.parse_qs(mail.query).get("body", [""])[0]
        check(MESSAGE in body, f"the mail's body {body!r} lacks the message")
        check(not d.find_all(t.rateLater), "Rate Us reported a failure")
        check(not d.find_all(re.compile(re.escape(t.sendMailFail))), "feedback reported a failure")


def not_opened(t, opener):
    with Desktop(f"openers_{opener or 'none'}", opener=opener) as d:
        d.write_preferences({"language": t.language, "isConfigDone": "true"})
        d.start()
        d.press(t.settings)
        d.press(t.rateApp, "list item")
        d.press(t.rateLater, "alert")  # a tap dismisses it
        d.absent(t.rateLater, "alert")
        d.press(t.feedback, "list item")
        d.fill(d.find(t.inputFeedbackContent, "text"), MESSAGE)
        d.press(t.submit)
        d.find(t.sendMailFail + "desk@example.org")
        d.press(t.ok)
        d.absent(t.sendMailFail + "desk@example.org")
        d.find(t.feedback, "label")


if __name__ == "__main__":
    run({"working": lambda: working(Texts("en")),
         "failing": lambda: not_opened(Texts("zh"), "fail"),
         "none": lambda: not_opened(Texts("en"), None)})
