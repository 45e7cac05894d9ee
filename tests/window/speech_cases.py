"""The window's speech (--speak) against a fake speech-dispatcher: the plays
of tests/support/said_in_plays.json, played with the keys, are heard in the
same order as the browser's live regions say them; the target the focus
moves to is said too; and without a speech server the program says so in
one line and runs."""

import json
import os
import tempfile
import time

from fake_ssip import FakeSpeechServer
from game_session import game_in_window
from window_harness import check

PLAYS = os.path.join(os.path.dirname(__file__), "..", "support",
                     "said_in_plays.json")
# The speech-dispatcher priority of each urgency.
PRIORITY = {"polite": "message", "assertive": "important"}
TARGETS = {"selection": 12, "puzzle": 14}
X_KEYS = {"tab": "Tab", "enter": "Return"}


def press(xvfb, key):
    xvfb.run("xdotool", "key", "--delay", "0", X_KEYS[key])


def wait_until(holds, what, timeout=15.0):
    end = time.monotonic() + timeout
    while not holds():
        check(time.monotonic() < end, f"timed out waiting for {what}")
        time.sleep(0.02)


def play_with_keys(xvfb, program, game, server, play):
    screen, at, shown, heard = None, 0, False, 0
    for step in play["steps"]:
        if step["screen"] != screen:
            screen, at = step["screen"], 0
        if not shown:
            press(xvfb, "tab")  # the first key shows the ring
            shown = True
        for _ in range((step["target"] - at) % TARGETS[screen]):
            press(xvfb, "tab")
        at = step["target"]
        press(xvfb, "enter")
        then = step.get("then")
        if then != "left":
            heard += 1
            wait_until(lambda: len(server.messages()) >= heard,
                       f"what {step['name']} says")
        if then == "puzzle":
            game.wait_for(game.shows_cutting, "the puzzle")
        elif then == "selection":
            game.wait_for(game.shows_selection, "the selection")
        elif then == "flash":
            game.wait_for(lambda raw: game.wrong_pixels(raw) > 100, "the flash")
            game.wait_for(lambda raw: game.wrong_pixels(raw) == 0,
                          "the end of the flash")
        elif then == "left":
            time.sleep(0.7)  # past the quit button's double-click guard
        elif then == "end":
            status = program.wait(10)
            check(status == 0, f"the end: status {status}")


def run_speak(args, palette):
    with open(PLAYS, encoding="utf-8") as file:
        plays = json.load(file)["plays"]
    with tempfile.TemporaryDirectory(prefix="cubenets-speech-") as folder:
        for play in plays:
            with FakeSpeechServer(os.path.join(folder, "ssip")) as server:
                os.environ["SPEECHD_ADDRESS"] = server.address
                command = [args.exe, "--speak", *play["options"]]
                with game_in_window(args.exe, palette, 1, command) as (
                        xvfb, program, game):
                    game.wait_for(game.shows_selection, "the selection")
                    xvfb.run("xdotool", "windowfocus", "--sync",
                             program.window)
                    play_with_keys(xvfb, program, game, server, play)
                    check("no speech" not in program.errors(),
                          f"{play['name']}: {program.errors()!r}")
                want = [(PRIORITY[u], text) for u, text in play["said"]]
                print(f"{play['name']}: heard {len(want)} in order, "
                      f"{len(server.said) - len(want)} focus and screen names")
                check(server.messages() == want,
                      f"{play['name']}: heard {server.messages()!r}, "
                      f"want {want!r}")
                # As a screen reader reads the focus: each target pressed.
                focus = [t for _, t in server.messages(("text",))]
                for step in play["steps"]:
                    check(step["name"] in focus,
                          f"{play['name']}: the focus on {step['name']} "
                          f"was not said: {focus!r}")
                for name in play["screens"].values():
                    check(name in focus, f"{play['name']}: the screen "
                                         f"{name} was not named: {focus!r}")


def run_no_speech(args, palette):
    """Nothing listens where speech-dispatcher should: one line, and the
    game runs as without --speak."""
    with tempfile.TemporaryDirectory(prefix="cubenets-speech-") as folder:
        os.environ["SPEECHD_ADDRESS"] = (
            f"unix_socket:{os.path.join(folder, 'nobody')}")
        with game_in_window(args.exe, palette, 1,
                            [args.exe, "--speak"]) as (_, program, game):
            game.wait_for(game.shows_selection, "the selection")
            lines = [line for line in program.errors().splitlines()
                     if line.startswith("cubenets: ")]
            check(len(lines) == 1 and lines[0].startswith(
                "cubenets: no speech: "), f"stderr: {program.errors()!r}")
