#!/usr/bin/env python3
"""The window's icon under Xvfb: its _NET_WM_ICON, read with xprop, is
pixel for pixel the icon file of the same size that cubenets-icon drew.

Usage: window_icon_test.py --exe PATH --icon-file PATTERN

PATTERN names the icon file of each size with {size} in it, such as
build/icons/cubenets-{size}.png or
/usr/share/icons/hicolor/{size}x{size}/apps/NAME.png. Exit status 0 passes,
1 fails, naming what was missing or different.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_harness import SCREENS, Failure, Program, Xvfb, check  # noqa: E402


def window_icon(xvfb, window):
    """(width, height, [ARGB cardinals]) of the window's first icon."""
    out = xvfb.run("xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON",
                   "32c", "_NET_WM_ICON").decode()
    check("=" in out, f"the window has no _NET_WM_ICON: {out.strip()!r}")
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    check(len(values) >= 2, f"_NET_WM_ICON is too short: {out[:80]!r}")
    width, height = values[0], values[1]
    pixels = values[2:2 + width * height]
    check(width > 0 and height > 0 and len(pixels) == width * height,
          f"_NET_WM_ICON says {width}x{height} but holds {len(values) - 2}"
          " pixels")
    return width, height, pixels


def file_pixels(path, size):
    check(os.path.isfile(path), f"no icon file {path}")
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                         check=True, capture_output=True).stdout
    check(len(raw) == size * size * 4,
          f"{path} is not {size}x{size} ({len(raw)} bytes of RGBA)")
    return [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2]
            for i in range(0, len(raw), 4)]


def check_icon(exe, pattern):
    with Xvfb(*SCREENS[1]) as xvfb, Program(exe, xvfb) as program:
        width, height, shown = window_icon(xvfb, program.window)
        program.stop()
    check(width == height, f"the window's icon is {width}x{height}")
    path = pattern.format(size=width)
    drawn = file_pixels(path, width)
    opaque = sum(1 for p in shown if p >> 24 == 0xFF)
    check(0 < opaque < len(shown),
          f"the window's icon has {opaque} opaque pixels of {len(shown)}")
    wrong = [i for i, (a, b) in enumerate(zip(shown, drawn)) if a != b]
    if wrong:
        i = wrong[0]
        raise Failure(f"{len(wrong)} of the window icon's pixels differ from"
                      f" {path}; the first at ({i % width}, {i // width}):"
                      f" {shown[i]:08x} shown, {drawn[i]:08x} in the file")
    return f"{width}x{height}, {opaque} opaque pixels, the same as {path}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--icon-file", required=True)
    args = parser.parse_args()
    try:
        for tool in ("Xvfb", "xprop", "xdotool", "convert"):
            check(shutil.which(tool) is not None, f"{tool} is not installed")
        print("ok:", check_icon(args.exe, args.icon_file))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
