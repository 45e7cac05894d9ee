#!/usr/bin/env python3
"""The real cubenets window under Xvfb: opening, the page, clicks, ending,
whole games, and ending from outside in each phase.

Usage: window_test.py CASE --exe PATH --figures PATH --out DIR
                      [--replay PATH] [--rounds N]

--figures is the build's export of the program's tables (figures.json). The
e2e cases also need --replay, the replay tool, to compare each phase's page
with the headless program's. The exit-times case is a measurement, not a
test: it prints how long the program takes to end after each way of ending
it in each phase.

Each case starts its own Xvfb (on a free display, chosen by Xvfb itself),
runs the program in it and checks one behaviour. Exit status 0 passes, 1
fails, naming what went wrong (a helper program that failed is quoted).
"""

import argparse
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import time

import game_figures as fig
from window_harness import (PAGE_H, PAGE_W, SCREENS, Failure, Program, Xvfb,
                            check, click, logged, own_words, read_page,
                            screenshot, start_helper,
                            wait_for_clicks)
from x11_client import XConnection
from e2e_cases import run_e2e
from fault_cases import METHODS, PHASES, run_exit_times, run_fault
from fill_cases import fill_cases
from input_flood_cases import (case_closed_streams, case_f11_burst,
                               case_flood, case_odd_screens,
                               case_release_outside)
from pause_cases import PAUSES, run_pause_clicks, run_quit_double_click
from keyboard_cases import run_keys, run_keys_in_pause, run_options
from quiz_cases import run_quiz_keys, run_quiz_mouse
from speech_cases import run_no_speech, run_speak
from scan_cases import run_reduced_motion, run_scan
from record_cases import (run_record_kill, run_record_none, run_record_quit,
                          run_record_refused)

TITLE = "立方体の展開図"
TEXT_COLOUR = 7  # the foreground colour the program sets at start
QUIT_BOX_COLOUR = 13
QUIT_TEXT_COLOUR = 5


def wait_for_page(xvfb, program, palette, scale, png_path):
    """Screenshots until the start-up page is up; returns the page."""
    x, y, w, h = program.geometry()
    check((w, h) == (PAGE_W * scale, PAGE_H * scale),
          f"window is {w}x{h}, expected scale {scale}")
    deadline = time.monotonic() + 10
    while True:
        raw = screenshot(xvfb)
        page = read_page(raw, xvfb.width, (x, y), scale, palette)
        if page[fig.QUIT_BOX[1]][fig.QUIT_BOX[0]] == QUIT_BOX_COLOUR:
            screenshot(xvfb, png_path)
            return page
        check(time.monotonic() < deadline, "the quit button never appeared")
        time.sleep(0.2)


def check_startup_page(page):
    x1, y1, x2, y2 = fig.QUIT_BOX

    def in_box(x, y):
        return x1 <= x <= x2 and y1 <= y <= y2

    for row in range(3):
        colours = {}
        for y in range(16 * row, 16 * row + 16):
            for x in range(PAGE_W):
                if not in_box(x, y):
                    colours[page[y][x]] = colours.get(page[y][x], 0) + 1
        check(set(colours) <= {0, TEXT_COLOUR},
              f"text row {row} holds colours {sorted(colours)}")
        check(colours.get(TEXT_COLOUR, 0) > 200,
              f"text row {row} has {colours.get(TEXT_COLOUR, 0)} text pixels")
    inside = {}
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            colour = page[y][x]
            if x in (x1, x2) or y in (y1, y2):
                check(colour == QUIT_BOX_COLOUR,
                      f"quit box edge ({x}, {y}) is colour {colour}")
            inside[colour] = inside.get(colour, 0) + 1
    check(set(inside) == {QUIT_BOX_COLOUR, QUIT_TEXT_COLOUR},
          f"quit box holds colours {sorted(inside)}")
    check(inside[QUIT_TEXT_COLOUR] > 30, "quit box text is missing")
    for y in range(y1 - 1, y2 + 2):
        for x in (x1 - 1, x2 + 1):
            check(page[y][x] == 0, f"({x}, {y}) beside the quit box is not 0")
    for x in range(x1, x2 + 1):
        check(page[y1 - 1][x] == 0 and page[y2 + 1][x] == 0,
              f"column {x} above or below the quit box is not 0")


