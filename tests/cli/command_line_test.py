#!/usr/bin/env python3
"""--help, --version, refused options and how error lines show what they
quote, for each program.

Usage: command_line_test.py VERSION NAME=PATH...

Each program answers --help with its usage and --version with one line
"NAME VERSION", both with status 0 and nothing on stderr, wherever they
stand among other options, refused ones too; --help wins over --version. An
unknown option is refused with one line on stderr and status 2. Every error
line is valid UTF-8 and shows invisible characters as escapes. The window
program runs with no display at all, so that opening a window instead of
answering fails the case.
"""

import os
import subprocess
import sys
import tempfile

USAGE, VERSION, NOTHING = "usage", "version", ""
EVERY = ("cubenets", "cubenets-replay", "cubenets-print")
WINDOW, REPLAY, PRINT = EVERY[:1], EVERY[1:2], EVERY[2:]
# The options each program's usage names.
OPTIONS_IN_USAGE = {
    "cubenets": ("--scale", "--aids", "--kana", "--reduced-motion", "--scan",
                 "--speak", "--record", "--record-name", "--record-clear",
                 "--help", "--version"),
    "cubenets-replay": ("--aids", "--kana", "--reduced-motion", "--scan",
                        "--record", "--record-name", "--version"),
    "cubenets-print": ("--paper", "--square-mm", "--nets", "--answers-only",
                       "--no-answers", "--lang", "--no-english", "--class",
                       "--card", "--output", "--version"),
}
# A file in the case's own folder, which "{dir}" stands for.
SCRIPT = "{dir}/script.txt"

