#!/usr/bin/env python3
"""The Windows program under Wine, on an Xvfb of its own: what the zip
holds, the window, its pages compared with the headless program's, a click,
and closing it as a window manager does.

Usage: wine_test.py CASE --zip PATH --prefix DIR --figures PATH --out DIR
                    [--replay PATH] [--icons DIR] [--version TEXT]

CASE is one of: prefix (creates the Wine prefix the other cases use),
package, command-line, opens, startup-page, pick-net, close. Exit status 0
passes, 1 fails; nothing skips: a missing tool or file fails, naming it.
Wine's own error lines are kept apart from the program's and shown when a
case fails.
"""

import argparse
import contextlib
import fcntl
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "window"))

import game_figures as fig  # noqa: E402
from game_session import Game, ReplayPages, differences  # noqa: E402
from pe_resources import (RT_GROUP_ICON, RT_ICON, RT_MANIFEST,  # noqa: E402
                          RT_VERSION, group_icon_entries, ico_images,
                          read_resources, version_strings)
from window_harness import (PAGE_H, PAGE_W, SCREENS, Failure,  # noqa: E402
                            Program, Xvfb, check)
from wine_support import (displayless_env, end_wine, need_tool,  # noqa: E402
                          own_lines, run_case, wine_env, wine_lines)
from x11_client import XConnection  # noqa: E402

TITLE = "立方体の展開図"
# Windows' own libraries: everything else is linked into the program.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
               "msvcrt.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll",
               "shell32.dll", "user32.dll", "version.dll", "winmm.dll"}
ZIP_FILES = {"cubenets.exe", "LICENSE.txt", "FONT-LICENSE.txt",
             "THIRD-PARTY-NOTICES.txt", "README-ja.txt", "README-en.txt"}
PICKED_NET = 5
# The first start in a fresh prefix sets up more than later ones.
WINDOW_TIMEOUT = 60
# How long a case waits for another one using the prefix.
PREFIX_WAIT = 240


@contextlib.contextmanager
def prefix_held(prefix):
    """The prefix for this case alone while the block runs. Two Wine
    sessions on one prefix share its wineserver and its desktop process,
    which belongs to the display of the session that started it: once that
    display is gone, the other session finds no display driver (Wine says
    "nodrv_CreateWindow"), and the program ends with status 1 after
    SDL_CreateWindow fails. ctest's RESOURCE_LOCK keeps the cases of one run
    apart; this lock keeps apart those of two runs, or of a run by hand, on
    one build folder."""
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    with open(prefix + ".lock", "w") as lock:
        deadline = time.monotonic() + PREFIX_WAIT
        while True:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                check(time.monotonic() < deadline,
                      f"the Wine prefix {prefix} was still in use by another "
                      f"test after {PREFIX_WAIT} s")
                time.sleep(0.1)
        yield


def unpack(zip_path, work):
    """The zip unpacked into work; returns the folder holding the files."""
    check(os.path.isfile(zip_path), f"no Windows zip at {zip_path} "
          "(windows/build.sh makes it)")
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(work)
    folders = [d for d in os.listdir(work)
               if os.path.isdir(os.path.join(work, d))]
    check(len(folders) == 1, f"the zip holds {folders}, not one folder")
    return os.path.join(work, folders[0])


def case_prefix(args, palette):
    need_tool("wine")
    need_tool("wineboot")
    started = time.monotonic()
    env = {**os.environ, **wine_env(args.prefix)}
    env.pop("DISPLAY", None)  # nothing to show while it sets up
    with prefix_held(args.prefix):
        done = subprocess.run(["wineboot", "--init"], env=env,
                              capture_output=True, text=True, timeout=600)
        check(done.returncode == 0, f"wineboot: status {done.returncode}: "
              f"{done.stderr[-400:]!r}")
        subprocess.run(["wineserver", "-w"], env=env, timeout=600)
    check(os.path.isdir(os.path.join(args.prefix, "drive_c", "windows")),
          f"wineboot made no prefix at {args.prefix}")
    print(f"wine prefix ready in {time.monotonic() - started:.1f} s")


