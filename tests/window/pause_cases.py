"""Clicks made while the program pauses (the wrong-answer flash, the hold
after the rings, and with --aids the cube opening before them) were aimed
at what the pause shows: the window drops them, and the screen that follows
the pause is left as it was. A double-click on the quit button in a puzzle
leaves the puzzle and does not end the program.
"""

import time

import game_figures as fig
from game_session import (check_cutting_screen, check_selection_screen,
                          game_in_window)
from window_harness import Failure, check, read_clicks

NET = 2
# Where the clicks land during the pause: a net cell (on the rings, a click
# read there would pick that net once the selection is back; during the hold
# net 1's too) and, during the flash, a marker (a click read there would cut
# its edge) and the quit button (it would leave the puzzle).
LATER_NET = 7
# How far into the pause the click comes: past the 100 ms without a poll
# after which the window drops clicks, well before the pause ends (the
# flash lasts 0.45 s, the hold 3 s).
INTO_PAUSE = {"flash": 0.15, "hold": 0.6, "opening": 0.5}
# The program's options for each pause: the cube opens only with the aids.
OPTIONS = {"opening": ["--aids"]}
# The middle of net 2's base face, which the closed cube covers, and the
# face's colour.
BASE_FACE_MIDDLE = (250, 200)
BASE_FACE_COLOUR = 3
# How long the screen after the pause is watched for a late answer.
WATCH = 1.0


# Runs of a case whose click came after the pause had ended (the machine
# was too busy to click in time) before the case fails.
ATTEMPTS = 3


class TooLate(Failure):
    pass


