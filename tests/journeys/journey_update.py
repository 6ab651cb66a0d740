"""Update: a newer version on a loopback server is offered, downloaded and handed to the
opener; a download that stalls is cancelled and leaves nothing; a server that cannot be reached
is reported as a failed check."""
import json
import socket
import threading

from harness import Desktop, Texts, check, eventually, run, send_bytes

MANIFEST = "/ornwick/quillo/quillo-latest.json"
PACKAGE = bytes(range(256)) * 400  # 100 kB


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def open_update(d, t):
    d.press(t.settings)
    d.press(t.updateSettings, "list item")


def update():
    t = Texts("en")
    with Desktop("update") as d:
        d.write_preferences({"language": "en", "isConfigDone": "true"})
        server = d.serve()
        release = threading.Event()

        def manifest(path):
            body = json.dumps({"version_code": 9999, "version_name": "9.9.9",
                               "file_size": len(PACKAGE), "update_desc": "Faster and kinder",
                               "file_url": server.base + path}).encode()
            return lambda request: send_bytes(request, body, "application/json")

        def stalled(request):
            request.send_response(200)
            request.send_header("Content-Length", str(len(PACKAGE)))
            request.end_headers()
            request.wfile.write(PACKAGE[:1000])
            request.wfile.flush()
            release.wait(60)

        server.routes["/pkg/quillo-9.9.9.apk"] = lambda r: send_bytes(r, PACKAGE)
        server.routes["/stall/quillo-9.9.9.apk"] = stalled

        # A newer version: offered, downloaded whole, handed over.
        server.routes[MANIFEST] = manifest("/pkg/quillo-9.9.9.apk")
        d.start(env={"QUILLO_UPDATE_BASE_URL": server.base + "/"})
        open_update(d, t)
        d.find(t.newVersionFound + " v9.9.9", "dialog")
        d.find("Faster and kinder", "label", showing=False)
        d.press(t.updateNowButton)
        eventually(lambda: d.opened(), "the package to be handed over", timeout=20)
        check(d.opened() == [server.base + "/pkg/quillo-9.9.9.apk"], f"opened {d.opened()}")
        saved = d.home / "Documents" / "update" / "quillo-latest.apk"
        check(saved.exists() and saved.read_bytes() == PACKAGE, "the package on disk differs")
        d.app.stop()

        # A download that stalls: Cancel stops it, keeps nothing and leaves the last package.
        server.routes[MANIFEST] = manifest("/stall/quillo-9.9.9.apk")
        d.start(env={"QUILLO_UPDATE_BASE_URL": server.base})
        open_update(d, t)
        d.press(t.updateNowButton)
        eventually(lambda: "/stall/quillo-9.9.9.apk" in server.requests, "the download to start")
        d.press(t.cancel)
        d.absent(t.cancel, "push button")
        release.set()
        check(saved.read_bytes() == PACKAGE, "the cancelled download replaced the last package")
        left = sorted(p.name for p in saved.parent.iterdir())
        check(left == ["quillo-latest.apk"], f"the update folder holds {left}")
        check(len(d.opened()) == 1, f"opened {d.opened()}")
        d.app.stop()

        # No server at all: the check says it failed.
        d.start(env={"QUILLO_UPDATE_BASE_URL": f"http://127.0.0.1:{closed_port()}"})
        open_update(d, t)
        d.find(t.updateCheckFailed, "alert", timeout=20)
        check(len(d.opened()) == 1, f"opened {d.opened()}")


if __name__ == "__main__":
    run({"update": update})
