"""When a page differs from the one expected: both pages and a diff as PNG,
and a line with the number of differing pixels and the first of them.

Pages here are page-sized RGB bytes (640 x 480, three bytes a pixel); the
diff shows the expected page at a third of its brightness, each differing
pixel in red and a dark red halo around it, so that a lone pixel is seen at
a glance.
"""

import os
import subprocess

from window_harness import PAGE_H, PAGE_W, check

MISMATCH = b"\xff\x00\x00"
HALO = b"\x6e\x00\x00"
HALO_REACH = 4


def write_png(rgb, path):
    done = subprocess.run(["convert", "-size", f"{PAGE_W}x{PAGE_H}",
                           "-depth", "8", "rgb:-", path],
                          input=bytes(rgb), capture_output=True, timeout=30)
    check(done.returncode == 0,
          f"cannot write {path}: {done.stderr.decode(errors='replace')[-300:]}")


def diff_picture(expected, actual):
    """The diff of two page-sized RGB pages, and the differing pixels."""
    picture = bytearray(b // 3 for b in expected)
    differing = [i for i in range(PAGE_W * PAGE_H)
                 if expected[3 * i:3 * i + 3] != actual[3 * i:3 * i + 3]]
    marked = set(differing)
    for i in differing:
        x, y = i % PAGE_W, i // PAGE_W
        for hy in range(max(0, y - HALO_REACH), min(PAGE_H, y + HALO_REACH + 1)):
            for hx in range(max(0, x - HALO_REACH),
                            min(PAGE_W, x + HALO_REACH + 1)):
                j = hy * PAGE_W + hx
                if j not in marked:
                    picture[3 * j:3 * j + 3] = HALO
    for i in differing:
        picture[3 * i:3 * i + 3] = MISMATCH
    return picture, differing


def report(expected, actual, folder, name, describe):
    """Writes folder/NAME-expected.png, -actual.png and -diff.png; returns
    the count, the first differing pixel with both colours (describe(rgb)
    names a colour) and the three paths, for the failure message. Equal
    pages write nothing."""
    picture, differing = diff_picture(expected, actual)
    if not differing:
        return "the pages are equal"
    paths = {kind: os.path.join(folder, f"{name}-{kind}.png")
             for kind in ("expected", "actual", "diff")}
    os.makedirs(folder, exist_ok=True)
    for kind, rgb in (("expected", expected), ("actual", actual),
                      ("diff", picture)):
        write_png(rgb, paths[kind])
    first = differing[0]
    x, y = first % PAGE_W, first // PAGE_W
    want = bytes(expected[3 * first:3 * first + 3])
    got = bytes(actual[3 * first:3 * first + 3])
    return (f"{len(differing)} pixels differ; first at ({x}, {y}): expected "
            f"{describe(want)}, got {describe(got)}; expected page "
            f"{paths['expected']}, actual page {paths['actual']}, diff "
            f"{paths['diff']} (differing pixels in red)")
