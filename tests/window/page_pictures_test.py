#!/usr/bin/env python3
"""The page comparison's report on a deliberately wrong page: the count, the
first differing pixel with both colours, and the three pictures.

Usage: page_pictures_test.py OUT_DIR
"""

import os
import subprocess
import sys

import page_pictures
from window_harness import PAGE_H, PAGE_W, Failure, check

BLUE, WHITE, GREY = b"\x46\x6e\xff", b"\xf0\xf0\xf0", b"\x50\x50\x50"


def read_png(path):
    done = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                          capture_output=True, timeout=30)
    check(done.returncode == 0, f"cannot read {path}")
    check(len(done.stdout) == PAGE_W * PAGE_H * 3, f"{path}: not 640 x 480")
    return done.stdout


def pixel(rgb, x, y):
    i = 3 * (y * PAGE_W + x)
    return bytes(rgb[i:i + 3])


def main():
    out = sys.argv[1]
    expected = bytearray(GREY * (PAGE_W * PAGE_H))
    for x in range(100, 200):
        expected[3 * (50 * PAGE_W + x):3 * (50 * PAGE_W + x) + 3] = WHITE
    actual = bytearray(expected)
    wrong = [(150, 50), (10, 300), (639, 479)]
    for x, y in wrong:
        actual[3 * (y * PAGE_W + x):3 * (y * PAGE_W + x) + 3] = BLUE
    names = {GREY: "grey", WHITE: "white", BLUE: "blue"}
    message = page_pictures.report(bytes(expected), bytes(actual), out,
                                   "wrong", lambda rgb: names[rgb])

    check(message.startswith("3 pixels differ; first at (150, 50): expected "
                             "white, got blue"), message)
    for kind in ("expected", "actual", "diff"):
        path = os.path.join(out, f"wrong-{kind}.png")
        check(path in message, f"{path} not named in: {message}")
    check(read_png(os.path.join(out, "wrong-expected.png")) == expected,
          "the expected picture is not the expected page")
    check(read_png(os.path.join(out, "wrong-actual.png")) == actual,
          "the actual picture is not the actual page")
    diff = read_png(os.path.join(out, "wrong-diff.png"))
    marked = [(x, y) for y in range(PAGE_H) for x in range(PAGE_W)
              if pixel(diff, x, y) == page_pictures.MISMATCH]
    check(marked == sorted(wrong, key=lambda p: (p[1], p[0])),
          f"marked {marked}")
    check(pixel(diff, 10 + page_pictures.HALO_REACH, 300) == page_pictures.HALO,
          "no halo beside a differing pixel")
    check(pixel(diff, 400, 400) == bytes(b // 3 for b in GREY),
          "elsewhere the diff is not the expected page dimmed")
    check(page_pictures.report(bytes(expected), bytes(expected), out, "same",
                               str) == "the pages are equal",
          "equal pages reported as different")
    check(not os.path.exists(os.path.join(out, "same-diff.png")),
          "equal pages wrote pictures")
    # Only the pictures of real failures stay in the build folder.
    for kind in ("expected", "actual", "diff"):
        os.remove(os.path.join(out, f"wrong-{kind}.png"))
    print("ok")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
