#!/usr/bin/env python3
"""How the browser build reaches a large screen: through WebGL, against the
2D canvas the program scales into (the baseline, in the same run), with the
processor throttled 10 times (Emulation.setCPUThrottlingRate).
web/tests/scaling_bench.mjs measures, in headless Chromium with its software
WebGL: the main thread's time for a whole-page change at 3840 x 2160 and
800 x 600 device pixels, the first frame at 3840 x 2160, and the renderer's
share while idle in a visible tab against a page that drew one frame.

The browser build and the measuring copy of web/tests are browser.py's.

Usage: browser_scaling.py BUILD_DIR [--quick] [--json FILE]
"""

import os
import sys

import benchlib as bl
import browser

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def measure(build, quick=False):
    browser.need_tools()
    dist = browser.build_web(build)
    work = browser.measuring_copy(build)
    bl.need(bl.FIGURES_FILE, "the exported tables (figures.json) were not loaded")
    env = dict(os.environ, CUBENETS_WEB_DIST=dist, CUBENETS_SOURCE_DIR=ROOT,
               CUBENETS_CHROMIUM=browser.CHROMIUM,
               CUBENETS_FIGURES=bl.FIGURES_FILE)
    return browser.run_script(work, "tests/scaling_bench.mjs", env, quick)


if __name__ == "__main__":
    sys.exit(bl.quick_main(measure))
