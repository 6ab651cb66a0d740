"""Runs the real program on a private desktop and drives it as a user does.

A Desktop starts a private X display (Xvfb), a session bus and the accessibility bus, and on
request a tray watcher and a notification server (fakes.py), a loopback web server and a
recording or failing opener on PATH, with a temporary HOME and data folder. Controls are found
in the accessibility tree (name, role, SHOWING) and pressed with real pointer and keyboard
input (XTest through xdotool). When a journey fails, the tree's names, a screenshot and the
program's log are written to the journey's artifact folder.
"""
import contextlib
import http.server
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import traceback
from pathlib import Path

HOST = os.environ.get("QUILLO_HOST_PROGRAM", "")
ARTIFACTS = Path(os.environ.get("JOURNEY_ARTIFACTS", tempfile.gettempdir()))
HERE = Path(__file__).resolve().parent
APP_NAME = "quillo"  # the program's name: its node in the accessibility tree
WINDOW_TITLE = "Quillo"

# Short polls: every wait ends as soon as what it waits for is there.
POLL = 0.05


class JourneyFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailure(message)


def eventually(probe, what, timeout=8.0):
    """Polls probe() until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except JourneyFailure as error:
            last_error = error
        if time.monotonic() > deadline:
            detail = f" ({last_error})" if last_error else ""
            raise JourneyFailure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(POLL)


class Node:
    """One accessible object with what a user sees of it."""

    def __init__(self, acc):
        self.acc = acc

    @property
    def name(self):
        return self.acc.name or ""

    @property
    def role(self):
        return self.acc.getRoleName()

    @property
    def description(self):
        return self.acc.description or ""

    def states(self):
        import pyatspi

        state_set = self.acc.getState()
        return {pyatspi.stateToString(s) for s in state_set.getStates()}

    def extents(self):
        import pyatspi

        box = self.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def centre(self):
        x, y, w, h = self.extents()
        return x + w // 2, y + h // 2

    def text(self):
        """The text a field holds, else its name."""
        try:
            t = self.acc.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return self.name

    def value(self):
        """The number a spin button or slider holds."""
        return self.acc.queryValue().currentValue

    def __repr__(self):
        return f"<{self.role} {self.name!r}>"


class App:
    """One run of the program."""

    def __init__(self, desktop, process, log_path):
        self.desktop = desktop
        self.process = process
        self.log_path = log_path

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def log(self):
        return Path(self.log_path).read_text(encoding="utf-8", errors="replace")

    def signal(self, sig):
        if self.running():
            os.kill(self.process.pid, sig)

    def wait_exit(self, timeout=10.0, what="the program to end"):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailure(f"timed out after {timeout:.0f} s waiting for {what}") from None

    def stop(self):
        """Ends the program as logout does (SIGTERM) and waits for it."""
        self.signal(signal.SIGTERM)
        return self.wait_exit(what="the program to end after SIGTERM")

    def kill(self):
        self.signal(signal.SIGKILL)
        self.process.wait(10)


class HttpServer:
    """A loopback web server whose routes the journey sets: path -> handler(request)."""

    def __init__(self):
        self.routes = {}
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                server.requests.append(self.path)
                route = server.routes.get(self.path.split("?")[0])
                if route is None:
                    self.send_error(404)
                    return
                route(self)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def base(self):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def send_bytes(request, body, content_type="application/octet-stream"):
    request.send_response(200)
    request.send_header("Content-Type", content_type)
    request.send_header("Content-Length", str(len(body)))
    request.end_headers()
    request.wfile.write(body)


class Desktop:
    """A private desktop for one journey; use as a context manager."""

    def __init__(self, name, *, tray=False, notifications=False, idle=False, opener="record",
                 screen="1280x800", scale=1, env=None):
        self.name = name
        self.tray = tray
        self.notifications = notifications
        self.idle = idle  # GNOME's idle monitor and the screen saver, moved by idle_control()
        self.opener = opener  # "record", "fail" or None (no opener on PATH)
        self.screen = screen
        self.scale = scale  # QT_SCALE_FACTOR: the tree speaks in logical pixels
        self.extra_env = dict(env or {})
        self.processes = []
        self.app = None
        self.last_click = None  # (aimed at, x, y, nodes under the point), for a failure report
        self.http = None
        self.artifacts = ARTIFACTS / name

    # --- set-up and tear-down -------------------------------------------------------------

    def __enter__(self):
        check(HOST and Path(HOST).exists(), f"the host program is missing: {HOST!r}")
        shutil.rmtree(self.artifacts, ignore_errors=True)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.root = Path(tempfile.mkdtemp(prefix=f"journey-{self.name}-"))
        self.home = self.root / "home"
        self.data = self.root / "data"
        self.bin = self.root / "bin"
        self.runtime = self.root / "run"
        for folder in (self.home, self.data, self.bin, self.runtime):
            folder.mkdir(mode=0o700)
        self.opened_log = self.root / "opened.log"
        self.fakes_log = self.root / "fakes.log"
        try:
            self._start_display()
            self._start_buses()
            if self.tray or self.notifications or self.idle:
                self._start_fakes()
            self._write_opener()
        except BaseException:
            self._stop_all()
            raise
        return self

    def __exit__(self, kind, error, tb):
        if error is not None:
            self._report_failure(error, tb)
        self._stop_all()
        if error is not None:
            with contextlib.suppress(Exception):
                shutil.copytree(self.data, self.artifacts / "data", dirs_exist_ok=True)
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def _spawn(self, argv, env=None, **kw):
        process = subprocess.Popen(argv, env=env or self.env, start_new_session=True, **kw)
        self.processes.append(process)
        return process

    def _start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = self._spawn(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24",
             "-nolisten", "tcp", "-noreset"],
            env=dict(os.environ), pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb did not start")
        self.display = f":{number}"

    def _start_buses(self):
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "QT_", "QUILLO_", "XDG_", "AT_SPI"))}
        base.update({
            "HOME": str(self.home),
            "XDG_RUNTIME_DIR": str(self.runtime),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_DATA_HOME": str(self.home / ".local/share"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "NO_AT_BRIDGE": "0",
        })
        # A Wayland desktop has no X display (journey_wayland).
        if self.display:
            base["DISPLAY"] = self.display
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], env=base, stdout=subprocess.PIPE, text=True,
                          stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().strip()
        check(address, "the session bus did not start")
        base["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env = base
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stderr=subprocess.DEVNULL)
        # The journey's own process talks to these buses from now on.
        os.environ.update({k: base[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                 "XDG_RUNTIME_DIR", "HOME") if k in base})
        eventually(self._a11y_bus_ready, "the accessibility bus", timeout=10)
        import pyatspi  # noqa: F401  (after the buses: it connects once)

    def _a11y_bus_ready(self):
        # Asks for the owner only: a call to the bus itself would start a second launcher.
        probe = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.env, capture_output=True, text=True)
        return probe.returncode == 0 and "boolean true" in probe.stdout

    def _start_fakes(self):
        roles = ((["watcher"] if self.tray else []) +
                 (["notifications"] if self.notifications else []) +
                 (["idle"] if self.idle else []))
        self._spawn([sys.executable, str(HERE / "fakes.py"), str(self.fakes_log), *roles])
        eventually(lambda: self.fakes_log.exists() and "ready" in self.fakes_log.read_text(),
                   "the tray watcher and notification server", timeout=10)

    # What Qt tries, in turn, to open an address.
    OPENERS = {"xdg-open", "kde-open", "kde-open5", "kfmclient", "gnome-open",
               "x-www-browser", "www-browser", "sensible-browser", "firefox", "firefox-esr",
               "mozilla", "chromium", "chromium-browser", "google-chrome", "konqueror",
               "opera", "netscape"}

    def _write_opener(self):
        if self.opener is None:
            # The system's programs, less every opener.
            for folder in ("/usr/bin", "/bin"):
                for entry in os.scandir(folder):
                    link = self.bin / entry.name
                    if entry.name not in self.OPENERS and not link.exists():
                        link.symlink_to(entry.path)
            return
        status = 0 if self.opener == "record" else 3
        script = self.bin / "xdg-open"
        script.write_text(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened_log}"\nexit {status}\n')
        script.chmod(0o755)

    def _stop_all(self):
        for process in reversed(self.processes):
            with contextlib.suppress(ProcessLookupError, PermissionError):
                os.killpg(process.pid, signal.SIGKILL)
            with contextlib.suppress(Exception):
                process.wait(5)
        self.processes.clear()
        if self.http:
            self.http.close()
            self.http = None

    def _report_failure(self, error, tb):
        lines = ["".join(traceback.format_exception(type(error), error, tb))]
        try:
            lines.append("What the screen showed (accessibility tree, SHOWING nodes):")
            lines.append(self.dump_tree())
        except Exception as dump_error:  # the program may be gone
            lines.append(f"(no tree: {dump_error})")
        shot = self.artifacts / "screen.png"
        with contextlib.suppress(Exception):
            subprocess.run(["import", "-display", self.display, "-window", "root", str(shot)],
                           timeout=15, capture_output=True)
        if self.app:
            with contextlib.suppress(Exception):
                (self.artifacts / "program.log").write_text(self.app.log(), encoding="utf-8")
        report = "\n".join(lines)
        (self.artifacts / "failure.txt").write_text(report, encoding="utf-8")
        print(report, file=sys.stderr)
        print(f"Screenshot: {shot}\nProgram log: {self.artifacts / 'program.log'}",
              file=sys.stderr)

    # --- data before and after ------------------------------------------------------------

    def write_preferences(self, values):
        lines = ["[General]"] + [f"{k}={v}" for k, v in values.items()]
        (self.data / "preferences.ini").write_text("\n".join(lines) + "\n", encoding="utf-8")

    def preferences(self):
        path = self.data / "preferences.ini"
        result = {}
        if path.exists():
            for line in path.read_text(encoding="utf-8").splitlines():
                if "=" in line and not line.startswith("["):
                    key, _, value = line.partition("=")
                    result[key.strip()] = value.strip()
        return result

    def seed_days(self, rows):
        """Writes a ledger with the given (date, work s, slack s, earned) rows before a start."""
        with contextlib.closing(sqlite3.connect(self.data / "quillo.db")) as db:
            db.executescript(
                "CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, workDays INTEGER, "
                "workHours INTEGER, workStartTime TEXT, workEndTime TEXT);"
                "CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
                "fishDuration INTEGER, earned REAL);"
                "CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, "
                "date TEXT, boot_id TEXT, boot_time INTEGER);"
                "PRAGMA user_version = 3;")
            db.executemany("INSERT INTO daily_record VALUES (?, ?, ?, ?)", rows)
            db.commit()

    def db(self):
        return sqlite3.connect(self.data / "quillo.db")

    def query(self, sql, *args):
        with contextlib.closing(self.db()) as db:
            return db.execute(sql, args).fetchall()

    def opened(self):
        if not self.opened_log.exists():
            return []
        return self.opened_log.read_text(encoding="utf-8").splitlines()

    def fake_calls(self, kind):
        if not self.fakes_log.exists():
            return []
        calls = [json.loads(line) for line in self.fakes_log.read_text(encoding="utf-8").splitlines()]
        return [c for c in calls if c["kind"] == kind]

    def idle_control(self, method, *args):
        """Moves the fake idle monitor and screen saver: Idle, Active or Lock with a boolean."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.quillo.JourneyControl",
                        "/control", f"org.quillo.JourneyControl.{method}", *args],
                       env=self.env, check=True, capture_output=True, timeout=10)

    def clipboard(self, target):
        """What the clipboard holds as target (a MIME type, or TARGETS for the list)."""
        out = subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-o"],
                             env=self.env, capture_output=True, timeout=10)
        return out.stdout if out.returncode == 0 else b""

    def serve(self):
        self.http = self.http or HttpServer()
        return self.http

    # --- the program ----------------------------------------------------------------------

    def start(self, *args, env=None, wait=True):
        """Starts the host program; waits until its window shows in the accessibility tree."""
        environment = dict(self.env)
        environment.update({
            "QUILLO_DATA_DIR": str(self.data),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_QPA_PLATFORM": "xcb",
            "QUILLO_SENTRY_DSN": "",
            "QUILLO_UPDATE_BASE_URL": "",
            "QUILLO_STORE_URL": "https://store.example.test/apps/quillo",
            "QUILLO_FEEDBACK_ADDRESS": "desk@example.org",
            "LC_ALL": "C.UTF-8",
            "PATH": f"{self.bin}:/usr/bin:/bin" if self.opener else str(self.bin),
        })
        if self.opener is None:
            environment.pop("BROWSER", None)
            environment.pop("DEFAULT_BROWSER", None)
        if self.scale != 1:
            environment["QT_SCALE_FACTOR"] = str(self.scale)
        environment.update(self.extra_env)
        environment.update(env or {})
        log_path = self.root / f"program-{len(self.processes)}.log"
        with open(log_path, "w") as log:
            process = self._spawn([HOST, *args], env=environment, stdout=log,
                                  stderr=subprocess.STDOUT)
        self.app = App(self, process, log_path)
        if wait:
            self.wait_window()
        return self.app

    def application(self):
        import pyatspi

        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child is None:
                continue
            with contextlib.suppress(Exception):
                if child.name == APP_NAME and child.get_process_id() == self.app.pid:
                    return child
        return None

    def wait_window(self, timeout=20):
        def showing_frame():
            check(self.app.running(), "the program ended:\n" + self.app.log()[-3000:])
            app = self.application()
            if app is None:
                return None
            return [Node(w) for w in app if w is not None and "showing" in Node(w).states()]

        return eventually(showing_frame, "the program's window", timeout)

    def windows(self):
        app = self.application()
        if app is None:
            return []
        app.clear_cache()
        return [Node(w) for w in app if w is not None]

    def walk(self, showing=True):
        """Every node of the program (by default only those on screen), depth first."""
        result = []

        def visit(acc):
            for index in range(acc.childCount):
                child = acc.getChildAtIndex(index)
                if child is None:
                    continue
                node = Node(child)
                try:
                    states = node.states()
                except Exception:
                    continue
                if showing and ("showing" not in states or "visible" not in states):
                    continue
                result.append(node)
                visit(child)

        app = self.application()
        if app is not None:
            app.clear_cache()
            visit(app)
        return result

    def dump_tree(self):
        lines = []
        for node in self.walk():
            with contextlib.suppress(Exception):
                x, y, w, h = node.extents()
                lines.append(f"  {node.role:<16} {node.name!r} {node.description!r} "
                             f"@{x},{y} {w}x{h}")
        return "\n".join(lines) or "  (nothing)"

    def find_all(self, name=None, role=None, showing=True):
        """Nodes whose name matches (a string exactly, or a compiled pattern) and role."""
        found = []
        for node in self.walk(showing):
            with contextlib.suppress(Exception):
                if role is not None and node.role != role:
                    continue
                if name is not None:
                    if isinstance(name, re.Pattern):
                        if not name.search(node.name):
                            continue
                    elif node.name != name:
                        continue
                found.append(node)
        return found

    def find(self, name=None, role=None, timeout=8.0, showing=True):
        def one():
            nodes = self.find_all(name, role, showing)
            return nodes[-1] if nodes else None

        label = name.pattern if isinstance(name, re.Pattern) else name
        try:
            return eventually(one, f"{role or 'node'} {label!r}", timeout)
        except JourneyFailure as failure:
            # A dialog that a click should have opened: say where the click went.
            if role in ("dialog", "alert") and self.last_click:
                raise JourneyFailure(f"{failure}\n{self.pointer_report()}") from None
            raise

    def reach(self, name=None, role=None, timeout=8.0):
        """Finds a node on the page, wheel-scrolling the page down, then up, when it lies
        beyond what the window shows."""
        found = self._wait_for(name, role, 1.5)
        if found:
            return found
        frames = [w for w in self.windows() if "showing" in w.states()]
        if frames:
            x, y, w, h = frames[0].extents()
            for button in (5, 4):
                for _ in range(10):
                    self.xdotool("mousemove", x + w // 2, y + h // 2, "click", button,
                                 "click", button)
                    found = self._wait_for(name, role, 0.3)
                    if found:
                        return found
        return self.find(name, role, timeout)

    def _wait_for(self, name, role, timeout):
        deadline = time.monotonic() + timeout
        while True:
            nodes = self.find_all(name, role)
            if nodes:
                return nodes[-1]
            if time.monotonic() > deadline:
                return None
            time.sleep(POLL)

    def absent(self, name=None, role=None, timeout=8.0):
        label = name.pattern if isinstance(name, re.Pattern) else name
        eventually(lambda: not self.find_all(name, role), f"{role or 'node'} {label!r} to go",
                   timeout)

    # --- input ----------------------------------------------------------------------------

    def xdotool(self, *args):
        """Runs xdotool; a mousemove's point is in the tree's (logical) pixels."""
        args = list(args)
        for index, arg in enumerate(args[:-2]):
            if arg == "mousemove":
                args[index + 1] = int(args[index + 1] * self.scale)
                args[index + 2] = int(args[index + 2] * self.scale)
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def logical_screen(self):
        width, height = (int(v) for v in self.screen.split("x"))
        return width / self.scale, height / self.scale

    def visible_area(self, node):
        """The part of the screen where the node can show: its ancestors' boxes overlapped
        (a list's page ends where the tab bar begins)."""
        left, top, right, bottom = -10**6, -10**6, 10**6, 10**6
        acc = node.acc.parent
        while acc is not None and acc.getRoleName() != "application":
            with contextlib.suppress(Exception):
                x, y, w, h = Node(acc).extents()
                if w > 0 and h > 0:
                    left, top = max(left, x), max(top, y)
                    right, bottom = min(right, x + w), min(bottom, y + h)
                # A list's own box is not in the tree; its vertical scroll bar spans it.
                for index in range(acc.childCount):
                    child = acc.getChildAtIndex(index)
                    if child is not None and child.getRoleName() == "scroll bar":
                        sx, sy, sw, sh = Node(child).extents()
                        if sh > sw > 0:
                            top, bottom = max(top, sy), min(bottom, sy + sh)
            acc = acc.parent
        return left, top, right, bottom

    def scroll_into_view(self, node):
        """Wheel-scrolls over the node's page until the node lies inside what it shows."""
        still = 0
        for _ in range(40):
            left, top, right, bottom = self.visible_area(node)
            x, y, w, h = node.extents()
            if y >= top and y + h <= bottom and x >= left and x + w <= right:
                return node
            button = 5 if y + h > bottom else 4
            cx = min(max(x + w // 2, left + 10), right - 10)
            self.xdotool("mousemove", cx, (top + bottom) // 2, "click", button)
            time.sleep(POLL)
            node.acc.clear_cache()
            # What the wheel does not move is not in that list (a tab bar below it).
            still = still + 1 if node.extents() == (x, y, w, h) else 0
            if still == 3:
                return node
        raise JourneyFailure(f"could not scroll {node!r} into its window")

    def settle(self, node, timeout=2.0):
        """Waits until the node stops moving (a page sliding in takes no clicks)."""
        deadline = time.monotonic() + timeout
        before = node.extents()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            node.acc.clear_cache()
            now = node.extents()
            if now == before:
                return
            before = now

    def nodes_at(self, x, y):
        """The showing nodes whose box holds the point, outermost first (as drawn: a popup
        comes after the page under it)."""
        found = []
        for node in self.walk():
            with contextlib.suppress(Exception):
                nx, ny, nw, nh = node.extents()
                if nw > 0 and nh > 0 and nx <= x < nx + nw and ny <= y < ny + nh:
                    found.append(node)
        return found

    def pointer(self):
        """Where the pointer is, in the tree's (logical) pixels."""
        out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                             capture_output=True, text=True, timeout=10).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(int(values.get("X", -1)) / self.scale), int(int(values.get("Y", -1)) / self.scale)

    def pointer_report(self):
        """The last click and what lies under the pointer now."""
        aim, x, y, before = self.last_click
        lines = [f"The last click aimed at {aim} at ({x}, {y}); under it then: {before or 'nothing'}"]
        try:
            px, py = self.pointer()
            under = " > ".join(repr(n) for n in self.nodes_at(px, py)) or "nothing"
            lines.append(f"The pointer is at ({px}, {py}); under it now: {under}")
        except Exception as error:  # the program may be gone
            lines.append(f"(what is under the pointer could not be read: {error})")
        return "\n".join(lines)

    @staticmethod
    def _within(inner, outer):
        acc = inner.acc
        while acc is not None and acc.getRoleName() != "application":
            if acc.path == outer.acc.path:
                return True
            acc = acc.parent
        return False

    def click(self, node, button=1):
        self.settle(node)
        self.scroll_into_view(node)
        # A list scrolled by the wheel glides on for a moment: click where it comes to rest.
        self.settle(node)
        # Something drawn over the control's middle (a page still leaving, a popup) would take
        # the click: wait for it to go. Looking takes a moment, so the point is read again
        # after it and the click goes only where the control still is.
        deadline = time.monotonic() + 2.0
        while True:
            x, y = node.centre()
            under = self.nodes_at(x, y)
            node.acc.clear_cache()
            if node.centre() != (x, y) and time.monotonic() < deadline:
                self.settle(node)
                continue
            if not under or self._within(under[-1], node) or time.monotonic() > deadline:
                break
            time.sleep(POLL)
        x, y = node.centre()
        self.last_click = (repr(node), x, y, " > ".join(repr(n) for n in under))
        self.xdotool("mousemove", x, y, "click", button)

    def press(self, name, role="push button", timeout=8.0):
        for _ in range(3):
            node = self.reach(name, role, timeout)
            try:
                self.click(node)
                return node
            except NotImplementedError:
                # Gone while it was found (a page leaving): find it again.
                time.sleep(POLL)
        raise JourneyFailure(f"{role} {name!r} kept going away")

    def turn_wheel(self, wheel, target, entry_height=32):
        """Drags a time wheel (one entry per entry_height pixels) until it rests on target."""
        x, y, w, h = wheel.extents()
        cx, cy = x + w // 2, y + h // 2

        def resting():
            # The value once it has stopped changing (the wheel snaps after a drag).
            last, since = None, time.monotonic()
            deadline = since + 2.0
            while time.monotonic() < deadline:
                wheel.acc.clear_cache()
                now = int(wheel.value())
                if now != last:
                    last, since = now, time.monotonic()
                elif time.monotonic() - since > 0.3:
                    break
                time.sleep(POLL)
            return last

        for _ in range(12):
            now = resting()
            if now == target:
                return
            steps = max(-4, min(4, target - now))
            # Past the drag threshold, each entry_height moves the wheel by one entry.
            dy = -(entry_height * abs(steps) + 26) if steps > 0 else entry_height * abs(steps) + 26
            moves = max(3, abs(dy) // 12)
            self.xdotool("mousemove", cx, cy, "mousedown", 1)
            for i in range(1, moves + 1):
                self.xdotool("mousemove", cx, cy + dy * i // moves)
            time.sleep(0.1)
            self.xdotool("mouseup", 1)
        raise JourneyFailure(f"the wheel did not reach {target:02d}")

    def key(self, *keys):
        self.xdotool("key", "--delay", 30, *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 20, text)

    def fill(self, node, text):
        """Clicks a field, clears it and types the text."""
        self.click(node)
        self.key("ctrl+a", "BackSpace")
        self.type(text)

    def close_window(self, title=WINDOW_TITLE):
        """Asks the program's window to close, as a window manager's close button does."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid),
                                "--name", f"^{re.escape(title)}$"],
                               env=self.env, capture_output=True, text=True)
        windows = found.stdout.split()
        check(windows, f"no visible window named {title!r}")
        send_delete_window(self.display, int(windows[0]))

    def focus_window(self, title=WINDOW_TITLE):
        """Gives the window the keyboard, as a window manager does when it maps it, and parks
        the pointer off it."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid),
                                "--name", f"^{re.escape(title)}$"],
                               env=self.env, capture_output=True, text=True)
        check(found.stdout.split(), f"no visible window named {title!r}")
        width, height = self.logical_screen()
        self.xdotool("mousemove", width - 1, height - 1)
        self.xdotool("windowfocus", "--sync", found.stdout.split()[0])

    def tab_to(self, name, role, backwards=False, limit=60):
        """Presses Tab (Shift+Tab) until the named control has the keyboard focus."""
        candidates = eventually(lambda: self.find_all(name, role, showing=False),
                                f"{role} {name!r}")
        for attempt in range(limit + 1):
            if attempt:
                self.key("shift+Tab" if backwards else "Tab")
            for node in candidates:
                node.acc.clear_cache()
                with contextlib.suppress(Exception):
                    if "focused" in node.states():
                        return node
        raise JourneyFailure(f"Tab never reached {role} {name!r}")

    # --- the tray, as a panel sees it -------------------------------------------------------

    def tray_service(self):
        items = eventually(lambda: self.fake_calls("item"), "the tray icon to register")
        return items[-1]["service"]

    def _bus_object(self, path):
        import dbus

        return dbus.SessionBus().get_object(self.tray_service(), path)

    def tray_tooltip(self):
        """The tooltip's title and body."""
        import dbus

        item = self._bus_object("/StatusNotifierItem")
        tip = item.Get("org.kde.StatusNotifierItem", "ToolTip",
                       dbus_interface=dbus.PROPERTIES_IFACE)
        return f"{tip[2]} {tip[3]}"

    def tray_menu(self):
        """The menu's entries: label -> (id, enabled)."""
        menu = self._bus_object("/MenuBar")
        _, layout = menu.GetLayout(0, -1, [], dbus_interface="com.canonical.dbusmenu")
        entries = {}
        for child in layout[2]:
            ident, props = child[0], child[1]
            if "label" in props:
                entries[str(props["label"]).replace("__", "_")] = (
                    int(ident), bool(props.get("enabled", True)))
        return entries

    def tray_choose(self, label):
        import dbus

        entries = self.tray_menu()
        check(label in entries, f"no tray menu entry {label!r}: {sorted(entries)}")
        menu = self._bus_object("/MenuBar")
        menu.Event(entries[label][0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                   dbus_interface="com.canonical.dbusmenu")

    def screenshot(self, label):
        path = self.artifacts / f"{label}.png"
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)],
                       timeout=15, capture_output=True)
        return path


