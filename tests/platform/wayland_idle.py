"""Runs wayland_idle_probe (given as the argument) under a private headless sway. sway refuses
to run as root: started as root, this runs the compositor and the probe as the unprivileged
user the Wayland journey uses, on a copy of the probe."""
import glob
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

USER = "quillo-journey"


def main(probe):
    work = Path(tempfile.mkdtemp(prefix="wayland-idle-"))
    user_argv = []
    try:
        if os.geteuid() == 0:
            try:
                pwd.getpwnam(USER)
            except KeyError:
                subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                                "/usr/sbin/nologin", USER], check=True)
            user_argv = ["runuser", "-u", USER, "--"]
        shutil.copy(probe, work / "probe")
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        config = work / "sway.config"
        config.write_text("output HEADLESS-1 resolution 800x600\nxwayland disable\n")
        if user_argv:
            subprocess.run(["chown", "-R", USER, str(work)], check=True)
            os.chmod(work, 0o755)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(work),
               "XDG_RUNTIME_DIR": str(runtime), "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman", "LC_ALL": "C.UTF-8"}
        env_argv = ["env", "-i", *[f"{k}={v}" for k, v in env.items()]]
        with open(work / "sway.log", "w") as log:
            sway = subprocess.Popen(user_argv + env_argv + ["sway", "-c", str(config)],
                                    stdout=log, stderr=subprocess.STDOUT)
        try:
            deadline = time.monotonic() + 20
            sockets = []
            while not sockets and time.monotonic() < deadline and sway.poll() is None:
                time.sleep(0.1)
                sockets = [p for p in glob.glob(str(runtime / "wayland-*"))
                           if not p.endswith(".lock")]
            if not sockets:
                print((work / "sway.log").read_text()[-3000:])
                print("sway did not start")
                return 1
            env_argv.append(f"WAYLAND_DISPLAY={Path(sockets[0]).name}")
            return subprocess.run(user_argv + env_argv + [str(work / "probe")],
                                  timeout=120).returncode
        finally:
            sway.terminate()
            try:
                sway.wait(10)
            except subprocess.TimeoutExpired:
                sway.kill()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