def case_package(args, palette):
    need_tool("x86_64-w64-mingw32-objdump")
    need_tool("x86_64-w64-mingw32-windres")
    check(args.icons is not None, "--icons names no folder of drawn icons")
    check(args.version, "--version names no version")
    with tempfile.TemporaryDirectory() as work:
        folder = unpack(args.zip, work)
        names = set(os.listdir(folder))
        check(names == ZIP_FILES, f"the zip holds {sorted(names)}, "
              f"expected {sorted(ZIP_FILES)}")
        for text in ZIP_FILES - {"cubenets.exe"}:
            data = open(os.path.join(folder, text), "rb").read()
            check(data.startswith(b"\xef\xbb\xbf") and b"\r\n" in data
                  and b"\n" not in data.replace(b"\r\n", b""),
                  f"{text}: not UTF-8 with a BOM and CRLF lines")
            data.decode("utf-8")
        for readme, words in (("README-en.txt", "tested under Wine"),
                              ("README-ja.txt", "Wine")):
            data = open(os.path.join(folder, readme), encoding="utf-8-sig").read()
            check(words in data, f"{readme} does not say it was {words}")
            check(args.version in data, f"{readme} does not name version "
                  f"{args.version}")
        exe = os.path.join(folder, "cubenets.exe")

        headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe],
                                 capture_output=True, text=True, timeout=60)
        check(headers.returncode == 0, f"objdump: {headers.stderr[-300:]!r}")
        check("file format pei-x86-64" in headers.stdout,
              "cubenets.exe is not a 64-bit Windows program")
        check("(Windows GUI)" in headers.stdout,
              "cubenets.exe is not a GUI program (it would open a console)")
        dlls = {line.split("DLL Name:")[1].strip().lower()
                for line in headers.stdout.splitlines() if "DLL Name:" in line}
        check(dlls and dlls <= SYSTEM_DLLS,
              f"cubenets.exe needs DLLs that Windows lacks: "
              f"{sorted(dlls - SYSTEM_DLLS)}")

        resources = read_resources(exe)
        manifest = resources.get((RT_MANIFEST, 1))
        check(manifest is not None, "no application manifest (RT_MANIFEST 1)")
        manifest = manifest.decode("utf-8")
        check("<dpiAwareness" in manifest and "PerMonitorV2" in manifest
              and "true/pm" in manifest,
              "the manifest does not declare per-monitor DPI awareness")
        check('level="asInvoker"' in manifest,
              "the manifest does not ask to run as the user")

        groups = [name for kind, name in resources if kind == RT_GROUP_ICON]
        check(groups, "no icon in cubenets.exe")
        entries = group_icon_entries(resources[(RT_GROUP_ICON, min(groups))])
        ico_path = os.path.join(args.icons, "cubenets.ico")
        check(os.path.isfile(ico_path), f"no icon file at {ico_path}")
        drawn = ico_images(open(ico_path, "rb").read())
        sizes = sorted(w for w, _, _ in entries)
        check(sizes == sorted(drawn), f"the icon in cubenets.exe has sizes "
              f"{sizes}, cubenets-icon drew {sorted(drawn)}")
        for w, h, icon_id in entries:
            check(w == h, f"icon image {w}x{h} is not square")
            check(resources.get((RT_ICON, icon_id)) == drawn[w],
                  f"the {w}-px icon in cubenets.exe is not cubenets-icon's")

        version = resources.get((RT_VERSION, 1))
        check(version is not None, "no version resource")
        values = version_strings(version)
        for key, want in (("FileVersion", args.version),
                          ("ProductVersion", args.version),
                          ("FileDescription", TITLE),
                          ("OriginalFilename", "cubenets.exe")):
            check(values.get(key) == want,
                  f"version resource {key} is {values.get(key)!r}, not {want!r}")
        print(f"zip {os.path.getsize(args.zip)} bytes; cubenets.exe "
              f"{os.path.getsize(exe)} bytes; imports {sorted(dlls)}")


