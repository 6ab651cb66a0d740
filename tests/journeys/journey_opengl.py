"""Drawn with OpenGL, as a machine with a graphics driver draws (here Mesa in software): the
start loads the driver ahead of the window, the home screen shows and works, and Ctrl+Q ends
the program with the session kept."""
from harness import Desktop, Texts, check, run


def opengl():
    t = Texts("en")
    with Desktop("opengl", env={"QSG_RHI_BACKEND": "opengl", "QSG_INFO": "1"}) as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        d.start()
        d.press(t.focusWork)
        d.find(t.working, "label")
        check("Using QRhi with backend OpenGL" in d.app.log(),
              "not drawn with OpenGL:\n" + d.app.log()[-2000:])
        d.focus_window()
        d.key("ctrl+q")
        # A session runs: quitting asks first; the day keeps counting.
        d.press(t.quitKeepCounting)
        check(d.app.wait_exit(what="Ctrl+Q to end the program") == 0, "Ctrl+Q failed")
        check(d.query("SELECT status FROM session"), "the running session was not kept")


if __name__ == "__main__":
    run({"opengl": opengl})
