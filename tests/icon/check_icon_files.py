#!/usr/bin/env python3
"""The icon files the build draws, read by ImageMagick (a reader of its own):
a PNG per size, and a .ico whose every image is the PNG of its size.

Usage: check_icon_files.py ICON_DIR ICON_PICTURE_H

The sizes are read from kIconSizes in ICON_PICTURE_H.
"""

import os
import re
import shutil
import subprocess
import sys


def pixels(path):
    done = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                          capture_output=True, timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"convert cannot read {path}: {done.stderr[-300:]!r}")
    return done.stdout


def geometry(path):
    done = subprocess.run(["identify", "-format", "%w %h\n", path],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"identify cannot read {path}: {done.stderr[-300:]!r}")
    return [tuple(int(v) for v in line.split()) for line in done.stdout.split("\n") if line]


def read_sizes(header):
    text = open(header, encoding="utf-8").read()
    found = re.search(r"kIconSizes\s*=\s*\{([^}]*)\}", text)
    if not found:
        raise SystemExit(f"no kIconSizes in {header}")
    return [int(v) for v in found.group(1).split(",")]


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: check_icon_files.py ICON_DIR ICON_PICTURE_H")
    folder, sizes = sys.argv[1], read_sizes(sys.argv[2])
    for tool in ("convert", "identify"):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} (ImageMagick) is not installed")
    ico = os.path.join(folder, "cubenets.ico")
    for path in [ico] + [os.path.join(folder, f"cubenets-{s}.png") for s in sizes]:
        if not os.path.isfile(path):
            raise SystemExit(f"missing icon file {path}")
    in_ico = geometry(ico)
    if in_ico != [(s, s) for s in sizes]:
        raise SystemExit(f"cubenets.ico holds {in_ico}, expected sizes {sizes}")
    for index, size in enumerate(sizes):
        png = os.path.join(folder, f"cubenets-{size}.png")
        if geometry(png) != [(size, size)]:
            raise SystemExit(f"{png} is {geometry(png)}")
        want = pixels(png)
        if pixels(f"{ico}[{index}]") != want:
            raise SystemExit(f"cubenets.ico's {size}-px image differs from {png}")
        alpha = want[3::4]
        if 0 not in alpha or 255 not in alpha:
            raise SystemExit(f"{png}: no transparent surround and opaque net")
    print(f"ok: {len(sizes)} sizes, the .ico matches every PNG")


if __name__ == "__main__":
    main()