# (programs, arguments, status, stdout, what the one line on stderr starts
#  with after "NAME: " or None, the text it must hold or None for no stderr,
#  the script's text or None)
CASES = [
    (EVERY, ["--help"], 0, USAGE, None, None, None),
    (EVERY, ["-h"], 0, USAGE, None, None, None),
    (EVERY, ["--version"], 0, VERSION, None, None, None),
    (EVERY, ["--no-such-option"], 2, NOTHING, "", '"--no-such-option"', None),
    (EVERY, ["-z"], 2, NOTHING, "", '"-z"', None),
    # --help and --version answer wherever they stand.
    (EVERY, ["--version", "--no-such-option"], 0, VERSION, None, None, None),
    (EVERY, ["--no-such-option", "--version"], 0, VERSION, None, None, None),
    (EVERY, ["--aids", "--version"], 0, VERSION, None, None, None),
    (EVERY, ["--kana", "-z", "--help"], 0, USAGE, None, None, None),
    (EVERY, ["--help", "--version"], 0, USAGE, None, None, None),
    (EVERY, ["--version", "--help"], 0, USAGE, None, None, None),
    (EVERY, ["--version", "-h"], 0, USAGE, None, None, None),
    (EVERY, ["--version", SCRIPT], 0, VERSION, None, None, "vars\n"),
    (EVERY, [SCRIPT, "--help"], 0, USAGE, None, None, "vars\n"),
    # Without them, an unknown option is still refused.
    (WINDOW + REPLAY, ["--aids", "--kana", "--no-such-option"], 2, NOTHING,
     "", '"--no-such-option"', None),
    (PRINT, ["--no-english", "--no-such-option"], 2, NOTHING, "",
     '"--no-such-option"', None),
    # The worksheets' languages: ja and en, nothing else.
    (PRINT, ["--lang=fr"], 2, NOTHING, "unknown language", '(they have ja, en)',
     None),
    (PRINT, ["--lang"], 2, NOTHING, "option --lang needs a value", "--lang",
     None),
    (PRINT, ["--lang=xx", "--help"], 0, USAGE, None, None, None),
    # What a refusal quotes: printable UTF-8 as typed, the rest escaped.
    (EVERY, ["--日本"], 2, NOTHING, "", '"--日本"', None),
    (EVERY, [b"--\xc2\x9b31m"], 2, NOTHING, "", r'"--\u009b31m"', None),
    (EVERY, [b"--\x9b31m"], 2, NOTHING, "", r'"--\x9b31m"', None),
    (EVERY, ["--a\u202eb"], 2, NOTHING, "", r'"--a\u202eb"', None),
    (EVERY, ["--\u2066x\u2069\u200f"], 2, NOTHING, "",
     r'"--\u2066x\u2069\u200f"', None),
    (EVERY, ["--\x1b[2J\x7f\r"], 2, NOTHING, "", r'"--\x1b[2J\x7f\r"', None),
    (EVERY, [b"--\xe6\x97"], 2, NOTHING, "", r'"--\xe6\x97"', None),
    # The window program takes no file at all.
    (WINDOW, ["lesson.txt"], 2, NOTHING, "unexpected argument", '"lesson.txt"',
     None),
    (WINDOW, ["--scale=sharp"], 2, NOTHING, "", '"--scale=sharp"', None),
    (WINDOW, ["--scale=fill", "--version"], 0, VERSION, None, None, None),
    (WINDOW, ["--scale=sharp", "--help"], 0, USAGE, None, None, None),
    (WINDOW, ["--scale=\u202e"], 2, NOTHING, "", r'"--scale=\u202e"', None),
    # The scanning period: a number of seconds within its range.
    (WINDOW + REPLAY, ["--scan=0"], 2, NOTHING, "", '"--scan=0"', None),
    (WINDOW + REPLAY, ["--scan=fast"], 2, NOTHING, "", '"--scan=fast"', None),
    (WINDOW + REPLAY, ["--scan=", "--aids"], 2, NOTHING, "", '"--scan="',
     None),
    (WINDOW + REPLAY, ["--scan=2", "--reduced-motion", "--version"], 0,
     VERSION, None, None, None),
    # The class record: a name needs a record, a record needs a file name
    # (the replay tool has no default place), and the name is not checked
    # before --help or --version.
    (WINDOW, ["--record-name=Aoi"], 2, NOTHING, "--record-name", "--record",
     None),
    (REPLAY, ["--record-name=Aoi", SCRIPT], 2, NOTHING, "--record-name",
     "--record=FILE", "vars\n"),
    (WINDOW + REPLAY, ["--record="], 2, NOTHING, "", '"--record="', None),
    (REPLAY, ["--record", SCRIPT], 2, NOTHING, "", '"--record"', "vars\n"),
    (REPLAY, ["--record-clear", SCRIPT], 2, NOTHING, "", '"--record-clear"',
     "vars\n"),
    (WINDOW + REPLAY, ["--record-name=Aoi", "--version"], 0, VERSION, None,
     None, None),
    # The replay tool: the words of its script and the script's own name.
    (REPLAY, [SCRIPT], 2, NOTHING, None, r'unknown word "\u009b31m"',
     b"\xc2\x9b31m 1 2\n"),
    (REPLAY, [SCRIPT], 2, NOTHING, None, r'unknown word "cl\u202eick"',
     "cl\u202eick 1 2\n"),
    (REPLAY, [SCRIPT], 2, NOTHING, None, r'unknown word "\x9b\xff"',
     b"\x9b\xff\n"),
    (REPLAY, [SCRIPT], 2, NOTHING, None, 'unknown word "クリック"',
     "クリック 1 2\n"),
    (REPLAY, [SCRIPT], 2, NOTHING, None,
     r'page: FILE must not hold a NUL byte, not "a\x00\u202e.pgm"',
     "page a\0\u202e.pgm\n"),
    (REPLAY, ["{dir}/no\u202esuch\x1b.txt"], 2, NOTHING, "cannot read",
     r'"{dir}/no\u202esuch\x1b.txt": No such file or directory', None),
    (REPLAY, ["{dir}/\u2067x.txt"], 2, NOTHING, None,
     r'{dir}/\u2067x.txt:1: unknown word "w\u0085"', "w\u0085\n"),
    # The print tool: its option values and its output file.
    (PRINT, ["--paper", "a\u202e4"], 2, NOTHING, "unknown paper size",
     r'"a\u202e4"', None),
    (PRINT, ["--nets", b"1,\xc2\x9b"], 2, NOTHING, "net list",
     r'"1,\u009b"', None),
    (PRINT, ["--answers-only", b"{dir}/no/\xe2\x80\xae\x9b.pdf"], 1, NOTHING,
     "cannot write", r'{dir}/no/\u202e\x9b.pdf', None),
    # A record's name and what its line holds, in the line naming them.
    (PRINT, ["--class", "{dir}/\u2067x.csv"], 0, NOTHING, "",
     r'{dir}/\u2067x.csv:3: event "w\u0085" is not start, answer or end',
     "\ufeffformat,time,event,name,net,cuts,verdict,seconds\r\n"
     "cubenets-record-1,2026-11-05T10:00:00Z,start,,,,,\r\n"
     "cubenets-record-1,2026-11-05T10:00:01Z,w\u0085,,,,,\r\n"),
]