def case_opens(args, palette):
    with Xvfb(*SCREENS[1]) as xvfb, Program(args.exe, xvfb) as program:
        name = xvfb.run("xdotool", "getwindowname", program.window)
        check(name.decode("utf-8").strip() == TITLE, f"window title {name!r}")
        _, _, w, h = program.geometry()
        check((w, h) == (PAGE_W, PAGE_H), f"window is {w}x{h}")
        time.sleep(0.5)
        check(program.process.poll() is None, "program ended by itself")
        check(program.errors() == "", f"stderr: {program.errors()!r}")
        program.stop()


def case_page(args, palette, scale):
    with Xvfb(*SCREENS[scale]) as xvfb, Program(args.exe, xvfb) as program:
        png = os.path.join(args.out, f"window_scale{scale}.png")
        page = wait_for_page(xvfb, program, palette, scale, png)
        check_startup_page(page)
        program.stop()


def case_clicks(args, palette, scale):
    with (Xvfb(*SCREENS[scale]) as xvfb,
          Program(args.exe, xvfb, CUBENETS_TRACE_CLICKS="1") as program):
        wait_for_page(xvfb, program, palette, scale, None)
        x, y, _, _ = program.geometry()
        # Page positions that no hit box of the selection screen covers.
        targets = [(0, 0), (639, 59), (13, 300), (150, 470), (100, 50)]
        for px, py in targets:
            # Any point of the block reads back as the block's page pixel.
            click(xvfb, x + px * scale + scale - 1, y + py * scale)
        seen = wait_for_clicks(program, len(targets))
        check(seen == targets, f"clicks read back as {seen}, sent {targets}")

        # Press at one place, release at another: the release counts.
        xvfb.run("xdotool", "mousemove", str(x + 20 * scale),
                 str(y + 200 * scale), "mousedown", "1")
        time.sleep(0.3)
        xvfb.run("xdotool", "mousemove", str(x + 30 * scale),
                 str(y + 210 * scale), "mouseup", "1")
        seen = wait_for_clicks(program, len(targets) + 1)
        check(seen[-1] == (30, 210), f"dragged click read back as {seen[-1]}")

        if scale == 1:
            # Wider than the page: black bars left and right, 80 each.
            xvfb.run("xdotool", "windowsize", "--sync", program.window,
                     "800", "480")
            time.sleep(0.5)
            x, y, w, h = program.geometry()
            check((w, h) == (800, 480), f"resized window is {w}x{h}")
            raw = screenshot(xvfb, os.path.join(args.out, "window_bars.png"))
            page = read_page(raw, xvfb.width, (x + 80, y), 1, palette)
            check_startup_page(page)
            for bar_x in (0, 79, 720, 799):
                at = ((y + 240) * xvfb.width + x + bar_x) * 3
                check(raw[at:at + 3] == b"\0\0\0",
                      f"bar pixel at window x {bar_x} is not black")
            bar_targets = [(10, 100, -70, 100), (80, 100, 0, 100),
                           (719, 5, 639, 5), (790, 5, 710, 5)]
            for wx, wy, _, _ in bar_targets:
                click(xvfb, x + wx, y + wy)
            seen = wait_for_clicks(program, len(targets) + 1 + len(bar_targets))
            expected = [(px, py) for _, _, px, py in bar_targets]
            check(seen[-len(bar_targets):] == expected,
                  f"clicks on a barred window read back as "
                  f"{seen[-len(bar_targets):]}, expected {expected}")

        # The quit button on the selection screen ends the program.
        bar = 80 if scale == 1 else 0
        click(xvfb, x + bar + 520 * scale, y + 37 * scale)
        status = program.wait(10)
        check(status == 0, f"quit button: status {status}; stderr: {program.errors()[-400:]!r}")


