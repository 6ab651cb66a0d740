"""A second start on the same data folder hands over to the running program: it ends at
once and the first window comes back, even from the tray."""
from harness import Desktop, Texts, check, run


def second_start():
    t = Texts("zh")
    with Desktop("second_start", tray=True, notifications=True) as d:
        d.write_preferences({"language": "zh", "isConfigDone": "true"})
        first = d.start()
        d.press(t.focusWork)
        d.find(t.working, "label")
        d.close_window()
        d.absent(t.working, "label")
        check(first.running(), "closing to the tray ended the program")

        second = d.start(wait=False)
        check(second.wait_exit(what="the second start to hand over") == 0,
              "the second start failed:\n" + second.log()[-2000:])
        d.app = first
        d.find(t.working, "label")
        check(first.running(), "the first program ended")
        check(len(d.query("SELECT status FROM session")) <= 1, "two sessions stored")


if __name__ == "__main__":
    run({"second_start": second_start})
