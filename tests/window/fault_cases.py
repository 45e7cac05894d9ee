"""Ending the program from outside, in each phase of a game: the window
closed, SIGTERM, SIGHUP (a closed terminal, a logout), the display gone.
Each measures the time from the act to the process's end.
"""

import signal
import statistics
import time

import game_figures as fig
from game_session import game_in_window
from window_harness import check

PHASES = ("select", "cut", "flash", "opening", "hold")
METHODS = ("close", "sigterm", "sighup", "display-lost")
# The program's options for each phase: the cube opens only with the aids.
OPTIONS = {"opening": ["--aids"]}
# The middle of net 2's base face, which the cube standing on the net covers
# while it opens, and the face's colour.
BASE_FACE_MIDDLE = (250, 200)
BASE_FACE_COLOUR = 3
NET = 2
# The program must have ended this long after the act; it is a guard
# against hanging, not the speed goal (exit-times reports that).
END_TIMEOUT = 10.0
# How long the flash, the cube opening and the hold stay up: 150,000,
# 671,000 and 1,000,000 event checks of 3 µs each, less at most 10 ms of
# pacing lag.
PHASE_LENGTH = {"flash": 0.45, "opening": 2.0, "hold": 3.0}
SIGNALS = {"sigterm": signal.SIGTERM, "sighup": signal.SIGHUP}


def reach(game, phase, answers):
    """Plays to the phase; returns the monotonic time before which the
    phase had not begun, and the xdotool still running, if any."""
    game.wait_for(game.shows_selection, "the selection screen")
    if phase == "select":
        return time.monotonic(), None
    game.pick(NET)
    cuts = set()
    answer = fig.cut_edges(answers[NET][0])
    if phase == "cut":
        game.cut(answer[:2], cuts)
        return time.monotonic(), None
    if phase == "flash":
        game.cut(answer[:1], cuts)
        shows = lambda raw: game.wrong_pixels(raw) > 1000
        what = "the wrong-answer message"
    elif phase == "opening":
        game.cut(answer, cuts)
        shows = lambda raw: (game.colour(raw, BASE_FACE_MIDDLE)
                             != BASE_FACE_COLOUR)
        what = "the cube standing on the net"
    else:
        game.cut(answer, cuts)
        shows = lambda raw: game.shows_rings(raw, [5])
        what = "the rings"
    sent_at = time.monotonic()
    sender, _ = game.start_click(fig.OK_CENTRE)
    game.wait_for(shows, what, timeout=10)
    return sent_at, sender


def act(game, xvfb, program, method):
    """Ends the program the given way; returns the monotonic time of the act."""
    if method == "close":
        started = time.monotonic()
        game.connection.send_close(program.window)
    elif method in SIGNALS:
        started = time.monotonic()
        program.process.send_signal(SIGNALS[method])
    else:
        # This process's own connection would end it with the server.
        game.close_connection()
        started = time.monotonic()
        xvfb.process.kill()
    return started


def end_in_phase(args, palette, method, phase):
    """One run: returns the seconds from the act to the end."""
    answers = fig.ANSWERS
    command = [args.exe, *OPTIONS.get(phase, [])]
    with game_in_window(args.exe, palette, 1, command) as (xvfb, program,
                                                          game):
        begun_after, sender = reach(game, phase, answers)
        started = act(game, xvfb, program, method)
        if phase in PHASE_LENGTH:
            check(started - begun_after < PHASE_LENGTH[phase] - 0.05,
                  f"the act came {started - begun_after:.2f} s after the "
                  f"{phase} began: perhaps after its end")
        status, took = program.wait_for_end(started, END_TIMEOUT)
        if sender is not None:
            sender.communicate(timeout=30)  # its status does not matter
        check(status is not None,
              f"{method} in {phase}: still running after {END_TIMEOUT:.0f} s")
        lines = [line for line in program.errors().splitlines()
                 if not line.startswith("click ")]
        if method == "display-lost":
            # A core dump or any other death by a signal shows as a negative
            # status here.
            check(status == 1, f"display lost in {phase}: status {status}; "
                  f"stderr: {lines!r}")
            check(len(lines) == 1 and lines[0].startswith("cubenets: "),
                  f"display lost in {phase}: stderr {lines!r}")
        else:
            check(status == 0, f"{method} in {phase}: status {status}; "
                  f"stderr: {lines!r}")
            check(lines == [], f"{method} in {phase}: stderr {lines!r}")
        program.stop()
        return took, lines


def run_fault(args, palette, method, phase):
    took, lines = end_in_phase(args, palette, method, phase)
    said = f": {lines[0]}" if lines else ""
    print(f"{method} in {phase}: ended after {took * 1000:.1f} ms{said}")


def run_exit_times(args, palette):
    """Not a test: each method in each phase, several times; the times to
    the end in milliseconds."""
    print(f"{'':14}" + "".join(f"{phase:>22}" for phase in PHASES))
    for method in METHODS:
        cells = []
        for phase in PHASES:
            times = [1000 * end_in_phase(args, palette, method, phase)[0]
                     for _ in range(args.rounds)]
            cells.append(f"{min(times):6.1f}/{statistics.median(times):6.1f}/"
                         f"{max(times):6.1f}")
        print(f"{method:14}" + "".join(f"{cell:>22}" for cell in cells))
    print(f"(min/median/max ms of {args.rounds} runs each)")
