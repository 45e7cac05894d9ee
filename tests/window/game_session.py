"""Playing the game in the real window: clicks by xdotool, read back from the
program's click trace; the page grabbed straight from the X server and read
at known page positions, or compared whole with the page the headless
program draws for the same clicks (the replay tool).
"""

import contextlib
import os
import subprocess
import tempfile
import time

import game_figures as fig
import page_pictures
from window_harness import (PAGE_H, PAGE_W, SCREENS, Program, Xvfb, check,
                            read_page, run_helper, wait_for_clicks)
from x11_client import XConnection


class Game:
    """The game in a window at a whole scale, its page at the window's
    top-left corner; its X connection is closed at the end of a with
    block."""

    def __init__(self, xvfb, program, palette, scale):
        self.xvfb = xvfb
        self.program = program
        self.palette = palette
        self.scale = scale
        self.x, self.y, w, h = program.geometry()
        check((w, h) == (PAGE_W * scale, PAGE_H * scale),
              f"window is {w}x{h}, expected scale {scale}")
        self.index_of = {rgb: i for i, rgb in reversed(list(enumerate(palette)))}
        self.connection = XConnection(xvfb.display)
        self.clicks = 0

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close_connection()

    def close_connection(self):
        self.connection.close()

    def grab(self):
        return self.connection.grab(self.x, self.y, PAGE_W * self.scale,
                                    PAGE_H * self.scale)

    def colour(self, raw, point):
        """The colour index at a page position (its block's top-left screen
        pixel), or None when the colour is not in the palette."""
        px, py = point
        at = (py * self.scale * PAGE_W * self.scale + px * self.scale) * 3
        return self.index_of.get(raw[at:at + 3])

    def page(self, raw):
        """Every page pixel, checked to be one palette colour per block."""
        return read_page(raw, PAGE_W * self.scale, (0, 0), self.scale,
                         self.palette)

    def save_png(self, raw, path):
        run_helper(["convert", "-size",
                    f"{PAGE_W * self.scale}x{PAGE_H * self.scale}",
                    "-depth", "8", "rgb:-", path], input=raw)

    def click(self, point):
        self.finish_click(self.start_click(point))

    def start_click(self, point):
        """Sends a click without waiting for xdotool, which lingers about
        0.1 s after the click: what the click starts can be watched from the
        moment it is sent."""
        px, py = point
        s = self.scale
        sender = subprocess.Popen(
            ["xdotool", "mousemove", str(self.x + px * s + s // 2),
             str(self.y + py * s + s // 2), "click", "1"],
            env=self.xvfb.env(), stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE)
        self.clicks += 1
        return sender, point

    def finish_click(self, started):
        """Waits for xdotool and for the program to have read the click."""
        sender, point = started
        _, errors = sender.communicate(timeout=30)
        check(sender.returncode == 0, f"xdotool: {errors!r}")
        seen = wait_for_clicks(self.program, self.clicks)
        check(seen[-1] == point, f"click at {point} read back as {seen[-1]}")

    def wait_for(self, holds, what, timeout=20.0):
        """Grabs the page until holds(raw); returns (raw, the monotonic time
        of the grab before it, the time of the grab that held)."""
        deadline = time.monotonic() + timeout
        before = time.monotonic()
        while True:
            started = time.monotonic()
            raw = self.grab()
            if holds(raw):
                return raw, before, started
            check(self.program.process.poll() is None,
                  f"waiting for {what}: the program ended with status "
                  f"{self.program.process.returncode}: "
                  f"{self.program.errors()[-400:]!r}")
            check(started < deadline, f"{what} did not appear in {timeout:.0f} s")
            before = started
            time.sleep(0.005)

    # What the page shows, at known positions.

    def shows_selection(self, raw):
        return (all(self.colour(raw, p) == fig.GRID_COLOUR
                    for p in fig.GRID_PROBES)
                and all(self.colour(raw, ((l + r) // 2, (t + b) // 2))
                        == fig.THUMBNAIL_BASE
                        for (l, t, r, b), _ in fig.THUMBNAILS.values()))

    def shows_cutting(self, raw):
        return (all(self.colour(raw, p) == fig.OK_BOX_COLOUR
                    for p in fig.OK_BOX_PROBES)
                and all(self.colour(raw, p) == 0 for p in fig.CUTTING_CLEAR))

    def shows_cuts(self, raw, cuts):
        return all(self.colour(raw, fig.EDGE_PROBES[k])
                   == fig.EDGE_COLOURS[k][k in cuts] for k in fig.MARKERS)

    def wrong_pixels(self, raw):
        x1, y1, x2, y2 = fig.WRONG_BOX
        return sum(self.colour(raw, (x, y)) == fig.WRONG_COLOUR
                   for y in range(y1, y2 + 1) for x in range(x1, x2 + 1))

    def shows_rings(self, raw, rings):
        return all(self.colour(raw, p) == fig.TARGET_COLOUR
                   for ring in rings for p in fig.ring_probes(ring))

    # Getting the game to a phase.

    def pick(self, net):
        self.click(fig.net_cell_centre(net))
        return self.wait_for(self.shows_cutting, f"the cutting screen of net {net}")

    def cut(self, edges, cuts):
        """Clicks the markers of edges in turn; cuts is updated."""
        for edge in edges:
            self.click(fig.MARKERS[edge])
            cuts ^= {edge}
            self.wait_for(lambda raw: self.shows_cuts(raw, cuts),
                          f"edge {edge} {'cut' if edge in cuts else 'joined'}")


@contextlib.contextmanager
def game_in_window(exe, palette, scale, command=None, *, options=(), **env):
    """(xvfb, program, game): the program, given options and env, on an Xvfb
    of its own at the screen size for the scale, tracing its clicks, and the
    game in its window. At the end of the with block the connection is
    closed, the program stopped and the server stopped."""
    with (Xvfb(*SCREENS[scale]) as xvfb,
          Program(exe, xvfb, command, args=options, CUBENETS_TRACE_CLICKS="1",
                  **env) as program,
          Game(xvfb, program, palette, scale) as game):
        yield xvfb, program, game


def check_selection_screen(page):
    for x, y in fig.GRID_PROBES:
        check(page[y][x] == fig.GRID_COLOUR,
              f"grid line at ({x}, {y}) is colour {page[y][x]}")
    for net, ((l, t, r, b), (ox, oy)) in fig.THUMBNAILS.items():
        base = {page[y][x] for y in range(t, b + 1) for x in range(l, r + 1)}
        check(base == {fig.THUMBNAIL_BASE},
              f"thumbnail {net}: base square holds colours {sorted(base)}")
        check(page[oy][ox] == fig.THUMBNAIL_OUTLINE,
              f"thumbnail {net}: outline corner ({ox}, {oy}) is colour "
              f"{page[oy][ox]}")
    for x, y in fig.OK_BOX_PROBES + fig.ring_gap_probes() + [
            p for ring in fig.RING_CIRCLES for p in fig.ring_probes(ring)]:
        check(page[y][x] != fig.TARGET_COLOUR,
              f"({x}, {y}) on the selection screen is the button colour")


def check_cutting_screen(page, cuts):
    for x, y in fig.OK_BOX_PROBES:
        check(page[y][x] == fig.OK_BOX_COLOUR,
              f"OK box at ({x}, {y}) is colour {page[y][x]}")
    for x, y in fig.CUTTING_CLEAR:
        check(page[y][x] == 0, f"({x}, {y}) still shows the grid")
    for edge, (x, y) in fig.EDGE_PROBES.items():
        want = fig.EDGE_COLOURS[edge][edge in cuts]
        check(page[y][x] == want,
              f"edge {edge} ({'cut' if edge in cuts else 'joined'}) at "
              f"({x}, {y}) is colour {page[y][x]}, expected {want}")
    for x, y in fig.ring_probes(5):
        check(page[y][x] != fig.TARGET_COLOUR,
              f"({x}, {y}) shows a ring before any answer")


def check_rings(page, rings):
    for ring in rings:
        for x, y in fig.ring_probes(ring):
            check(page[y][x] == fig.TARGET_COLOUR,
                  f"ring {ring}: ({x}, {y}) is colour {page[y][x]}")
    for x, y in fig.ring_gap_probes():
        check(page[y][x] != fig.TARGET_COLOUR,
              f"between the rings, ({x}, {y}) is the ring colour")


def check_wrong_message(page, shown):
    """The message's own colour in its box: its glyphs, or none once erased
    (net figures under it may show around the glyphs)."""
    x1, y1, x2, y2 = fig.WRONG_BOX
    count = sum(page[y][x] == fig.WRONG_COLOUR
                for y in range(y1, y2 + 1) for x in range(x1, x2 + 1))
    if shown:
        check(count > 1000, f"the wrong-answer message has {count} pixels")
    else:
        check(count == 0, f"{count} pixels of the wrong-answer message remain")


class ReplayPages:
    """The pages the headless program draws for a script of clicks: the same
    clicks as the window gets, with the page written at each checkpoint."""

    def __init__(self):
        self.lines = []
        self.names = []

    def click(self, point):
        self.lines.append(f"click {point[0]} {point[1]}")

    def key(self, name):
        """A key as the replay tool names it: tab, right, enter, ..."""
        self.lines.append(f"key {name}")

    def page(self, name, after=None):
        """The page when the program next waits for a click, or after that
        many more event checks."""
        self.names.append(name)
        word = "page" if after is None else f"page-after {after}"
        self.lines.append(f"{word} @{name}.pgm")

    def run(self, replay, options=()):
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "script.txt")
            text = "\n".join(self.lines).replace("@", work + "/") + "\n"
            with open(script, "w") as f:
                f.write(text)
            done = subprocess.run([replay, *options, script],
                                  capture_output=True,
                                  timeout=60)
            check(done.returncode == 0,
                  f"replay: status {done.returncode}: {done.stderr[-400:]!r}")
            pages = {}
            for name in self.names:
                data = open(os.path.join(work, f"{name}.pgm"), "rb").read()
                header = b"P5\n640 480\n15\n"
                check(data.startswith(header) and
                      len(data) == len(header) + PAGE_W * PAGE_H,
                      f"replay page {name}: not a 640 x 480 PGM")
                pages[name] = data[len(header):]
            return pages


def page_as_screen(indices, scale, palette):
    """A page of colour indices as the window shows it: RGB, scaled."""
    rows = []
    for py in range(PAGE_H):
        row = b"".join(palette[i] * scale
                       for i in indices[py * PAGE_W:(py + 1) * PAGE_W])
        rows.append(row * scale)
    return b"".join(rows)


def page_pixels(game, raw):
    """The window's page as page-sized RGB: each block's top-left pixel."""
    s = game.scale
    row_bytes = PAGE_W * s * 3
    out = bytearray()
    for py in range(PAGE_H):
        row = raw[py * s * row_bytes:py * s * row_bytes + row_bytes]
        for px in range(PAGE_W):
            out += row[px * s * 3:px * s * 3 + 3]
    return bytes(out)


def mismatch_report(game, raw, indices, folder, name):
    """How the window's page differs from a page of colour indices, with the
    expected page, the window's page and their diff written as PNG."""
    index_of = {rgb: i for i, rgb in reversed(list(enumerate(game.palette)))}

    def describe(rgb):
        if rgb in index_of:
            return f"colour {index_of[rgb]} {tuple(rgb)}"
        return f"{tuple(rgb)}, not a palette colour"

    expected = page_as_screen(indices, 1, game.palette)
    actual = page_pixels(game, raw)
    if expected != actual:
        return page_pictures.report(expected, actual, folder, name, describe)
    # Every block starts with the right colour: one is not one colour.
    want = page_as_screen(indices, game.scale, game.palette)
    first = next(i for i in range(0, len(raw), 3) if raw[i:i + 3] != want[i:i + 3])
    x, y = (first // 3) % (PAGE_W * game.scale), (first // 3) // (PAGE_W * game.scale)
    return (f"the block of page pixel ({x // game.scale}, {y // game.scale}) "
            f"is not one colour: window pixel ({x}, {y}) is "
            f"{describe(bytes(raw[first:first + 3]))}")


def differences(game, raw, indices, limit=8):
    """The first page pixels where the window differs from a page."""
    found = []
    for py in range(PAGE_H):
        for px in range(PAGE_W):
            want = indices[py * PAGE_W + px]
            got = game.colour(raw, (px, py))
            if got != want:
                found.append(f"({px}, {py}) {got} not {want}")
                if len(found) == limit:
                    return found
    return found