def no_display_env():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env["SDL_VIDEODRIVER"] = "x11"
    return env


def as_bytes(arg, folder):
    if isinstance(arg, bytes):
        return arg.replace(b"{dir}", folder.encode("utf-8"))
    return arg.replace("{dir}", folder).encode("utf-8")


def shown(args):
    return " ".join(repr(a) if isinstance(a, bytes) else ascii(a)
                    for a in args)


def run_case(name, path, version, case, folder):
    _, args, status, out_kind, starts, holds, script = case
    if script is not None:
        # Written where the first argument naming a file in the folder says.
        named = next(a for a in args if isinstance(a, str) and "{dir}" in a)
        with open(as_bytes(named, folder), "wb") as f:
            f.write(script if isinstance(script, bytes)
                    else script.encode("utf-8"))
    where = f"{name} {shown(args)}"
    try:
        done = subprocess.run([path, *(as_bytes(a, folder) for a in args)],
                              capture_output=True, env=no_display_env(),
                              timeout=20, stdin=subprocess.DEVNULL,
                              cwd=folder)
    except subprocess.TimeoutExpired:
        return [f"{where}: still running after 20 s"]
    try:
        stdout = done.stdout.decode("utf-8")
        stderr = done.stderr.decode("utf-8")
    except UnicodeDecodeError as error:
        return [f"{where}: output is not UTF-8 ({error}): stdout"
                f" {done.stdout!r}, stderr {done.stderr!r}"]
    faults = []
    if done.returncode != status:
        faults.append(f"{where}: status {done.returncode}, expected {status}"
                      f" (stderr {stderr!r})")
    expected_out = {NOTHING: "", VERSION: f"{name} {version}\n"}.get(out_kind)
    if out_kind == USAGE:
        if not stdout.startswith(f"usage: {name}"):
            faults.append(f"{where}: stdout {stdout!r} is not a usage")
        for option in OPTIONS_IN_USAGE.get(name, ()):
            if option not in stdout:
                faults.append(f"{where}: the usage does not name {option}")
    elif stdout != expected_out:
        faults.append(f"{where}: stdout {stdout!r}, expected"
                      f" {expected_out!r}")
    if holds is not None:
        holds = holds.replace("{dir}", folder)
        prefix = f"{name}: " + (starts or "") if starts is not None else ""
        lines = stderr.splitlines()
        if (len(lines) != 1 or not lines[0].startswith(prefix)
                or holds not in lines[0]):
            faults.append(f"{where}: stderr {stderr!r} is not one line"
                          f" starting {prefix!r} and holding {holds!r}")
    elif stderr != "":
        faults.append(f"{where}: stderr {stderr!r}, expected nothing")
    return faults


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    version = sys.argv[1]
    programs = {name: os.path.abspath(path) for name, path in
                (program.split("=", 1) for program in sys.argv[2:])}
    faults = []
    missing = [name for name in EVERY if name not in programs]
    ran = 0
    for case in CASES:
        for name in case[0]:
            if name not in programs:
                continue
            with tempfile.TemporaryDirectory() as folder:
                faults += run_case(name, programs[name], version, case,
                                   folder)
            ran += 1
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"ok: {ran} cases over {', '.join(programs)}"
          + (f" ({', '.join(missing)} not built)" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