def case_signal(args, palette, signal_number):
    with Xvfb(*SCREENS[1]) as xvfb, Program(args.exe, xvfb) as program:
        time.sleep(0.5)  # well into the wait for a click
        program.process.send_signal(signal_number)
        status = program.wait(3)
        check(status == 0, f"after signal {signal_number}: status {status}; stderr: {program.errors()[-400:]!r}")
        program.stop()


def case_close(args, palette):
    with Xvfb(*SCREENS[1]) as xvfb, Program(args.exe, xvfb) as program:
        time.sleep(0.5)
        connection = XConnection(xvfb.display)
        connection.send_close(program.window)
        connection.close()
        status = program.wait(3)
        check(status == 0, f"after closing the window: status {status}; stderr: {program.errors()[-400:]!r}")
        program.stop()


def start_window_manager(xvfb):
    """Fullscreen is the window manager's business: start a small one."""
    check(shutil.which("evilwm") is not None,
          "evilwm is not installed (the fullscreen test needs a window manager)")
    manager, log = start_helper(["evilwm"], xvfb.env())
    time.sleep(0.5)
    if manager.poll() is not None:
        said = own_words(logged(log))
        log.close()
        raise Failure(f"evilwm did not start (status {manager.returncode}); "
                      f"{said}")
    return manager, log


@contextlib.contextmanager
def window_manager(xvfb):
    """A window manager on the Xvfb until the end of the with block."""
    manager, log = start_window_manager(xvfb)
    try:
        yield manager
    finally:
        manager.terminate()
        manager.wait()
        log.close()


def case_fullscreen(args, palette):
    # Whole-number blocks in full screen too (fill_cases.py has the page
    # filling it).
    with (Xvfb(*SCREENS[2]) as xvfb, window_manager(xvfb),
          Program(args.exe, xvfb, args=("--scale=crisp",),
                  CUBENETS_TRACE_CLICKS="1") as program):
        wait_for_page(xvfb, program, palette, 2, None)
        before = program.geometry()
        x, y, w, h = before
        # The window manager gives the focus to the window under the pointer.
        xvfb.run("xdotool", "mousemove", str(x + 10), str(y + 10))
        for keys in ("F11", "alt+Return"):
            xvfb.run("xdotool", "key", keys)
            deadline = time.monotonic() + 5
            while program.geometry()[2:] != (xvfb.width, xvfb.height):
                check(time.monotonic() < deadline,
                      f"{keys}: window stayed {program.geometry()}")
                time.sleep(0.1)
            time.sleep(0.3)
            # Fullscreen 1400 x 1050: scale 2, bars of 60 and 45 pixels.
            raw = screenshot(xvfb, os.path.join(args.out,
                                                "window_fullscreen.png"))
            check_startup_page(read_page(raw, xvfb.width, (60, 45), 2, palette))
            click(xvfb, 60 + 2 * 7, 45 + 2 * 9)
            xvfb.run("xdotool", "key", keys)
            deadline = time.monotonic() + 5
            while program.geometry()[2:] != (w, h):
                check(time.monotonic() < deadline,
                      f"{keys} again: window is {program.geometry()}, "
                      f"expected {w}x{h}")
                time.sleep(0.1)
        seen = wait_for_clicks(program, 2)
        check(seen == [(7, 9), (7, 9)], f"fullscreen clicks read as {seen}")
        program.stop()


def case_no_display(args, palette):
    cases = {"no display variable": {},
             "a display nobody serves": {"DISPLAY": ":" + str(59000 + os.getpid() % 500)}}
    for name, extra in cases.items():
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(extra)
        done = subprocess.run([args.exe], env=env, capture_output=True,
                              timeout=30)
        lines = done.stderr.decode("utf-8", "replace").splitlines()
        check(done.returncode == 1, f"{name}: status {done.returncode}")
        check(len(lines) == 1 and lines[0].startswith("cubenets: "),
              f"{name}: stderr {lines!r}")
        print(f"{name}: {lines[0]}")