def click_now(game, point):
    """Clicks the page position at once, without xdotool."""
    px, py = point
    s = game.scale
    game.connection.click(game.x + px * s + s // 2, game.y + py * s + s // 2)


def click_during(game, phase, shown_at, points, still_shows):
    """Clicks the points INTO_PAUSE after the pause showed, and checks that
    the pause still showed after the clicks."""
    time.sleep(max(0.0, shown_at + INTO_PAUSE[phase] - time.monotonic()))
    for point in points:
        click_now(game, point)
    clicked_at = time.monotonic() - shown_at
    if not still_shows(game.grab()):
        raise TooLate(f"the click came {clicked_at:.2f} s into the {phase}, "
                      "after its end")
    return clicked_at


def watch(game, holds, what):
    """The screen after the pause stays as it was for WATCH seconds."""
    until = time.monotonic() + WATCH
    while time.monotonic() < until:
        raw = game.grab()
        check(holds(raw), f"{what} after the pause: the click made during "
              "the pause was read")
        time.sleep(0.05)
    return raw


def flash(game, answers):
    """A net cell, a marker and the quit button clicked during the
    wrong-answer flash: no click is read, no edge changes, the puzzle
    stays."""
    game.pick(NET)
    cuts = set()
    answer = fig.cut_edges(answers[NET][0])
    game.cut(answer[:1], cuts)  # one cut of several: a wrong answer
    target = answer[1]
    sent = game.start_click(fig.OK_CENTRE)
    showing = lambda raw: game.wrong_pixels(raw) > 1000
    _, _, shown_at = game.wait_for(showing, "the wrong-answer message", 10)
    at = click_during(game, "flash", shown_at,
                      [fig.net_cell_centre(LATER_NET), fig.MARKERS[target],
                       fig.QUIT_CENTRE],
                      showing)
    game.finish_click(sent)
    game.wait_for(lambda raw: game.wrong_pixels(raw) == 0,
                  "the end of the wrong-answer message")
    raw = watch(game, lambda raw: game.shows_cuts(raw, cuts),
                f"edge {target} changed")
    check_cutting_screen(game.page(raw), cuts)
    return (f"net {LATER_NET}'s cell, the marker of edge {target} and the "
            f"quit button, clicked {at:.2f} s into the flash, left the cuts "
            f"{sorted(cuts)} as they were"), \
        lambda: game.cut([target], cuts)


def hold(game, answers):
    """Two net cells clicked during the hold after the rings: the selection
    screen that follows stays."""
    game.pick(NET)
    cuts = set()
    game.cut(fig.cut_edges(answers[NET][0]), cuts)
    sent = game.start_click(fig.OK_CENTRE)
    showing = lambda raw: game.shows_rings(raw, [5])
    _, _, shown_at = game.wait_for(showing, "the rings", 10)
    at = click_during(game, "hold", shown_at,
                      [fig.net_cell_centre(LATER_NET), fig.net_cell_centre(1)],
                      showing)
    game.finish_click(sent)
    # The rings screen still shows the "OK" box of the cutting screen.
    raw, _, _ = game.wait_for(
        lambda raw: not showing(raw) and (game.shows_selection(raw)
                                          or game.shows_cutting(raw)),
        "the screen after the rings")
    check(not game.shows_cutting(raw), "a cutting screen came after the "
          "rings: a click made during the hold was read")
    raw = watch(game, game.shows_selection, "the selection screen went")
    check_selection_screen(game.page(raw))
    return (f"the cells of nets {LATER_NET} and 1, clicked {at:.2f} s into "
            "the hold, left the selection screen as it was"), \
        lambda: game.pick(LATER_NET)


def opening(game, answers):
    """A net cell clicked while the cube opens (--aids): no click is read,
    and the selection screen after the rings stays."""
    game.pick(NET)
    cuts = set()
    game.cut(fig.cut_edges(answers[NET][0]), cuts)
    sent = game.start_click(fig.OK_CENTRE)
    standing = lambda raw: (game.colour(raw, BASE_FACE_MIDDLE)
                            != BASE_FACE_COLOUR)
    _, _, shown_at = game.wait_for(standing, "the cube standing on the net", 10)
    # Until the rings come, the cube is opening.
    at = click_during(game, "opening", shown_at,
                      [fig.net_cell_centre(LATER_NET)],
                      lambda raw: not game.shows_rings(raw, [5]))
    game.finish_click(sent)
    game.wait_for(lambda raw: game.shows_rings(raw, [5]), "the rings", 10)
    raw, _, _ = game.wait_for(
        lambda raw: not game.shows_rings(raw, [5]) and (
            game.shows_selection(raw) or game.shows_cutting(raw)),
        "the screen after the rings")
    check(not game.shows_cutting(raw), f"net {LATER_NET}'s cutting screen "
          "came after the rings: the click made while the cube opened was "
          "read")
    raw = watch(game, game.shows_selection, "the selection screen went")
    return (f"net {LATER_NET}'s cell, clicked {at:.2f} s into the opening, "
            "left the selection screen as it was"), \
        lambda: game.pick(LATER_NET)


PAUSES = {"flash": flash, "hold": hold, "opening": opening}


def run_pause_clicks(args, palette, phase):
    for attempt in range(1, ATTEMPTS + 1):
        try:
            return click_in_pause(args, palette, phase)
        except TooLate as late:
            print(f"attempt {attempt}: {late}")
            if attempt == ATTEMPTS:
                raise Failure(f"{late}, {ATTEMPTS} times: this machine "
                              "answers too slowly for the test")


def click_in_pause(args, palette, phase):
    answers = fig.ANSWERS
    command = [args.exe, *OPTIONS.get(phase, [])]
    with game_in_window(args.exe, palette, 1, command) as (_, program, game):
        game.wait_for(game.shows_selection, "the selection screen")
        said, same_click_after = PAUSES[phase](game, answers)
        read = read_clicks(program)
        check(len(read) == game.clicks,
              f"the program read {len(read)} clicks, {game.clicks} were made "
              f"outside the {phase}: {read}")
        # The same click once the program polls again is answered.
        same_click_after()
        print(said + "; the same click after it was answered")
        program.stop()


# The gap between the two clicks of a double-click on the quit button.
DOUBLE_CLICK_GAP = 0.12


def run_quit_double_click(args, palette):
    """A double-click on the quit button in a puzzle: the first click leaves
    the puzzle, the second, on the selection screen's quit button, does not
    end the program; a click on it later does."""
    with game_in_window(args.exe, palette, 1) as (_, program, game):
        game.wait_for(game.shows_selection, "the selection screen")
        game.pick(NET)
        click_now(game, fig.QUIT_CENTRE)
        time.sleep(DOUBLE_CLICK_GAP)
        click_now(game, fig.QUIT_CENTRE)
        game.wait_for(game.shows_selection, "the selection screen", 5)
        raw = watch(game, game.shows_selection, "the selection screen went")
        check_selection_screen(game.page(raw))
        check(program.process.poll() is None,
              "a double-click on the quit button ended the program")
        # Later, the quit button ends it.
        time.sleep(0.5)
        started = time.monotonic()
        sender, _ = game.start_click(fig.QUIT_CENTRE)
        sender.communicate(timeout=30)
        status, _ = program.wait_for_end(started, 10)
        check(status == 0, f"the quit button later: status {status}")
        print("a double-click on the quit button left the puzzle only; "
              "a click on it later ended the program")
