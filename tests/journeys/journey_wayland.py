"""The program as a native Wayland client, under a headless sway: its window and app id, the
home screen, a second start that hands over, and the compact view. sway refuses to run as
root: started as root, the journey runs itself as an unprivileged user made for it."""
import contextlib
import glob
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

USER = "quillo-journey"
APP_ID = "com.tessaly.quillo"


def as_unprivileged_user():
    """Runs this journey again as USER, on copies of the program and the journey files that
    the user can read, and brings its artifacts back."""
    try:
        pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        USER], check=True)
    here = Path(__file__).resolve().parent
    host = Path(os.environ["QUILLO_HOST_PROGRAM"]).resolve()
    artifacts = Path(os.environ.get("JOURNEY_ARTIFACTS", tempfile.gettempdir()))
    work = Path(tempfile.mkdtemp(prefix="journey-wayland-"))
    try:
        shutil.copytree(host.parent, work / "bin", ignore=shutil.ignore_patterns("tools"))
        shutil.copytree(here, work / "tests/journeys",
                        ignore=shutil.ignore_patterns("__pycache__"))
        (work / "src/app/i18n").mkdir(parents=True)
        shutil.copy(here.parents[1] / "src/app/i18n/TextTable.cpp", work / "src/app/i18n")
        (work / "artifacts").mkdir()
        subprocess.run(["chown", "-R", USER, str(work)], check=True)
        os.chmod(work, 0o755)
        env = {k: v for k, v in os.environ.items() if k in ("PATH", "LANG", "LC_ALL", "TZ")}
        env.update({"QUILLO_HOST_PROGRAM": str(work / "bin" / host.name),
                    "JOURNEY_ARTIFACTS": str(work / "artifacts")})
        code = subprocess.run(["runuser", "-u", USER, "--", "env", *[f"{k}={v}" for k, v in env.items()],
                               sys.executable, str(work / "tests/journeys" / Path(__file__).name)]
                              ).returncode
        shutil.copytree(work / "artifacts", artifacts, dirs_exist_ok=True)
        return code
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__" and os.geteuid() == 0:
    sys.exit(as_unprivileged_user())

from harness import Desktop, JourneyFailure, Texts, check, eventually, run  # noqa: E402


class WaylandDesktop(Desktop):
    """A private headless sway instead of Xvfb; the pointer and keyboard of a Wayland session
    cannot be faked from outside, so controls are pressed through their accessible action, as
    a screen reader presses them."""

    def _start_display(self):
        config = self.root / "sway.config"
        # Activation requests focus the window (sway's default only marks it urgent).
        config.write_text(f"output HEADLESS-1 resolution {self.screen}\nxwayland disable\n"
                          "focus_on_window_activation focus\n")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(self.home),
               "XDG_RUNTIME_DIR": str(self.runtime), "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        with open(self.root / "sway.log", "w") as log:
            self._spawn(["sway", "-c", str(config)], env=env, stdout=log, stderr=subprocess.STDOUT)

        def socket():
            names = [p for p in glob.glob(str(self.runtime / "wayland-*")) if not p.endswith(".lock")]
            ipc = glob.glob(str(self.runtime / "sway-ipc.*.sock"))
            return names and ipc and (Path(names[0]).name, ipc[0])

        self.wayland, self.swaysock = eventually(socket, "sway to start", timeout=15)
        self.display = None
        os.environ.pop("DISPLAY", None)
        os.environ.update({"WAYLAND_DISPLAY": self.wayland, "SWAYSOCK": self.swaysock})

    def _start_buses(self):
        super()._start_buses()
        self.env.update({"WAYLAND_DISPLAY": self.wayland, "SWAYSOCK": self.swaysock})

    def start(self, *args, env=None, wait=True):
        app = super().start(*args, env={"QT_QPA_PLATFORM": "wayland", **(env or {})}, wait=wait)
        if wait:
            self.focus_window()
        return app

    def focus_window(self, title=None):
        """Gives the program's window the keyboard. A headless sway has no keyboard until a
        virtual one exists, and a window mapped before it never hears of it: one idle wtype
        keeps a keyboard in the seat, and focusing the window again sends it the keyboard."""
        if not getattr(self, "keyboard", None):
            self.keyboard = self._spawn(["wtype", "-s", "600000"])
        swaymsg = ["swaymsg", f"[pid={self.app.pid}] focus"]
        eventually(lambda: subprocess.run(swaymsg, env=self.env, capture_output=True).returncode == 0,
                   "the window to take the focus")

    def key(self, *keys):
        """Real key presses through the compositor's virtual keyboard (wtype)."""
        for key in keys:
            argv = ["wtype"]
            *mods, name = key.split("+")
            for mod in mods:
                argv += ["-M", mod]
            argv += ["-k", name]
            for mod in mods:
                argv += ["-m", mod]
            subprocess.run(argv, env=self.env, check=True)

    def press(self, name, role="push button", timeout=8.0):
        """Tabs to the control and presses Space, as a keyboard user does."""
        node = self.tab_to(name, role)
        self.key("space")
        return node

    def toplevels(self):
        """The compositor's windows of the running program: (app id, title, focused, size)."""
        tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], env=self.env, check=True,
                                         capture_output=True, text=True).stdout)
        found = []

        def visit(node):
            if node.get("pid") == self.app.pid:
                rect = node.get("rect", {})
                found.append((node.get("app_id"), node.get("name"), node.get("focused"),
                              (rect.get("width"), rect.get("height"))))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                visit(child)

        visit(tree)
        return found

    def screenshot(self, label):
        path = self.artifacts / f"{label}.png"
        subprocess.run(["grim", str(path)], env=self.env, timeout=15, capture_output=True)
        return path

    def _report_failure(self, error, tb):
        super()._report_failure(error, tb)
        with contextlib.suppress(Exception):
            self.screenshot("screen")
            shutil.copy(self.root / "sway.log", self.artifacts / "sway.log")


def wayland():
    t = Texts("en")
    with WaylandDesktop("wayland") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        first = d.start()
        d.find(t.focusWork, "push button")

        # The window carries the launcher entry's name as its app id.
        windows = eventually(d.toplevels, "the window in the compositor's tree")
        check([w[0] for w in windows] == [APP_ID], f"the compositor sees {windows}")
        shot = d.screenshot("home")
        check(shot.exists() and shot.stat().st_size > 10_000, "grim took no screenshot")

        # The compact view: a second, normal small window; its button says it stays not above.
        button = d.find(t.compactViewShow, "push button")
        check(button.description == t.compactViewNotAbove,
              f"the compact view's button says {button.description!r}")
        d.key("w")
        d.find(t.working, "label")
        d.press(t.compactViewShow)
        both = eventually(lambda: len(d.toplevels()) == 2 and d.toplevels(),
                          "the compact view's window")
        check(all(w[0] == APP_ID for w in both), f"the compositor sees {both}")
        d.find(t.compactViewHide, "push button")
        d.screenshot("compact-view")

        # A second start hands over and ends; the running window asks for the focus.
        second = d.start(wait=False)
        check(second.wait_exit(what="the second start to hand over") == 0,
              "the second start failed:\n" + second.log()[-2000:])
        d.app = first
        eventually(lambda: "Showing the window for a later start" in first.log(),
                   "the running program to show its window")
        check(first.running(), "the first program ended")
        # Through xdg-activation the main window takes the focus back from the compact view.
        eventually(lambda: any(w[1] == "Quillo" and w[2] for w in d.toplevels()),
                   "the main window to take the focus")
        check(first.stop() == 0, "the program did not end cleanly on SIGTERM")


if __name__ == "__main__":
    run({"wayland": wayland})
