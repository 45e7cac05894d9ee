"""Keyboard play and the program's options in the real window: keys sent
through the X server move the focus and click with it, and every page is the
page the headless program draws for the same keys (the replay tool).
"""

import contextlib
import subprocess
import time

import game_figures as fig
from game_session import ReplayPages, differences, game_in_window
from window_harness import check

# The replay tool's name for each key, and X's.
X_KEYS = {"tab": "Tab", "backtab": "shift+Tab", "left": "Left",
          "right": "Right", "up": "Up", "down": "Down", "space": "space",
          "enter": "Return", "escape": "Escape"}


def press(xvfb, name):
    """One key through XTEST, to the window that has the focus."""
    xvfb.run("xdotool", "key", "--delay", "0", X_KEYS[name])


def expect(game, pages, name, what):
    """Waits until the window shows the headless page `name` exactly."""
    want = pages[name]
    try:
        game.wait_for(lambda raw: not differences(game, raw, want, limit=1),
                      what, timeout=10)
    except Exception:
        found = differences(game, game.grab(), want)
        check(False, f"{what}: the window differs from the headless page: "
                     f"{found}")


@contextlib.contextmanager
def open_game(args, palette, options=()):
    """(xvfb, program, game) on the selection screen, the window focused."""
    with game_in_window(args.exe, palette, 1,
                        [args.exe, *options]) as (xvfb, program, game):
        game.wait_for(game.shows_selection, "the selection screen")
        # Without a window manager the window takes the keys once focused.
        xvfb.run("xdotool", "windowfocus", "--sync", program.window)
        yield xvfb, program, game


def run_keys(args, palette):
    check(args.replay, "the keys case needs --replay")
    steps = [
        (["tab"], "focus on the first net's cell"),
        (["right", "down"], "focus moved to net 5"),
        (["enter"], "net 5 picked; focus on marker 1"),
        (["space"], "edge 1 cut"),
        (["tab", "tab", "backtab"], "focus on marker 2"),
        (["escape"], "the puzzle left; focus on the first cell"),
    ]
    plan = ReplayPages()
    for number, (keys, _) in enumerate(steps):
        for key in keys:
            plan.key(key)
        plan.page(f"step{number}")
    pages = plan.run(args.replay)
    with open_game(args, palette) as (xvfb, program, game):
        for number, (keys, what) in enumerate(steps):
            for key in keys:
                press(xvfb, key)
            expect(game, pages, f"step{number}", what)
        # Escape on the selection screen is its quit button: half a second
        # after the puzzle was left, so that it is no double press.
        time.sleep(0.6)
        press(xvfb, "escape")
        status = program.wait(10)
        check(status == 0, f"escape on the selection: status {status}; "
                           f"stderr: {program.errors()[-400:]!r}")


def run_keys_in_pause(args, palette):
    """Keys pressed during the wrong-answer flash are dropped, as clicks
    are: the focus stays on OK."""
    check(args.replay, "the keys-in-pause case needs --replay")
    plan = ReplayPages()
    for key in ("tab", "enter", "backtab", "backtab", "enter"):
        plan.key(key)
    plan.page("after_flash")
    pages = plan.run(args.replay)
    with open_game(args, palette) as (xvfb, program, game):
        # Net 1, the focus on OK (two steps back from marker 1), OK: wrong.
        for key in ("tab", "enter", "backtab", "backtab", "enter"):
            press(xvfb, key)
        game.wait_for(lambda raw: game.wrong_pixels(raw) > 1000,
                      "the wrong-answer message")
        for _ in range(3):
            press(xvfb, "tab")
        check(game.wrong_pixels(game.grab()) > 1000,
              "the keys were sent after the flash")
        expect(game, pages, "after_flash", "the focus still on OK")


def run_options(args, palette):
    """cubenets --aids --kana shows the kana and the aids, page for page as
    the headless program with the same options; a wrong option is refused
    with one line."""
    check(args.replay, "the options case needs --replay")
    for bad, named in ((["--aid"], "--aid"), (["--aids", "extra"], "extra")):
        done = subprocess.run([args.exe, *bad], capture_output=True,
                              timeout=30)
        lines = done.stderr.decode("utf-8", "replace").splitlines()
        check(done.returncode == 2, f"{bad}: status {done.returncode}")
        check(len(lines) == 1 and lines[0].startswith("cubenets: ")
              and f'"{named}"' in lines[0], f"{bad}: stderr {lines!r}")
    done = subprocess.run([args.exe, "--help"], capture_output=True,
                          timeout=30)
    check(done.returncode == 0 and b"--aids" in done.stdout
          and b"--kana" in done.stdout, f"--help: {done!r}")

    options = ("--aids", "--kana")
    plan = ReplayPages()
    plan.page("start")
    plan.click(fig.net_cell_centre(1))
    plan.click(fig.OK_CENTRE)
    plan.page("reason")
    pages = plan.run(args.replay, options)
    with open_game(args, palette, options) as (_, _, game):
        expect(game, pages, "start", "the kana selection with the count")
        game.click(fig.net_cell_centre(1))
        game.wait_for(game.shows_cutting, "the cutting screen")
        game.click(fig.OK_CENTRE)
        expect(game, pages, "reason", "the reason after the flash")
