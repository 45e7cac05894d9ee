"""Clicks made while the program pauses: during the wrong-answer flash and the
hold after the rings, the program reads no button, so the window takes none
of the clicks made meanwhile; the screen that follows the pause stays as it
is. A double-click on the quit button in a puzzle leaves the puzzle and does
not end the program.
"""

import re
import time

import game_figures as fig
from game_session import Game
from window_harness import SCREENS, Program, Xvfb, check

NET = 2


def clicks_read(program):
    return [(int(a), int(b)) for a, b in
            re.findall(r"^click (-?\d+) (-?\d+)$", program.errors(), re.M)]


def click_at_once(game, points):
    """Clicks each point in turn through XTEST, all within a millisecond or
    so, without waiting for the program to read them."""
    s = game.scale
    for px, py in points:
        game.connection.click(game.x + px * s + s // 2, game.y + py * s + s // 2)


def run_pause_clicks(args, palette):
    answers = fig.read_answers(args.answers)
    xvfb = Xvfb(*SCREENS[1])
    program = game = None
    try:
        program = Program(args.exe, xvfb, CUBENETS_TRACE_CLICKS="1")
        game = Game(xvfb, program, palette, 1)
        game.wait_for(game.shows_selection, "the selection screen")
        game.pick(NET)
        answer = fig.cut_edges(answers[NET][0])
        cuts = set()
        game.cut(answer[:1], cuts)

        # The flash: a marker, a net cell and the quit button.
        read_before = len(clicks_read(program))
        click_at_once(game, [fig.OK_CENTRE])
        game.wait_for(lambda raw: game.wrong_pixels(raw) > 1000,
                      "the wrong-answer message", timeout=5)
        click_at_once(game, [fig.MARKERS[answer[1]], fig.net_cell_centre(5),
                             fig.QUIT_CENTRE])
        check(game.wrong_pixels(game.grab()) > 1000,
              "the clicks came after the flash ended")
        game.wait_for(lambda raw: game.wrong_pixels(raw) == 0,
                      "the message to go", timeout=5)
        time.sleep(0.2)
        read = clicks_read(program)[read_before:]
        check(read == [fig.OK_CENTRE],
              f"clicks read from the OK on: {read} (none during the flash)")
        game.clicks += 1  # the OK
        raw = game.grab()
        check(game.shows_cutting(raw) and game.shows_cuts(raw, cuts),
              "after the flash the puzzle is not as it was")

        # The hold: net 5's cell a second into it, then net 1's.
        game.cut(answer[1:], cuts)
        read_before = len(clicks_read(program))
        click_at_once(game, [fig.OK_CENTRE])
        game.wait_for(lambda raw: game.shows_rings(raw, [5]), "the rings",
                      timeout=5)
        time.sleep(1.0)
        click_at_once(game, [fig.net_cell_centre(5), fig.net_cell_centre(1)])
        check(game.shows_rings(game.grab(), [5]),
              "the clicks came after the hold ended")
        game.wait_for(game.shows_selection, "the selection screen", timeout=5)
        time.sleep(0.3)
        check(game.shows_selection(game.grab()),
              "the selection screen did not stay")
        read = clicks_read(program)[read_before:]
        check(read == [fig.OK_CENTRE],
              f"clicks read from the OK on: {read} (none during the hold)")
        game.clicks += 1
        print("no click made during the flash or the hold was taken; "
              "the screens after them stayed")

        # A double-click on the quit button in a puzzle: back at the
        # selection screen, still running.
        game.pick(NET)
        click_at_once(game, [fig.QUIT_CENTRE])
        time.sleep(0.12)
        click_at_once(game, [fig.QUIT_CENTRE])
        game.wait_for(game.shows_selection, "the selection screen", timeout=5)
        time.sleep(0.3)
        check(program.process.poll() is None,
              "a double-click on the quit button ended the program")
        # Later, the quit button ends it.
        time.sleep(0.5)
        started = time.monotonic()
        sender, _ = game.start_click(fig.QUIT_CENTRE)
        sender.communicate(timeout=30)
        status, _ = program.wait_for_end(started, 10)
        check(status == 0, f"the quit button later: status {status}")
        print("a double-click on the quit button left the puzzle only")
    finally:
        if program is not None:
            program.stop()
        if game is not None:
            game.close_connection()
        xvfb.stop()
