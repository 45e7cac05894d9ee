"""What the tests of the Windows build share about running under Wine: its
environment for a prefix, which stderr lines are Wine's, ending a prefix,
and how a case reports."""

import os
import re
import shutil
import subprocess
import sys

from window_harness import Failure, check


def need_tool(name):
    check(shutil.which(name) is not None, f"{name} is not installed")


# Wine's own errors stay on, its other channels off: when a case fails they
# say why Wine ended. (Debian's wine wrapper keeps its hint about 32-bit
# Wine to itself only when the setting starts with -all.)
WINEDEBUG = "-all,err+all"
# Lines on stderr that Wine writes, not the program.
WINE_LINE = re.compile(r"([0-9a-f]{4}:)?(err|fixme|warn|trace):|wine: |"
                       r"wine client error|wineserver: ")


def own_lines(text):
    """The program's own lines of a Wine session's stderr."""
    return "".join(line for line in text.splitlines(keepends=True)
                   if not WINE_LINE.match(line))


def wine_lines(text):
    return "".join(line for line in text.splitlines(keepends=True)
                   if WINE_LINE.match(line))


def wine_env(prefix, **extra):
    env = {"WINEPREFIX": prefix, "WINEARCH": "win64", "WINEDEBUG": WINEDEBUG,
           # No offer to download Mono or Gecko: the program needs neither.
           "WINEDLLOVERRIDES": "mscoree,mshtml="}
    env.update(extra)
    return env


def end_wine(prefix):
    """Ends the prefix's wineserver and whatever still runs in it."""
    subprocess.run(["wineserver", "-k"], env={**os.environ, **wine_env(prefix)},
                   capture_output=True, timeout=30)



def displayless_env(prefix):
    """The environment for a program run in the made prefix without a
    display, so that it answers on its streams and opens no window."""
    need_tool("wine")
    check(os.path.isdir(os.path.join(prefix, "drive_c")),
          f"no Wine prefix at {prefix} (the windows.prefix test makes it)")
    env = {**os.environ, **wine_env(prefix)}
    env.pop("DISPLAY", None)
    return env


def run_case(name, case):
    """Runs case(), printing "ok NAME" or "FAIL NAME: why"; the status for
    sys.exit."""
    try:
        case()
    except Failure as failure:
        print(f"FAIL {name}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {name}")
    return 0
