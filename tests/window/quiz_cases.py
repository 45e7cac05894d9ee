"""The folding quiz in the real window, played through once with the mouse
and once with the keyboard: every page is the page the headless program
draws for the same input (the replay tool), the questions, the folds' ends
and the selection after the last answer.

The points are the golden replay cases' (tests/replay/golden/fold_quiz and
fold_quiz_keyboard), whose pages show them right and wrong. Input during a
fold is dropped, as in every pause, and a wrong answer's fold ends on the
page it began from: each answer's folded cube is waited for before the page
after it.
"""

import game_figures as fig
from game_session import ReplayPages
from keyboard_cases import expect, open_game, press
from window_harness import check

# Net 7: a wrong corner, ア's corner, the edge meeting イウ, the face
# opposite the coloured one.
MOUSE_CLICKS = [((600, 175), "a wrong corner folded; asked again"),
                ((400, 75), "the corner meeting ア; the edge question"),
                ((250, 75), "the edge meeting イウ; the face question"),
                ((550, 225), "the opposite face; the selection again")]
# Event checks from an answer to its folded cube: in the hold after the
# 24 moving pictures (11,001 checks each), or into the one still picture.
FOLDED_AFTER = 300000
STILL_AFTER = 1000
# Net 1 with reduced motion: a wrong corner, then the right ones.
KEY_STEPS = [(["tab"], "a wrong corner in focus"),
             (["enter"], "the wrong corner folded; asked again"),
             (["backtab", "enter"], "the corner meeting ア; the edges"),
             (["backtab", "backtab", "backtab", "enter"],
              "the edge meeting イウ; the faces"),
             (["tab", "tab", "tab", "enter"], "the opposite face; selection")]


def check_quiz_shown(args, plan, pages):
    """The same input without --fold-quiz draws another first page: the
    window is compared with the quiz, not with the cutting puzzle."""
    plain = plan.run(args.replay)
    check(plain["question"] != pages["question"],
          "the quiz's first page is the cutting puzzle's")


def run_quiz_mouse(args, palette):
    check(args.replay, "the quiz case needs --replay")
    options = ("--fold-quiz",)
    plan = ReplayPages()
    plan.click(fig.net_cell_centre(7))
    plan.page("question")
    for number, (point, _) in enumerate(MOUSE_CLICKS):
        plan.click(point)
        plan.page(f"folded{number}", after=FOLDED_AFTER)
        plan.page(f"step{number}")
    pages = plan.run(args.replay, options)
    check_quiz_shown(args, plan, pages)
    with open_game(args, palette, options) as (_, _, game):
        game.click(fig.net_cell_centre(7))
        expect(game, pages, "question", "net 7 labelled, the first question")
        for number, (point, what) in enumerate(MOUSE_CLICKS):
            game.click(point)
            expect(game, pages, f"folded{number}", f"{what}: the folded cube")
            expect(game, pages, f"step{number}", what)


def run_quiz_keys(args, palette):
    check(args.replay, "the quiz keys case needs --replay")
    options = ("--fold-quiz", "--reduced-motion")
    plan = ReplayPages()
    for key in ("tab", "enter"):
        plan.key(key)
    plan.page("question")
    for number, (keys, _) in enumerate(KEY_STEPS):
        for key in keys:
            plan.key(key)
        if keys[-1] == "enter":
            plan.page(f"folded{number}", after=STILL_AFTER)
        plan.page(f"step{number}")
    pages = plan.run(args.replay, options)
    check_quiz_shown(args, plan, pages)
    with open_game(args, palette, options) as (xvfb, _, game):
        for key in ("tab", "enter"):
            press(xvfb, key)
        expect(game, pages, "question", "net 1 labelled, the ring on a corner")
        for number, (keys, what) in enumerate(KEY_STEPS):
            for key in keys:
                press(xvfb, key)
            if keys[-1] == "enter":
                expect(game, pages, f"folded{number}",
                       f"{what}: the folded cube")
            expect(game, pages, f"step{number}", what)
