#!/usr/bin/env python3
"""--help, --version and refused options of each program.

Usage: command_line_test.py VERSION NAME=PATH...

Each program answers --help with its usage and --version with one line
"NAME VERSION", both with status 0 and nothing on stderr; an unknown option
is refused with one line on stderr and status 2. The window program runs
with no display at all, so that opening a window instead of answering
fails the case.
"""

import os
import subprocess
import sys

USAGE, VERSION = "usage", "version"
CASES = [
    # (arguments, status, stdout, the argument the one line on stderr names)
    (["--help"], 0, USAGE, None),
    (["-h"], 0, USAGE, None),
    (["--version"], 0, VERSION, None),
    (["--no-such-option"], 2, "", "--no-such-option"),
    (["-z"], 2, "", "-z"),
    (["--version", "--no-such-option"], 2, "", "--no-such-option"),
]
# Only the window program takes no file at all.
WINDOW_CASES = [(["lesson.txt"], 2, "", "lesson.txt"),
                (["--scale=sharp"], 2, "", "--scale=sharp"),
                (["--scale=fill", "--version"], 0, VERSION, None),
                (["--scan=0"], 2, "", "--scan=0"),
                (["--scan=fast"], 2, "", "--scan=fast"),
                (["--scan=", "--aids"], 2, "", "--scan="),
                (["--scan=2", "--reduced-motion", "--version"], 0, VERSION, None)]


def no_display_env():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env["SDL_VIDEODRIVER"] = "x11"
    return env


def run_case(name, path, version, args, status, out_kind, refused):
    try:
        done = subprocess.run([path, *args], capture_output=True, text=True,
                              env=no_display_env(), timeout=20,
                              stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return [f"{name} {' '.join(args)}: still running after 20 s"]
    faults = []
    where = f"{name} {' '.join(args)}"
    if done.returncode != status:
        faults.append(f"{where}: status {done.returncode}, expected {status}"
                      f" (stderr {done.stderr!r})")
    expected_out = {"": "", VERSION: f"{name} {version}\n"}.get(out_kind)
    if out_kind == USAGE:
        if not done.stdout.startswith(f"usage: {name}"):
            faults.append(f"{where}: stdout {done.stdout!r} is not a usage")
    elif done.stdout != expected_out:
        faults.append(f"{where}: stdout {done.stdout!r}, expected"
                      f" {expected_out!r}")
    if refused:
        lines = done.stderr.splitlines()
        if (len(lines) != 1 or not lines[0].startswith(f"{name}: ")
                or f'"{refused}"' not in lines[0]):
            faults.append(f"{where}: stderr {done.stderr!r} is not one line"
                          f" naming \"{refused}\"")
    elif done.stderr != "":
        faults.append(f"{where}: stderr {done.stderr!r}, expected nothing")
    return faults


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    version = sys.argv[1]
    faults = []
    for program in sys.argv[2:]:
        name, path = program.split("=", 1)
        cases = CASES + (WINDOW_CASES if name == "cubenets" else [])
        for args, status, out_kind, refused in cases:
            faults += run_case(name, path, version, args, status, out_kind,
                               refused)
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"ok: {len(sys.argv) - 2} programs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