class WineSession:
    """The zipped program unpacked and running under Wine on its own Xvfb."""

    def __init__(self, args, **env):
        need_tool("wine")
        check(os.path.isdir(os.path.join(args.prefix, "drive_c")),
              f"no Wine prefix at {args.prefix} (the windows.prefix test "
              "makes it)")
        self.prefix = args.prefix
        self.work = tempfile.TemporaryDirectory()
        self.exe = os.path.join(unpack(args.zip, self.work.name),
                                "cubenets.exe")
        self.xvfb = Xvfb(*SCREENS[1])
        self.program = None
        self.manager = None
        try:
            # Wine waits for a window manager to take a hidden window off
            # the screen (two seconds, then it gives up): run a small one,
            # as a desktop would.
            need_tool("evilwm")
            self.manager = subprocess.Popen(["evilwm"], env=self.xvfb.env(),
                                            stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            time.sleep(0.3)
            check(self.manager.poll() is None, "evilwm did not start")
            started = time.monotonic()
            self.program = Program(self.exe, self.xvfb,
                                   command=["wine", self.exe],
                                   window_timeout=WINDOW_TIMEOUT,
                                   **wine_env(self.prefix, **env))
            print(f"window after {time.monotonic() - started:.1f} s")
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.program is not None:
            self.program.stop()
        end_wine(self.prefix)
        if self.manager is not None:
            self.manager.terminate()
            self.manager.wait()
        self.xvfb.stop()
        self.work.cleanup()


def run_session(args, body, **env):
    with prefix_held(args.prefix):
        run_held_session(args, body, **env)


def run_held_session(args, body, **env):
    session = WineSession(args, **env)
    try:
        body(session)
    except Failure:
        said = wine_lines(session.program.errors())
        print(f"Wine said: {said[-3000:]}" if said else "Wine said nothing",
              file=sys.stderr)
        raise
    finally:
        session.stop()


def case_opens(args, palette):
    def body(session):
        program = session.program
        name = session.xvfb.run("xdotool", "getwindowname", program.window)
        check(name.decode("utf-8").strip() == TITLE, f"window title {name!r}")
        _, _, w, h = program.geometry()
        check((w, h) == (PAGE_W, PAGE_H),
              f"the window's client area is {w}x{h}, not {PAGE_W}x{PAGE_H}")
        icon = session.xvfb.run("xprop", "-id", program.window, "-notype",
                                "_NET_WM_ICON").decode()
        check("Icon (16 x 16)" in icon and "Icon (32 x 32)" in icon,
              f"the window shows no icon: {icon[:200]!r}")
        time.sleep(1)
        check(program.process.poll() is None, "the program ended by itself")
        check(own_lines(program.errors()) == "",
              f"stderr: {own_lines(program.errors())!r}")
    need_tool("xprop")
    run_session(args, body)


def expected_pages(args):
    check(args.replay is not None and os.path.isfile(args.replay),
          f"no replay tool at {args.replay} (cubenets-replay)")
    pages = ReplayPages()
    pages.page("startup")
    pages.click(fig.net_cell_centre(PICKED_NET))
    pages.page("cutting")
    return pages.run(args.replay)


def show_page(game, want, what, png_path, timeout=20.0):
    """Grabs until the window shows exactly the page `want`; keeps the last
    grab as a PNG, and fails with the first differences."""
    deadline = time.monotonic() + timeout
    while True:
        raw = game.grab()
        diff = differences(game, raw, want)
        if not diff or time.monotonic() > deadline:
            game.save_png(raw, png_path)
            check(not diff, f"{what} differs from the headless page at "
                  f"{', '.join(diff)} (screenshot {png_path})")
            print(f"{what}: all {PAGE_W * PAGE_H} page pixels as the "
                  f"headless program draws them ({png_path})")
            return
        time.sleep(0.1)


def case_startup_page(args, palette):
    want = expected_pages(args)

    def body(session):
        game = Game(session.xvfb, session.program, palette, 1)
        try:
            show_page(game, want["startup"], "the start-up page",
                      os.path.join(args.out, "wine_startup.png"))
        finally:
            game.close_connection()
    run_session(args, body)


def case_pick_net(args, palette):
    want = expected_pages(args)

    def body(session):
        game = Game(session.xvfb, session.program, palette, 1)
        try:
            show_page(game, want["startup"], "the start-up page",
                      os.path.join(args.out, "wine_before_pick.png"))
            game.click(fig.net_cell_centre(PICKED_NET))
            show_page(game, want["cutting"],
                      f"the cutting screen of net {PICKED_NET}",
                      os.path.join(args.out, f"wine_net{PICKED_NET}.png"))
        finally:
            game.close_connection()
    run_session(args, body, CUBENETS_TRACE_CLICKS="1")


def case_close(args, palette):
    def body(session):
        program = session.program
        time.sleep(1)  # well into the wait for a click
        connection = XConnection(session.xvfb.display)
        try:
            started = time.monotonic()
            connection.send_close(program.window)
        finally:
            connection.close()
        status, _ = program.wait_for_end(started, 10)
        check(status is not None, "the program still runs 10 s after its "
              "window was closed")
        check(status == 0, f"after closing the window: status {status}; "
              f"stderr: {program.errors()[-400:]!r}")
        print(f"ended with status 0, {time.monotonic() - started:.2f} s "
              "after the close")
    run_session(args, body)


# (arguments, status, what stdout starts with, what the one line on stderr
#  holds or None for nothing): answered before any window opens, so no
#  display is given. Windows hands the program its arguments in UTF-16.
COMMAND_LINES = [
    (["--日本"], 2, "", 'cubenets: unknown option "--日本"'),
    (["--scale=fill", "--\u202e"], 2, "", r'unknown option "--\u202e"'),
    (["--日本", "--version"], 0, "cubenets {version}", None),
    (["--help", "--version"], 0, "usage: cubenets", None),
]


def case_command_line(args, palette):
    env = displayless_env(args.prefix)
    with prefix_held(args.prefix), tempfile.TemporaryDirectory() as work:
        exe = os.path.join(unpack(args.zip, work), "cubenets.exe")
        try:
            for arguments, status, out, err in COMMAND_LINES:
                done = subprocess.run(["wine", exe, *arguments], env=env,
                                      capture_output=True, timeout=120,
                                      stdin=subprocess.DEVNULL)
                where = f"cubenets.exe {' '.join(arguments)}"
                stdout = done.stdout.decode("utf-8", "backslashreplace")
                stderr = done.stderr.decode("utf-8", "backslashreplace")
                check(done.returncode == status,
                      f"{where}: status {done.returncode}, not {status}; "
                      f"stderr {stderr[-400:]!r}")
                check(stdout.startswith(out.format(version=args.version)),
                      f"{where}: stdout {stdout[-400:]!r} does not start "
                      f"{out!r}")
                lines = own_lines(stderr).splitlines()
                if err is None:
                    check(lines == [], f"{where}: stderr {stderr[-400:]!r}")
                else:
                    check(len(lines) == 1 and err in lines[0],
                          f"{where}: stderr {stderr[-400:]!r} is not one "
                          f"line holding {err!r}")
                print(f"{where}: status {status} as expected")
        finally:
            end_wine(args.prefix)


def case_record(args, palette):
    """The class record's file under Windows, without a display, so that
    the window never opens: a new record is made with its folder and
    header, a torn last line is cut off, a file of another format is
    refused and kept, and --record-clear erases the file named and names
    the default one in %APPDATA%."""
    env = displayless_env(args.prefix)
    start = b"\xef\xbb\xbfformat,time,event,name,net,cuts,verdict,seconds\r\n"
    row = b"cubenets-record-1,2027-01-02T09:00:00+09:00,start,,,,,\r\n"
    with prefix_held(args.prefix), tempfile.TemporaryDirectory() as work:
        exe = os.path.join(unpack(args.zip, work), "cubenets.exe")

        def run(*arguments):
            done = subprocess.run(["wine", exe, *arguments], env=env,
                                  capture_output=True, timeout=120,
                                  stdin=subprocess.DEVNULL)
            return (done.returncode, done.stdout.decode("utf-8", "replace"),
                    own_lines(done.stderr.decode("utf-8", "replace")))

        def windows_path(path):
            return "Z:" + path.replace("/", "\\")

        def content(path):
            with open(path, "rb") as file:
                return file.read()

        try:
            new = os.path.join(work, "記録", "record.csv")
            status, _, errors = run(f"--record={windows_path(new)}")
            check(status == 1 and "window" in errors,
                  f"a new record: status {status}, stderr {errors!r}")
            check(content(new) == start, f"a new record: {content(new)!r}")

            torn = os.path.join(work, "torn.csv")
            with open(torn, "wb") as file:
                file.write(start + row + b"cubenets-record-1,2027-01-02T09:0")
            status, _, errors = run(f"--record={windows_path(torn)}")
            check(status == 1, f"a torn record: status {status} {errors!r}")
            check(content(torn) == start + row, f"torn: {content(torn)!r}")

            other = os.path.join(work, "marks.csv")
            with open(other, "wb") as file:
                file.write(b"name,score\r\n")
            status, _, errors = run(f"--record={windows_path(other)}")
            check(status == 1 and "no class record" in errors
                  and len(errors.splitlines()) == 1,
                  f"another format: status {status}, stderr {errors!r}")
            check(content(other) == b"name,score\r\n", "marks.csv changed")

            status, said, errors = run(f"--record={windows_path(new)}",
                                       "--record-clear")
            check(status == 0 and not os.path.exists(new),
                  f"--record-clear: status {status} {said!r} {errors!r}")
            status, said, errors = run("--record-clear")
            check(status == 0 and re.search(
                r'AppData\\Roaming\\cubenets\\record\.csv" is erased', said),
                  f"--record-clear: status {status} {said!r} {errors!r}")
            print(f"cubenets.exe --record-clear: {said.strip()}")
        finally:
            end_wine(args.prefix)


CASES = {"prefix": case_prefix, "command-line": case_command_line,
         "record": case_record,
         "package": case_package, "opens": case_opens,
         "startup-page": case_startup_page, "pick-net": case_pick_net,
         "close": case_close}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--zip", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--figures", required=True,
                        help="figures.json, the build's export of the tables")
    parser.add_argument("--out", required=True)
    parser.add_argument("--replay")
    parser.add_argument("--icons")
    parser.add_argument("--version")
    args = parser.parse_args()
    args.prefix = os.path.abspath(args.prefix)
    os.makedirs(args.out, exist_ok=True)

    def case():
        if args.case not in ("prefix", "command-line"):
            need_tool("Xvfb")
            need_tool("xdotool")
        fig.load(args.figures)
        CASES[args.case](args, fig.PALETTE)

    return run_case(f"windows.{args.case}", case)


if __name__ == "__main__":
    sys.exit(main())
