"""Whole games in the real window: pick a net, cut edges, a wrong answer
and its flash, a right one and its rings, back to the selection screen, for
several nets in one run, then the quit button.
"""

import math
import os
import time
from dataclasses import dataclass

import game_figures as fig
from game_session import (ReplayPages, check_cutting_screen, check_rings,
                          check_selection_screen, check_wrong_message,
                          game_in_window, mismatch_report, page_as_screen)
from window_harness import Failure, check

# Where the headless pages are taken, in event checks after the "OK" click:
# well inside the wrong-answer flash (150,000 checks) and the hold after the
# rings (1,000,000).
FLASH_CHECKS = 50_000
HOLD_CHECKS = 500_000


@dataclass(frozen=True)
class Round:
    net: int
    answer: int      # which of the net's accepted patterns is cut
    flip: int = 0    # an edge first left the other way: a wrong answer first


ROUNDS = {
    1: [Round(net=1, answer=0, flip=8), Round(net=6, answer=2),
        Round(net=11, answer=3, flip=12)],
    2: [Round(net=3, answer=1, flip=5), Round(net=8, answer=3),
        Round(net=10, answer=0, flip=1)],
}


def first_attempt(round_, answers):
    cuts = set(fig.cut_edges(answers[round_.net][round_.answer]))
    return sorted(cuts ^ {round_.flip}) if round_.flip else sorted(cuts)


def plan_headless_pages(rounds, answers):
    pages = ReplayPages()
    for number, r in enumerate(rounds, 1):
        tag = f"{number}-net{r.net}"
        pages.page(f"{tag}-1-select")
        pages.click(fig.net_cell_centre(r.net))
        pages.page(f"{tag}-2-cutting")
        for edge in first_attempt(r, answers):
            pages.click(fig.MARKERS[edge])
        pages.page(f"{tag}-3-cuts")
        if r.flip:
            pages.click(fig.OK_CENTRE)
            pages.page(f"{tag}-4-wrong", after=FLASH_CHECKS)
            pages.page(f"{tag}-5-after-wrong")
            pages.click(fig.MARKERS[r.flip])
        pages.click(fig.OK_CENTRE)
        pages.page(f"{tag}-6-rings", after=HOLD_CHECKS)
    pages.page("end-select")
    return pages


class Checkpoints:
    """Waits for each phase, compares it with the headless page, keeps a PNG
    of it; the PNGs are written at the end of a with block."""

    def __init__(self, game, expected, out):
        self.game = game
        self.expected = expected
        self.out = out
        self.shots = []  # written at the end: writing takes time
        self.inexact = 0  # phases checked at known positions only

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.save_pngs()

    def reach(self, name, holds, what, timeout=20.0, exact=True):
        """Grabs until holds(raw), then, unless exact is false, until the
        window shows exactly the headless page while holds(raw) still does.
        Returns (raw, the grab before, the grab that held)."""
        game = self.game
        raw, before, seen = game.wait_for(holds, what, timeout)
        if exact:
            check(name in self.expected,
                  f"{what}: no headless page {name!r} was planned")
            indices = self.expected[name]
            want = page_as_screen(indices, game.scale, game.palette)
            deadline = time.monotonic() + 10
            while raw != want:
                latest = game.grab()
                if not holds(latest) or time.monotonic() > deadline:
                    raise Failure(
                        f"{what}: the window differs from the headless "
                        "program's page: " + mismatch_report(
                            game, raw, indices, self.out,
                            f"e2e-scale{game.scale}-{name}"))
                raw = latest
        else:
            self.inexact += 1
        self.shots.append((name, raw))
        return raw, before, seen

    def save_pngs(self):
        for name, raw in self.shots:
            self.game.save_png(raw, os.path.join(
                self.out, f"e2e-scale{self.game.scale}-{name}.png"))
        self.shots = []


def play_round(game, points, number, r, answers):
    """From the selection screen to the rings of a right answer; returns
    when the rings showed and how many are checked."""
    tag = f"{number}-net{r.net}"
    picked_at = time.monotonic()
    game.click(fig.net_cell_centre(r.net))
    cuts = set()
    raw, _, _ = points.reach(f"{tag}-2-cutting", game.shows_cutting,
                             f"the cutting screen of net {r.net}")
    check_cutting_screen(game.page(raw), cuts)

    game.cut(first_attempt(r, answers), cuts)
    raw, _, _ = points.reach(f"{tag}-3-cuts",
                             lambda raw: game.shows_cuts(raw, cuts),
                             f"the cuts {sorted(cuts)}")
    check_cutting_screen(game.page(raw), cuts)

    if r.flip:
        sent = game.start_click(fig.OK_CENTRE)
        flash, _, first = points.reach(
            f"{tag}-4-wrong", lambda raw: game.wrong_pixels(raw) > 1000,
            "the wrong-answer message", timeout=10)
        raw, last, _ = points.reach(
            f"{tag}-5-after-wrong",
            lambda raw: game.wrong_pixels(raw) == 0 and game.shows_cuts(raw, cuts),
            "the end of the wrong-answer message")
        game.finish_click(sent)
        print(f"net {r.net}: wrong answer {sorted(cuts)}: the message was seen "
              f"for {last - first:.2f} s")
        for page, shown in ((game.page(flash), True), (game.page(raw), False)):
            check_wrong_message(page, shown)
            check_cutting_screen(page, cuts)
        game.cut([r.flip], cuts)

    check(cuts == set(fig.cut_edges(answers[r.net][r.answer])),
          f"cuts {sorted(cuts)} are not the answer")
    sent = game.start_click(fig.OK_CENTRE)
    # The solving time is at most the whole seconds from the pick to now,
    # give or take the reading of the clock.
    bound = math.ceil(time.monotonic() - picked_at + 1)
    rings = range(fig.first_ring(bound), max(fig.RING_CIRCLES) + 1)
    raw, _, rings_seen = points.reach(
        f"{tag}-6-rings", lambda raw: game.shows_rings(raw, rings),
        "the rings", exact=bound < 20)
    game.finish_click(sent)
    check_rings(game.page(raw), rings)
    return rings_seen, len(rings)


def run_e2e(args, palette, scale):
    answers = fig.ANSWERS
    rounds = ROUNDS[scale]
    expected = plan_headless_pages(rounds, answers).run(args.replay)
    with (game_in_window(args.exe, palette, scale) as (_, program, game),
          Checkpoints(game, expected, args.out) as points):
        raw, _, _ = points.reach(f"1-net{rounds[0].net}-1-select",
                                 game.shows_selection, "the selection screen")
        check_selection_screen(game.page(raw))
        for number, r in enumerate(rounds, 1):
            rings_seen, rings = play_round(game, points, number, r, answers)
            following = (f"{number + 1}-net{rounds[number].net}-1-select"
                         if number < len(rounds) else "end-select")
            raw, _, back = points.reach(following, game.shows_selection,
                                        "the selection screen after the rings")
            check_selection_screen(game.page(raw))
            print(f"net {r.net}: pattern {answers[r.net][r.answer]} accepted "
                  f"with {rings} rings; the selection screen was back "
                  f"{back - rings_seen:.2f} s after the rings showed")
        print(f"every phase compared with the headless program's page "
              f"({len(points.shots)} pages, {points.inexact} of them "
              f"at known positions only: the rings of a slow solve)")
        game.click(fig.QUIT_CENTRE)
        status, _ = program.wait_for_end(time.monotonic(), 10)
        check(status == 0, f"quit button: status {status}; stderr: "
              f"{program.errors()[-400:]!r}")
        program.stop()
