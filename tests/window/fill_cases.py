"""The page filling the screen in the real window: full screen on the
screens schools have, a maximised window, a window smaller than the page,
F10 and --scale choosing, the pointer at every placement, and touches.

Screenshots are measured against the page the headless program draws
(the replay tool) by sharp_check: the area average of the page within a
few levels, every screen pixel inside one page pixel exactly its colour, at
most one blended screen pixel at any edge between page pixels, one-pixel
lines kept visible, black bars.
"""

import os
import re
import subprocess
import tempfile
import time

import game_figures as fig
from game_session import Game, ReplayPages
from window_harness import (PAGE_H, PAGE_W, Failure, Program, StopOnExit,
                            Xvfb, check, click, read_page, screenshot,
                            wait_for_clicks)
from x11_client import XConnection

QUIT_BOX_INSIDE = (497, 29)  # inside the quit button, clear of its text
QUIT_BOX_COLOUR = 13
# Page positions that no hit box of the selection screen covers.
FREE_POINTS = [(0, 0), (639, 479), (13, 300), (150, 470), (100, 50),
               (639, 0), (0, 479)]


def selection_page(args):
    """The start-up selection screen as the headless program draws it."""
    check(args.replay, "the fill cases need --replay (cubenets-replay)")
    pages = ReplayPages()
    pages.page("select")
    return pages.run(args.replay)["select"]


def screen_point(placement, point):
    """The screen pixel that shows the centre of a page pixel."""
    x, y, w, h = placement
    return (x + int((point[0] + 0.5) * w / PAGE_W),
            y + int((point[1] + 0.5) * h / PAGE_H))


def measure(args, xvfb, raw, placement, page, window):
    """sharp_check's figures for the window's part of a screenshot (its
    bars are all that is not page)."""
    check(args.sharp_check, "the fill cases need --sharp-check")
    palette = ",".join(rgb.hex() for rgb in args.palette_rgb)
    wx, wy, ww, wh = window
    raw = b"".join(raw[((wy + row) * xvfb.width + wx) * 3:
                       ((wy + row) * xvfb.width + wx + ww) * 3]
                   for row in range(wh))
    x, y, w, h = placement
    placement = (x - wx, y - wy, w, h)
    with tempfile.TemporaryDirectory() as work:
        shot = os.path.join(work, "screen.rgb")
        pgm = os.path.join(work, "page.pgm")
        with open(shot, "wb") as f:
            f.write(raw)
        with open(pgm, "wb") as f:
            f.write(b"P5\n640 480\n15\n" + page)
        done = subprocess.run(
            [args.sharp_check, shot, str(ww), str(wh), pgm,
             *(str(v) for v in placement), palette],
            capture_output=True, text=True, timeout=120)
    check(done.returncode == 0, f"sharp_check: {done.stderr.strip()}")
    words = done.stdout.split()
    return {words[i]: float(words[i + 1]) for i in range(0, len(words), 2)}


def check_sharp(figures, placement, what):
    """The promises of the fill placement, from a screenshot's figures."""
    _, _, w, _ = placement
    check(figures["bars"] == 0, f"{what}: {figures['bars']:.0f} bar pixels "
          "are not black")
    check(figures["max_error"] <= 3, f"{what}: a channel is "
          f"{figures['max_error']} from the page's area average")
    check(figures["not_exact"] == 0, f"{what}: {figures['not_exact']:.0f} "
          "screen pixels inside one page pixel are not its colour")
    if w >= PAGE_W:
        check(0 <= figures["widest_blur"] <= 1, f"{what}: an edge is blurred "
              f"over {figures['widest_blur']:.0f} screen pixels")
    check(figures["line_pixels"] > 1000, f"{what}: only "
          f"{figures['line_pixels']:.0f} pixels of one-pixel lines measured")
    check(figures["weakest_line"] >= 0.3, f"{what}: a one-pixel line keeps "
          f"only {figures['weakest_line']:.0%} of its contrast at page pixel "
          f"({figures['weakest_x']:.0f}, {figures['weakest_y']:.0f})")


