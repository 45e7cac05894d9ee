#!/usr/bin/env python3
"""A first visit to the hosted app over slow lines, against the floor page
in the same run.

The floor is an emscripten page of its own that puts one 640 x 480 frame
(bench/floor_page), served alike: by the same test server, precompressed.
web/tests/first_visit.mjs visits each in a new browser context (nothing
cached, no service worker) with the line throttled through the browser's
debugging protocol (Network.emulateNetworkConditions), in turns:

1. the first frame at 400 kbit/s and a 400 ms round trip (a school's shared
   uplink) and at 1.6 Mbit/s and 150 ms, against the floor's;
2. the bytes that cross until the offline copy is in place, against the
   compressed size of the files that copy keeps;
3. the processor an idle visible tab costs, against the floor page left
   open.

The browser build is made with web/build.sh into BUILD_DIR/web-build and
BUILD_DIR/web-dist (as bench/browser.py makes it), the floor into
BUILD_DIR/web-floor.

Usage: web_network.py BUILD_DIR [--quick] [--json FILE]
"""

import os
import shutil
import subprocess
import sys

import benchlib as bl
import browser

HERE = os.path.dirname(os.path.abspath(__file__))


def build_floor(build):
    floor = os.path.join(build, "web-floor")
    shutil.rmtree(floor, ignore_errors=True)
    subprocess.run(["sh", os.path.join(HERE, "floor_page", "build.sh"), floor],
                   check=True, stdout=subprocess.DEVNULL, timeout=600)
    return floor


def measure(build, quick=False):
    browser.need_tools("brotli", "gzip")
    dist = browser.build_web(build)
    floor = build_floor(build)
    work = browser.measuring_copy(build)
    env = dict(os.environ, CUBENETS_WEB_DIST=dist, CUBENETS_FLOOR_DIST=floor,
               CUBENETS_CHROMIUM=browser.CHROMIUM)
    if bl.FIGURES_FILE:
        env["CUBENETS_FIGURES"] = bl.FIGURES_FILE
    return browser.run_script(work, "tests/first_visit.mjs", env, quick)


if __name__ == "__main__":
    sys.exit(bl.quick_main(measure))