def send_delete_window(display, window):
    """Sends WM_DELETE_WINDOW to an X window (what a window manager's close button sends)."""
    import ctypes

    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.encode())
    check(connection, f"cannot open display {display}")
    try:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay(connection)


def run(journeys):
    """Runs the journeys named on the command line (all when none). Each runs in a process of
    its own: the accessibility client binds to the first bus it meets."""
    names = sys.argv[1:] or list(journeys)
    if len(names) > 1:
        failed = [name for name in names
                  if subprocess.run([sys.executable, sys.argv[0], name]).returncode != 0]
        if failed:
            sys.exit(f"failed: {' '.join(failed)}")
        return
    started = time.monotonic()
    journeys[names[0]]()
    print(f"{names[0]}: passed in {time.monotonic() - started:.1f} s")


def clocked_out(t):
    """The status a clock-out leaves: "Clocked out at HH:MM" in t's language."""
    head, _, tail = t.clockedOutAt.partition("{time}")
    return re.compile("^" + re.escape(head) + r"\d\d:\d\d" + re.escape(tail) + "$")


class Texts:
    """The program's shown texts in one language, read from its text tables: t.saveConfig."""

    def __init__(self, language):
        source = (HERE.parents[1] / "src/app/i18n/TextTable.cpp").read_text(encoding="utf-8")
        table = "kChinese" if language == "zh" else "kEnglish"
        block = source.split(f"const Entry {table}[] = {{", 1)[1].split("};", 1)[0]
        self.language = language
        # A long text is split by the formatter into adjacent literals: joined again.
        entries = re.findall(r'\{"(\w+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', block)
        self.table = {key: "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
                      for key, literals in entries}

    def __getattr__(self, key):
        try:
            return self.table[key]
        except KeyError:
            raise AttributeError(key) from None