def wait_for_fill(args, xvfb, program, placement, page, png_name, what):
    """Screenshots until the page shows at the placement in the program's
    window and measures sharp; keeps the last one as a PNG. Returns its
    figures."""
    deadline = time.monotonic() + 15
    quit_at = screen_point(placement, QUIT_BOX_INSIDE)
    while True:
        raw = screenshot(xvfb)
        at = (quit_at[1] * xvfb.width + quit_at[0]) * 3
        if raw[at:at + 3] == args.palette_rgb[QUIT_BOX_COLOUR]:
            figures = measure(args, xvfb, raw, placement, page,
                              program.geometry())
            try:
                check_sharp(figures, placement, what)
                break
            except Failure:
                if time.monotonic() > deadline:
                    raise
        check(time.monotonic() < deadline,
              f"{what}: the page never showed at {placement}")
        time.sleep(0.2)
    screenshot(xvfb, os.path.join(args.out, png_name))
    print(f"{what}: placed at {placement}; " +
          ", ".join(f"{k} {v:g}" for k, v in figures.items()))
    return figures


def check_crisp(args, xvfb, origin, scale, page, what):
    """Exact blocks at a whole scale, equal to the headless page."""
    deadline = time.monotonic() + 10
    while True:
        raw = screenshot(xvfb)
        try:
            shown = read_page(raw, xvfb.width, origin, scale, args.palette_rgb)
            if b"".join(shown) == page:
                return
            problem = "differs from the headless page"
        except Failure as failure:
            problem = str(failure)
        check(time.monotonic() < deadline, f"{what}: {problem}")
        time.sleep(0.2)


