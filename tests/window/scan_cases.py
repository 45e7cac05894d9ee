"""One-switch scanning and reduced motion in the real window.

scan: cubenets --scan, played with the Space key alone. The ring's first
step off net 1 is watched for; from then on every press is sent at a moment
worked out from the period (half a period into the step it aims at), the
steps counting again from each press. The puzzle is solved (the rings show)
and every page on the way is the headless program's for the same steps.

reduced-motion: with --aids, the cube opening is grabbed as fast as the
screen allows; with --reduced-motion, and with the desktop's own setting
(GNOME's enable-animations off, in a GSettings key file of the case's own),
it shows at most three distinct pages, against many without either.
"""

import contextlib
import math
import os
import subprocess
import tempfile
import time

import game_figures as fig
from game_session import ReplayPages, differences, game_in_window
from window_harness import check

PERIOD = 1.5        # seconds: the default of --scan
FOCUS_COLOUR = 12   # the ring's own colour
NET = 7


def ring_pixels(game, raw, box):
    left, top, right, bottom = box
    return sum(game.colour(raw, (x, top)) == FOCUS_COLOUR
               for x in range(left, right + 1)) + \
        sum(game.colour(raw, (x, bottom)) == FOCUS_COLOUR
            for x in range(left, right + 1))


@contextlib.contextmanager
def window(args, palette, options, **env):
    with game_in_window(args.exe, palette, 1, options=options,
                        **env) as (xvfb, program, game):
        xvfb.run("xdotool", "windowfocus", "--sync", program.window)
        yield xvfb, program, game


def steps_to_solve():
    """(steps before each press, what it does): net NET, its first answer,
    then OK (target 13 of the cutting screen)."""
    plan = [(NET - 1, f"net {NET} picked")]
    at = 0
    for edge in fig.cut_edges(fig.ANSWERS[NET][0]):
        plan.append((edge - 1 - at, f"edge {edge} cut"))
        at = edge - 1
    plan.append((12 - at, "OK"))
    return plan


def run_scan(args, palette):
    check(args.replay, "the scan case needs --replay")
    plan = steps_to_solve()
    # The headless pages: its clock is the script's, in whole seconds; a
    # wait of ceil(steps * period) makes as many steps (the period is
    # longer than a second).
    replay = ReplayPages()
    for number, (steps, _) in enumerate(plan[:-1]):
        seconds = math.ceil(steps * PERIOD)
        replay.lines.append(f"wait {seconds}")
        replay.key("space")
        replay.page(f"step{number}")
    pages = replay.run(args.replay, ["--scan"])

    with window(args, palette, ["--scan"]) as (xvfb, program, game):
        cell1 = fig.NET_CELLS[1]
        ring1 = (cell1[0] + 4, cell1[1] + 4, cell1[2] - 4, cell1[3] - 4)
        game.wait_for(lambda raw: game.shows_selection(raw)
                      and ring_pixels(game, raw, ring1) > 100,
                      "the ring on net 1 from the start, no key pressed")
        # The first step: the period's phase, to a grab's precision.
        _, before, stepped = game.wait_for(
            lambda raw: ring_pixels(game, raw, ring1) == 0,
            "the ring's first step", timeout=5)
        since = (before + stepped) / 2 - PERIOD
        for number, (steps, what) in enumerate(plan):
            moment = since + (steps + 0.5) * PERIOD
            time.sleep(max(0.0, moment - time.monotonic()))
            pressed = time.monotonic()
            xvfb.run("xdotool", "key", "--delay", "0", "space")
            since = pressed
            if number == len(plan) - 1:
                break
            want = pages[f"step{number}"]
            try:
                game.wait_for(
                    lambda raw: not differences(game, raw, want, limit=1),
                    what, timeout=PERIOD)
            except Exception:
                found = differences(game, game.grab(), want)
                check(False, f"{what}: the window differs from the headless "
                             f"page: {found}")
        game.wait_for(lambda raw: game.shows_rings(raw, [fig.first_ring(1e9)]),
                      "the rings: solved with one switch", timeout=10)


def opening_pages(args, palette, options, **env):
    """The distinct pages the window shows while the cube opens."""
    with window(args, palette, ["--aids", *options], **env) as (_, _, game):
        game.wait_for(game.shows_selection, "the selection screen")
        game.pick(NET)
        game.cut(fig.cut_edges(fig.ANSWERS[NET][0]), set())
        before = game.grab()
        game.click(fig.OK_CENTRE)
        seen = []
        deadline = time.monotonic() + 2.6
        while time.monotonic() < deadline:
            raw = game.grab()
            if raw != before and raw not in seen:
                seen.append(raw)
            if game.shows_rings(raw, [fig.first_ring(1e9)]):
                break
        game.wait_for(lambda raw: game.shows_rings(raw, [fig.first_ring(1e9)]),
                      "the rings after the opening")
        # The rings themselves are not the opening.
        return [raw for raw in seen
                if not game.shows_rings(raw, [fig.first_ring(1e9)])]


def run_reduced_motion(args, palette):
    moving = opening_pages(args, palette, [])
    check(len(moving) > 10,
          f"the moving opening showed only {len(moving)} pages")
    reduced = opening_pages(args, palette, ["--reduced-motion"])
    check(1 <= len(reduced) <= 3,
          f"--reduced-motion: the opening showed {len(reduced)} pages")
    with tempfile.TemporaryDirectory() as config:
        os.makedirs(os.path.join(config, "glib-2.0", "settings"))
        with open(os.path.join(config, "glib-2.0", "settings", "keyfile"),
                  "w") as f:
            f.write("[org/gnome/desktop/interface]\nenable-animations=false\n")
        env = {"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": config}
        read = subprocess.run(
            ["gsettings", "get", "org.gnome.desktop.interface",
             "enable-animations"], env={**os.environ, **env},
            capture_output=True, text=True)
        check(read.stdout.strip() == "false",
              f"the key file does not turn animations off: {read!r}")
        desktop = opening_pages(args, palette, [], **env)
    check(1 <= len(desktop) <= 3,
          f"GNOME's enable-animations off: the opening showed "
          f"{len(desktop)} pages")
    print(f"opening pages: moving {len(moving)}, --reduced-motion "
          f"{len(reduced)}, desktop setting {len(desktop)}")
