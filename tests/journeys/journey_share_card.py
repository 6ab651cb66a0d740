"""The share card: a PNG under Pictures, the same image on the clipboard, and the first share
announced as an achievement on the notification server."""
import re

from harness import Desktop, Texts, check, eventually, run

PNG = b"\x89PNG\r\n\x1a\n"


def share_card():
    t = Texts("zh")
    with Desktop("share_card", notifications=True) as d:
        d.write_preferences({"language": "zh", "isConfigDone": "true"})
        d.start()
        d.press(t.focusWork)
        home_button = d.find(t.shareCard, "push button").extents()
        d.press(t.shareCard)
        d.find(t.shareCardHint, "label")

        def card_share_button():
            # The card page's own button: the last in the tree, not where the home's stood. The
            # home's button, sliding away with its page, may be found and gone by the click.
            buttons = [n for n in d.find_all(t.shareCard, "push button")
                       if n.extents() != home_button]
            return buttons[-1] if buttons else None

        for attempt in range(3):
            try:
                d.click(eventually(card_share_button, "the card's share button"))
                break
            except NotImplementedError:
                check(attempt < 2, "the card's share button kept going away")

        saved = d.find(re.compile("^" + re.escape(t.shareCardSaved.split("{path}")[0])), "alert")
        pictures = sorted((d.home / "Pictures" / "Quillo").glob("*.png"))
        check(len(pictures) == 1, f"pictures: {pictures}")
        image = pictures[0].read_bytes()
        check(image.startswith(PNG) and len(image) > 2000, f"{pictures[0]} is no card image")
        check(str(pictures[0]) in saved.name, f"the message names another file: {saved.name}")
        check(b"image/png" in d.clipboard("TARGETS"), "the clipboard holds no image")
        check(d.clipboard("image/png").startswith(PNG), "the clipboard's image is no PNG")
        eventually(lambda: any(t.achShareFirst in c["summary"] + c["body"]
                               for c in d.fake_calls("notify")),
                   "the first share's achievement notification")


if __name__ == "__main__":
    run({"share_card": share_card})