def check_pointer(program, xvfb, placement, expected_clicks):
    """Clicks at the screen pixels showing FREE_POINTS read back as those
    page pixels; a click on a bar lies off the page."""
    for point in FREE_POINTS:
        click(xvfb, *screen_point(placement, point))
    x, y, w, h = placement
    expected = list(FREE_POINTS)
    if x > 0:
        click(xvfb, x - 1, y + h // 2)
        expected.append((-1, 240))
    seen = wait_for_clicks(program, expected_clicks + len(expected))
    got = seen[expected_clicks:]
    check(got[:len(FREE_POINTS)] == FREE_POINTS,
          f"clicks at {placement} read back as {got}, sent {FREE_POINTS}")
    if x > 0:
        check(got[-1][0] < 0, f"a click on the left bar read as {got[-1]}")
    return expected_clicks + len(expected)


class Session(StopOnExit):
    """The program on an Xvfb of its own with a window manager, focused;
    all stopped at the end of a with block."""

    def __init__(self, args, start_manager, size, *program_args, **env):
        self.xvfb = Xvfb(*size)
        self.manager = self.program = None
        try:
            self.manager = start_manager(self.xvfb)
            self.program = Program(args.exe, self.xvfb, args=program_args,
                                   CUBENETS_TRACE_CLICKS="1", **env)
            x, y, _, _ = self.program.geometry()
            # The window manager focuses the window under the pointer.
            self.xvfb.run("xdotool", "mousemove", str(x + 10), str(y + 10))
            time.sleep(0.3)
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.program is not None:
            self.program.stop()
        if self.manager is not None:
            self.manager.terminate()
            self.manager.wait()
        self.xvfb.stop()


def wait_geometry(program, size, what):
    """Waits until the window has the size (or, for a size of None, has
    grown beyond 1000 x 700)."""
    deadline = time.monotonic() + 5
    while not (program.geometry()[2:] == size if size else
               program.geometry()[2] > 1000 and program.geometry()[3] > 700):
        check(time.monotonic() < deadline,
              f"{what}: the window stayed {program.geometry()}")
        time.sleep(0.1)
    time.sleep(0.3)


def case_fullscreen(args, start_manager, size, placement, crisp):
    """F11 on a school screen: the page fills the height, sharply; the
    pointer maps at fill; F10 gives crisp blocks and back."""
    page = selection_page(args)
    with Session(args, start_manager, size) as session:
        xvfb, program = session.xvfb, session.program
        xvfb.run("xdotool", "key", "F11")
        wait_geometry(program, size, "F11")
        name = f"fill-fullscreen-{size[0]}x{size[1]}.png"
        wait_for_fill(args, xvfb, program, placement, page, name,
                      f"full screen {size[0]}x{size[1]}")
        clicks = check_pointer(program, xvfb, placement, 0)
        xvfb.run("xdotool", "key", "F10")
        x, y, scale = crisp
        check_crisp(args, xvfb, (x, y), scale, page, "F10 in full screen")
        clicks = check_pointer(program, xvfb,
                               (x, y, PAGE_W * scale, PAGE_H * scale), clicks)
        xvfb.run("xdotool", "key", "F10")
        wait_for_fill(args, xvfb, program, placement, page, name, "F10 again")


def case_small_window(args, start_manager):
    """A window of 500 x 400: the page averaged to 500 x 375, every line
    still there; the pointer maps through the smaller page."""
    page = selection_page(args)
    with Session(args, start_manager, (1024, 768)) as session:
        xvfb, program = session.xvfb, session.program
        xvfb.run("xdotool", "windowsize", "--sync", program.window, "500",
                 "400")
        wait_geometry(program, (500, 400), "resizing")
        x, y, _, _ = program.geometry()
        placement = (x, y + 12, 500, 375)
        wait_for_fill(args, xvfb, program, placement, page, "fill-window-500x400.png",
                      "a 500x400 window")
        # Below the page's size a screen pixel shows several page pixels:
        # the one under its centre is read.
        targets = [(x + 1, y + 13), (x + 498, y + 385), (x + 250, y + 200)]
        for tx, ty in targets:
            click(xvfb, tx, ty)
        s = 375 / PAGE_H
        want = [(int((tx - x + 0.5) / s), int((ty - y - 12 + 0.5) / s))
                for tx, ty in targets]
        seen = wait_for_clicks(program, len(targets))
        check(seen == want, f"clicks read back as {seen}, expected {want}")


def case_maximised(args, start_manager):
    """Maximised, the page fills the window; --scale=crisp keeps blocks."""
    page = selection_page(args)
    for option in ((), ("--scale=crisp",)):
        with (Session(args, start_manager, (1366, 768), *option) as session,
              XConnection(session.xvfb.display) as connection):
            xvfb, program = session.xvfb, session.program
            connection.send_maximise(program.window)
            wait_geometry(program, None, "maximising")
            x, y, w, h = program.geometry()
            if option:
                check_crisp(args, xvfb, (x + (w - PAGE_W) // 2,
                                         y + (h - PAGE_H) // 2), 1, page,
                            "maximised with --scale=crisp")
            else:
                height = h
                width = height * 4 // 3
                placement = (x + (w - width) // 2, y, width, height)
                wait_for_fill(args, xvfb, program, placement, page,
                              "fill-maximised-1366x768.png",
                              "a maximised window")
                check_pointer(program, xvfb, placement, 0)


def case_scale_option(args, start_manager):
    """--scale=fill fills a window of any size; a wrong option is refused
    with one line."""
    page = selection_page(args)
    with Session(args, start_manager, (1280, 1024), "--scale=fill") as session:
        xvfb, program = session.xvfb, session.program
        # All of the window on the screen, so that every point is clickable.
        xvfb.run("xdotool", "windowmove", "--sync", program.window, "0", "0")
        xvfb.run("xdotool", "windowsize", "--sync", program.window, "1000",
                 "700")
        wait_geometry(program, (1000, 700), "resizing")
        x, y, _, _ = program.geometry()
        placement = (x + 33, y, 933, 700)
        wait_for_fill(args, xvfb, program, placement, page, "fill-option-1000x700.png",
                      "--scale=fill in a 1000x700 window")
        check_pointer(program, xvfb, placement, 0)
        # The choice holds: F10 switches to crisp, and a resize keeps it.
        xvfb.run("xdotool", "key", "F10")
        check_crisp(args, xvfb, (x + 180, y + 110), 1, page, "F10")
        xvfb.run("xdotool", "windowsize", "--sync", program.window, "1010",
                 "700")
        wait_geometry(program, (1010, 700), "resizing again")
        check_crisp(args, xvfb, (x + 185, y + 110), 1, page,
                    "F10, then a resize")
    for wrong in ("--scale=big", "--fill", "--scale"):
        done = subprocess.run([args.exe, wrong], capture_output=True,
                              timeout=30, env=dict(os.environ, DISPLAY=""))
        lines = done.stderr.decode("utf-8", "replace").splitlines()
        check(done.returncode == 2, f"{wrong}: status {done.returncode}")
        check(len(lines) == 1 and lines[0].startswith("cubenets: ")
              and wrong in lines[0], f"{wrong}: stderr {lines!r}")


class Fingers:
    """Touches through the touch shim preloaded into the program."""

    def __init__(self, shim):
        check(shim, "the touch case needs --touch-shim")
        self.shim = shim
        self.work = tempfile.mkdtemp(prefix="cubenets-touch-")
        self.path = os.path.join(self.work, "fingers")
        os.mkfifo(self.path)
        self.writer = None

    def env(self):
        env = {"LD_PRELOAD": os.path.abspath(self.shim),
               "CUBENETS_TEST_TOUCH_FIFO": self.path}
        # A sanitized program wants its runtime first of all libraries.
        asan = os.environ.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + \
            "verify_asan_link_order=0"
        return env

    def open(self):
        # Opening blocks until the shim's thread has opened its end.
        self.writer = open(self.path, "w")

    def send(self, *lines):
        for line in lines:
            self.writer.write(line + "\n")
        self.writer.flush()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.writer is not None:
            self.writer.close()
        os.unlink(self.path)
        os.rmdir(self.work)


def case_touch(args, start_manager):
    """Taps by SDL touch events: near a marker a tap cuts the nearest edge,
    a mouse click there does not; the mouse events a system makes of a
    touch are not counted again."""
    with (Fingers(args.touch_shim) as fingers,
          Session(args, start_manager, (1400, 1050),
                  **fingers.env()) as session):
        xvfb, program = session.xvfb, session.program
        fingers.open()
        with Game(xvfb, program, args.palette_rgb, 2) as game:
            game.wait_for(game.shows_selection, "the selection screen")
            w, h = PAGE_W * 2, PAGE_H * 2

            def finger(word, number, point):
                # The centre of the page pixel's block, as a share of the
                # window.
                return (f"finger-{word} {number} "
                        f"{(2 * point[0] + 1.5) / w:.6f} "
                        f"{(2 * point[1] + 1.5) / h:.6f}")

            def tap(point, number=1, also_mouse=False):
                lines = [finger("down", number, point)]
                if also_mouse:
                    lines.append(f"touch-mouse-down {2 * point[0] + 1} "
                                 f"{2 * point[1] + 1}")
                lines.append(finger("up", number, point))
                if also_mouse:
                    lines.append(f"touch-mouse-up {2 * point[0] + 1} "
                                 f"{2 * point[1] + 1}")
                fingers.send(*lines)

            taps = 0
            tap(fig.net_cell_centre(1))
            taps += 1
            game.wait_for(game.shows_cutting, "the cutting screen after a tap")
            check(wait_for_clicks(program, taps, word="tap")[-1] == (270, 100),
                  "the tap on net 1 was not read at its place")

            cuts = set()
            for edge, point, also_mouse in ((1, (41, 190), False),
                                            (7, (87, 133), True),
                                            (3, (83, 137), True)):
                tap(point, number=edge, also_mouse=also_mouse)
                taps += 1
                cuts ^= {edge}
                game.wait_for(lambda raw: game.shows_cuts(raw, cuts),
                              f"edge {edge} cut by a tap at {point}")
                check(wait_for_clicks(program, taps, word="tap")[-1] == point,
                      f"the tap at {point} was not read there")
            # The system's mouse events of a touch alone do nothing.
            fingers.send("touch-mouse-down 181 381", "touch-mouse-up 181 381")
            # A mouse click 11 pixels from marker 1: outside its hit box.
            game.click((41, 199))
            time.sleep(0.3)
            raw = game.grab()
            check(game.shows_cuts(raw, cuts),
                  "a mouse click beside a marker or a system's touch mouse "
                  "events changed an edge")
            errors = program.errors()
            check(len(re.findall(r"^tap ", errors, re.M)) == taps,
                  f"taps counted: {errors!r}")
            check(len(re.findall(r"^click ", errors, re.M)) == 1,
                  f"clicks counted: {errors!r}")


def fill_cases(start_manager):
    """The cases, by name, for window_test.py."""
    return {
        "fill-fullscreen-1366": lambda a, p: case_fullscreen(
            a, start_manager, (1366, 768), (171, 0, 1024, 768), (363, 144, 1)),
        "fill-fullscreen-1920": lambda a, p: case_fullscreen(
            a, start_manager, (1920, 1080), (240, 0, 1440, 1080), (320, 60, 2)),
        "fill-small-window": lambda a, p: case_small_window(a, start_manager),
        "fill-maximised": lambda a, p: case_maximised(a, start_manager),
        "scale-option": lambda a, p: case_scale_option(a, start_manager),
        "touch-taps": lambda a, p: case_touch(a, start_manager),
    }
