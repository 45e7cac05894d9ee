#!/usr/bin/env python3
"""The Debian package installed on this machine: apt-get installs it, the
installed programs answer, the window opens with its page and its icon,
the installed desktop entry and AppStream metadata validate, the tools
write their files; then apt-get removes it again, whatever failed.

Usage: installed_test.py --deb-dir DIR --source DIR --version V --out DIR

Installing needs root: run as root, or where sudo works without a password;
otherwise the test fails, saying so. One run at a time on a machine (a lock
in /run/lock), as every run installs and removes the same package. Exit
status 0 passes, 1 fails.
"""

import argparse
import fcntl
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

APP_ID = "io.github.cubenets.cubenets"
GAME = "/usr/games/cubenets"
TOOLS = ["/usr/bin/cubenets-replay", "/usr/bin/cubenets-print"]
LOCK = "/run/lock/cubenets-package-test.lock"
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def as_root():
    """The prefix that runs a command as root."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") is None:
        raise Failure("installing the package needs root: this is user"
                      f" {os.geteuid()} and there is no sudo")
    if subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode:
        raise Failure("installing the package needs root: this is user"
                      f" {os.geteuid()} and sudo asks for a password")
    return ["sudo", "-n"]


def machine_lock():
    handle = open(LOCK, "a")
    deadline = time.monotonic() + 900
    while True:
        try:
            fcntl.flock(handle, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return handle
        except BlockingIOError:
            check(time.monotonic() < deadline,
                  f"another package test has held {LOCK} for 15 minutes")
            time.sleep(1)


def run(args, timeout=120, **kwargs):
    return subprocess.run(args, capture_output=True, text=True,
                          timeout=timeout, stdin=subprocess.DEVNULL, **kwargs)


def installed_version():
    done = run(["dpkg-query", "-W", "-f", "${Status}|${Version}", "cubenets"])
    status, _, version = done.stdout.partition("|")
    return version if status.endswith(" installed") else None


class Steps:
    """Runs named steps, printing each with how long it took."""

    def __init__(self):
        self.times = []

    def __call__(self, name, action):
        start = time.monotonic()
        try:
            result = action()
        except Failure as failure:
            raise Failure(f"{name}: {failure}") from None
        seconds = time.monotonic() - start
        self.times.append((name, seconds))
        print(f"{name}: {seconds:.1f} s{': ' + result if result else ''}",
              flush=True)


def install(root, deb):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    done = run(root + ["env", "DEBIAN_FRONTEND=noninteractive"] + APT +
               ["install", deb], timeout=600, env=env)
    check(done.returncode == 0, f"apt-get install failed:"
          f" {(done.stdout + done.stderr).strip()[-1500:]}")


def remove(root):
    done = run(root + APT + ["remove", "cubenets"], timeout=600)
    check(done.returncode == 0, f"apt-get remove failed:"
          f" {(done.stdout + done.stderr).strip()[-1500:]}")
    check(installed_version() is None, "cubenets is still installed")
    for path in [GAME] + TOOLS:
        check(not os.path.exists(path), f"{path} is still there")


def versions(version):
    for program in [GAME] + TOOLS:
        done = run([program, "--version"])
        name = os.path.basename(program)
        check(done.returncode == 0 and done.stdout == f"{name} {version}\n",
              f"{program} --version: status {done.returncode},"
              f" {done.stdout!r} {done.stderr!r}")
    return f"all three say {version}"


def manual_pages():
    found = []
    for section, name in (("6", "cubenets"), ("1", "cubenets-print"),
                          ("1", "cubenets-replay")):
        done = run(["man", "-w", section, name])
        check(done.returncode == 0 and
              done.stdout.strip().startswith("/usr/share/man/"),
              f"man -w {section} {name}: {(done.stdout + done.stderr).strip()!r}")
        found.append(done.stdout.strip())
    return ", ".join(found)


def validators():
    desktop = f"/usr/share/applications/{APP_ID}.desktop"
    metainfo = f"/usr/share/metainfo/{APP_ID}.metainfo.xml"
    done = run(["desktop-file-validate", desktop])
    check(done.returncode == 0 and not (done.stdout + done.stderr).strip(),
          f"desktop-file-validate {desktop}: {(done.stdout + done.stderr).strip()}")
    done = run(["appstreamcli", "validate", "--no-net", metainfo])
    check(done.returncode == 0, f"appstreamcli validate {metainfo}:"
          f" {(done.stdout + done.stderr).strip()}")
    # Every Exec of the entry and its actions names options the installed
    # program takes (with --version it answers instead of opening).
    commands = re.findall(r"^Exec=(.*)$", open(desktop, encoding="utf-8").read(),
                          re.M)
    check(commands, f"{desktop} has no Exec")
    for command in commands:
        words = shlex.split(command)
        check(words[0] == os.path.basename(GAME), f"Exec={command} is not cubenets")
        done = run([GAME, *words[1:], "--version"])
        check(done.returncode == 0, f"Exec={command}: with --version, status"
              f" {done.returncode}: {done.stderr.strip()}")
    return (f"desktop entry and AppStream metadata valid; {len(commands)}"
            " Exec lines start cubenets")


def window(source, out, figures):
    window_dir = os.path.join(source, "tests/window")
    for case in ("opens", "page-scale1"):
        done = run([sys.executable, os.path.join(window_dir, "window_test.py"),
                    case, "--exe", GAME,
                    "--figures", figures,
                    "--out", out], timeout=180)
        check(done.returncode == 0, f"window case {case}: status"
              f" {done.returncode}, {(done.stdout + done.stderr).strip()}")
    done = run([sys.executable, os.path.join(window_dir, "window_icon_test.py"),
                "--exe", GAME, "--icon-file",
                f"/usr/share/icons/hicolor/{{size}}x{{size}}/apps/{APP_ID}.png"],
               timeout=180)
    check(done.returncode == 0, f"window icon: {(done.stdout + done.stderr).strip()}")
    return f"opens, start-up page, icon: {done.stdout.strip()}"


def tools():
    with tempfile.TemporaryDirectory(prefix="cubenets-installed-") as folder:
        pdf = os.path.join(folder, "sheets.pdf")
        done = run(["/usr/bin/cubenets-print", pdf])
        check(done.returncode == 0, f"cubenets-print: {done.stderr.strip()}")
        with open(pdf, "rb") as f:
            check(f.read(5) == b"%PDF-", "cubenets-print wrote no PDF")
        script = os.path.join(folder, "vars.txt")
        with open(script, "w") as f:
            f.write("vars\n")
        done = run(["/usr/bin/cubenets-replay", script])
        check(done.returncode == 0 and done.stdout.startswith("II="),
              f"cubenets-replay: {done.stdout!r} {done.stderr!r}")
        return f"a PDF of {os.path.getsize(pdf)} bytes, {done.stdout.strip()}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--deb-dir", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--figures", required=True,
                        help="figures.json, the build's export of the tables")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    steps = Steps()
    failures = []
    try:
        root = as_root()
        debs = glob.glob(os.path.join(os.path.abspath(args.deb_dir), "cubenets_*.deb"))
        check(len(debs) == 1, f"expected one cubenets_*.deb in {args.deb_dir},"
              f" found {len(debs)}")
        lock = machine_lock()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    before = installed_version()
    if before:
        print(f"replacing the installed cubenets {before}")
    try:
        steps("apt-get install", lambda: install(root, debs[0]))
        steps("installed", lambda: check(installed_version() == args.version,
                                         f"dpkg has {installed_version()}"))
        steps("--version", lambda: versions(args.version))
        steps("manual pages", manual_pages)
        steps("validators", validators)
        steps("window", lambda: window(args.source, args.out, args.figures))
        steps("tools", tools)
    except (Failure, subprocess.TimeoutExpired) as failure:
        failures.append(failure)
    # Removed whatever failed, so that the machine is left as it was.
    try:
        steps("apt-get remove", lambda: remove(root))
    except (Failure, subprocess.TimeoutExpired) as failure:
        failures.append(failure)
    lock.close()
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
