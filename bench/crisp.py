#!/usr/bin/env python3
"""Crisp at every scale: screenshots of the real window at scale 1, 2 and 3
and fullscreen, each page pixel checked to be an exact block of one palette
colour; the blocks read back as colour indices must equal the page the
headless backend draws for the same input (cubenets-replay), which is the
baseline. Then twenty fullscreen toggles (F11, under evilwm), the window's
size checked after each return and at the end.

Usage: crisp.py BUILD_DIR [--json FILE]
"""

import os
import subprocess
import sys
import tempfile
import time

import benchlib as bl

PAGE_W, PAGE_H = 640, 480
SCREENS = {1: (1024, 768), 2: (1400, 1050), 3: (2000, 1500)}
FULLSCREEN = (1920, 1080)  # scale 2 fullscreen, bars of 320 and 60
TOGGLES = 20


def clicks():
    """Net 1 picked, then edge 1 cut."""
    return [bl.pick_net_1(), bl.fig.MARKERS[1]]


def headless_pages(build):
    """The selection page and the puzzle page (net 1, edge 1 cut) as the
    headless backend draws them."""
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "pages.txt")
        with open(script, "w") as f:
            f.write("page selection.pgm\n"
                    + "".join(f"click {x} {y}\n" for x, y in clicks())
                    + "page puzzle.pgm\n")
        subprocess.run([os.path.join(build, "tools", "replay",
                                     "cubenets-replay"), "pages.txt"],
                       cwd=folder, check=True, capture_output=True,
                       timeout=60)
        pages = {}
        for name in ("selection", "puzzle"):
            data = open(os.path.join(folder, name + ".pgm"), "rb").read()
            header = b"P5\n640 480\n15\n"
            bl.need(data.startswith(header), f"{name}.pgm: unexpected header")
            pages[name] = data[len(header):]
            bl.need(len(pages[name]) == PAGE_W * PAGE_H, f"{name}.pgm size")
    return pages


def read_blocks(raw, screen_width, origin, scale, palette):
    """Colour indices of the page in a screenshot, and the number of page
    pixels whose block is not one palette colour throughout."""
    index_of = {rgb: i for i, rgb in reversed(list(enumerate(palette)))}
    ox, oy = origin
    stride = screen_width * 3
    indices = bytearray(PAGE_W * PAGE_H)
    broken = 0
    for py in range(PAGE_H):
        top = (oy + py * scale) * stride + ox * 3
        row = raw[top: top + PAGE_W * scale * 3]
        rows_equal = all(
            raw[top + k * stride: top + k * stride + PAGE_W * scale * 3] == row
            for k in range(1, scale))
        for px in range(PAGE_W):
            block = row[px * scale * 3: (px + 1) * scale * 3]
            rgb = block[:3]
            if not rows_equal or block != rgb * scale or rgb not in index_of:
                broken += 1
            indices[py * PAGE_W + px] = index_of.get(rgb, 255)
    return bytes(indices), broken


def bar_pixels_not_black(raw, screen_width, screen_height, origin, scale):
    """Pixels of the whole screen outside the page that are not black."""
    ox, oy = origin
    stride = screen_width * 3
    count = 0
    for y in range(screen_height):
        row = raw[y * stride: (y + 1) * stride]
        if oy <= y < oy + PAGE_H * scale:
            outside = row[: ox * 3] + row[(ox + PAGE_W * scale) * 3:]
        else:
            outside = row
        count += (len(outside) - outside.count(0)) and sum(
            1 for i in range(0, len(outside), 3) if outside[i:i + 3] != b"\0\0\0")
    return count


def compare(xvfb, origin, scale, palette, expected, png=None, bars=False):
    raw = xvfb.screenshot()
    if png:
        xvfb.run("import", "-window", "root", png)
    got, broken = read_blocks(raw, xvfb.width, origin, scale, palette)
    differing = sum(1 for a, b in zip(got, expected) if a != b)
    result = {"page_pixels": PAGE_W * PAGE_H, "not_exact_blocks": broken,
              "differ_from_headless": differing}
    if bars:
        result["bar_pixels_not_black"] = bar_pixels_not_black(
            raw, xvfb.width, xvfb.height, origin, scale)
    return result