def case_silent_display(args, palette):
    """A display that takes the connection and never answers: the program
    gives up after its opening timeout instead of hanging."""
    import socket
    listener = None
    for number in range(150, 250):
        try:
            listener = socket.create_server(("127.0.0.1", 6000 + number))
            break
        except OSError:
            continue
    check(listener is not None, "no free port for a silent display")
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["DISPLAY"] = f"127.0.0.1:{number}"
    start = time.monotonic()
    done = subprocess.run([args.exe], env=env, capture_output=True,
                          timeout=60)
    took = time.monotonic() - start
    listener.close()
    lines = done.stderr.decode("utf-8", "replace").splitlines()
    check(done.returncode == 1, f"status {done.returncode}")
    check(len(lines) == 1 and lines[0].startswith("cubenets: "),
          f"stderr {lines!r}")
    check(took < 30, f"gave up only after {took:.0f} s")
    print(f"after {took:.1f} s: {lines[0]}")


CASES = {
    "opens": case_opens,
    "page-scale1": lambda a, p: case_page(a, p, 1),
    "page-scale2": lambda a, p: case_page(a, p, 2),
    "clicks-scale1": lambda a, p: case_clicks(a, p, 1),
    "clicks-scale2": lambda a, p: case_clicks(a, p, 2),
    "sigterm": lambda a, p: case_signal(a, p, signal.SIGTERM),
    "sigint": lambda a, p: case_signal(a, p, signal.SIGINT),
    "close": case_close,
    "fullscreen": case_fullscreen,
    "no-display": case_no_display,
    "silent-display": case_silent_display,
    "e2e-scale1": lambda a, p: run_e2e(a, p, 1),
    "e2e-scale2": lambda a, p: run_e2e(a, p, 2),
    "exit-times": run_exit_times,
    "flood": case_flood,
    "release-outside": case_release_outside,
    "closed-streams": case_closed_streams,
    "f11-burst": case_f11_burst,
    "odd-screens": case_odd_screens,
    "keys": run_keys,
    "keys-in-pause": run_keys_in_pause,
    "options": run_options,
    "quit-double-click": run_quit_double_click,
    "speak": run_speak,
    "speak-without-server": run_no_speech,
    "scan": run_scan,
    "reduced-motion": run_reduced_motion,
    "record-kill": run_record_kill,
    "record-quit": run_record_quit,
    "record-none": run_record_none,
    "record-refused": run_record_refused,
    "fold-quiz-mouse": run_quiz_mouse,
    "fold-quiz-keys": run_quiz_keys,
}
for _phase in PAUSES:
    CASES[f"pause-clicks-{_phase}"] = (
        lambda a, p, f=_phase: run_pause_clicks(a, p, f))
CASES.update(fill_cases(lambda xvfb: start_window_manager(xvfb)[0]))
for _method in METHODS:
    for _phase in PHASES:
        CASES[f"faults-{_method}-{_phase}"] = (
            lambda a, p, m=_method, f=_phase: run_fault(a, p, m, f))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--exe", required=True)
    parser.add_argument("--figures", required=True,
                        help="figures.json, the build's export of the tables")
    parser.add_argument("--out", required=True)
    parser.add_argument("--replay", help="cubenets-replay, to compare pages")
    parser.add_argument("--touch-shim", help="the touch shim, for touch-taps")
    parser.add_argument("--sharp-check", help="sharp_check, for the fill cases")
    parser.add_argument("--rounds", type=int, default=5,
                        help="runs per phase and method, for exit-times")
    args = parser.parse_args()
    if args.case.startswith("e2e-") and not args.replay:
        parser.error(f"{args.case} needs --replay: each phase is compared "
                     "with the headless program's page")
    os.makedirs(args.out, exist_ok=True)
    try:
        fig.load(args.figures)
        args.palette_rgb = fig.PALETTE
        CASES[args.case](args, fig.PALETTE)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