def wait_settled(program, after_ns=0, quiet=0.3, timeout=10):
    """Until the program has presented since `after_ns` and then not again
    for `quiet` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        presents = [ns for ns, _ in program.of_kind("present") if ns > after_ns]
        if presents and time.monotonic_ns() - presents[-1] > quiet * 1e9:
            return
        time.sleep(0.05)
    raise bl.BenchError("no present, or the window kept presenting")


def at_scale(build, scale, palette, pages, out):
    with bl.Xvfb(*SCREENS[scale]) as xvfb:
        program = bl.Traced([os.path.join(build, "cubenets")],
                            xvfb.env(CUBENETS_TRACE_TIMES="1"))
        try:
            window = bl.find_window(xvfb, program.process)
            x, y, w, h = bl.window_geometry(xvfb, window)
            bl.need((w, h) == (PAGE_W * scale, PAGE_H * scale),
                    f"window is {w}x{h}, expected scale {scale}")
            wait_settled(program)
            result = {"window": [w, h]}
            result["selection"] = compare(
                xvfb, (x, y), scale, palette, pages["selection"],
                out and os.path.join(out, f"crisp_scale{scale}_selection.png"))
            inputs = bl.XInput(xvfb.display)
            for point in clicks():
                sent = inputs.click(x + point[0] * scale, y + point[1] * scale)
                time.sleep(0.3)
            inputs.close()
            wait_settled(program, sent)
            result["puzzle"] = compare(
                xvfb, (x, y), scale, palette, pages["puzzle"],
                out and os.path.join(out, f"crisp_scale{scale}_puzzle.png"))
            return result
        finally:
            program.stop()


def fullscreen(build, palette, pages, out):
    with bl.Xvfb(*FULLSCREEN) as xvfb:
        xvfb.start_window_manager()
        # Full screen fills the screen by sharp scaling unless crisp blocks
        # are asked for; these are the crisp figures.
        program = bl.Traced([os.path.join(build, "cubenets"), "--scale=crisp"],
                            xvfb.env(CUBENETS_TRACE_TIMES="1"))
        try:
            window = bl.find_window(xvfb, program.process)
            first = bl.window_geometry(xvfb, window)
            wait_settled(program)
            # The window manager focuses the window under the pointer.
            xvfb.run("xdotool", "mousemove", str(first[0] + 10),
                     str(first[1] + 10))

            def toggle(expected_size):
                nonlocal toggled
                toggled = time.monotonic_ns()
                xvfb.run("xdotool", "key", "F11")
                deadline = time.monotonic() + 5
                while bl.window_geometry(xvfb, window)[2:] != expected_size:
                    bl.need(time.monotonic() < deadline,
                            f"F11: window stayed "
                            f"{bl.window_geometry(xvfb, window)}, expected "
                            f"{expected_size}")
                    time.sleep(0.05)

            toggled = 0
            toggle(FULLSCREEN)
            wait_settled(program, toggled)
            scale = min(FULLSCREEN[0] // PAGE_W, FULLSCREEN[1] // PAGE_H)
            origin = ((FULLSCREEN[0] - PAGE_W * scale) // 2,
                      (FULLSCREEN[1] - PAGE_H * scale) // 2)
            result = {"screen": list(FULLSCREEN), "scale": scale,
                      "first_window": list(first)}
            result["selection"] = compare(
                xvfb, origin, scale, palette, pages["selection"],
                out and os.path.join(out, "crisp_fullscreen.png"), bars=True)
            toggle(first[2:])
            sizes = [list(bl.window_geometry(xvfb, window))]
            for i in range(TOGGLES - 2):
                toggle(FULLSCREEN if i % 2 == 0 else first[2:])
                if i % 2 == 1:
                    sizes.append(list(bl.window_geometry(xvfb, window)))
            last = bl.window_geometry(xvfb, window)
            wait_settled(program, toggled)
            # Back in the window: still crisp, still the same page.
            result["after_toggles"] = compare(
                xvfb, last[:2], first[2] // PAGE_W, palette,
                pages["selection"])
            result["toggles"] = TOGGLES
            result["last_window"] = list(last)
            result["returns_at_first_size"] = sum(
                1 for s in sizes if tuple(s[2:]) == first[2:])
            result["returns"] = len(sizes)
            return result
        finally:
            program.stop()


def measure(build, out=None):
    palette = bl.fig.PALETTE
    pages = headless_pages(build)
    figures = {f"scale{s}": at_scale(build, s, palette, pages, out)
               for s in (1, 2, 3)}
    figures["fullscreen"] = fullscreen(build, palette, pages, out)
    return figures


def main():
    args = bl.parse_arguments(
        lambda p: p.add_argument("--out", help="keep the screenshots here"))
    if args.out:
        os.makedirs(args.out, exist_ok=True)
    return bl.report(measure(args.build, args.out), args.json)


if __name__ == "__main__":
    sys.exit(main())
