#!/usr/bin/env python3
"""The browser build in headless Chromium, against the window in the same
run.

1. The flash and the hold as the canvas shows them, and the time a click
   takes to reach the canvas, at full speed and with the processor throttled
   4 and 10 times through the browser's debugging protocol
   (Emulation.setCPUThrottlingRate); web/tests/bench.mjs measures them. The
   baseline: the flash and the hold on the screen of the real window
   (pause_lengths.on_screen), measured right before.
2. The hold in a hidden tab (a tab opened in front of the game's), with the
   processor share of the game's renderer process.

The browser build is made with web/build.sh into BUILD_DIR/web-build and
BUILD_DIR/web-dist, and the measuring script runs from a copy of web/tests
with its npm packages in BUILD_DIR/web-bench, so that the source tree is
left alone.

Usage: browser.py BUILD_DIR [--quick] [--json FILE]
"""

import json
import os
import shutil
import statistics
import subprocess
import sys

import benchlib as bl
import pause_lengths

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CHROMIUM = os.environ.get("CUBENETS_CHROMIUM", "/usr/bin/chromium")


def build_web(build):
    """Builds the browser version (its icons drawn by the build's replay
    tool); returns the folder served."""
    dist = os.path.join(build, "web-dist")
    replay = os.path.join(build, "tools", "replay", "cubenets-replay")
    bl.need(os.access(replay, os.X_OK), f"no replay tool at {replay}")
    env = dict(os.environ, CUBENETS_WEB_BUILD_DIR=os.path.join(build, "web-build"),
               CUBENETS_WEB_DIST=dist, CUBENETS_REPLAY=replay)
    subprocess.run(["sh", os.path.join(ROOT, "web", "build.sh")], env=env,
                   check=True, stdout=subprocess.DEVNULL, timeout=1800)
    return dist


def measuring_copy(build):
    """A copy of web/tests with its npm packages installed."""
    work = os.path.join(build, "web-bench")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in ("package.json", "package-lock.json"):
        shutil.copy(os.path.join(ROOT, "web", name), work)
    shutil.copytree(os.path.join(ROOT, "web", "tests"),
                    os.path.join(work, "tests"))
    subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"],
                   cwd=work, check=True, stdout=subprocess.DEVNULL, timeout=900)
    return work


def need_tools(*more):
    """Stops unless node, npm, emcc, the tools named and Chromium are here."""
    for tool in ("node", "npm", "emcc") + more:
        bl.need(shutil.which(tool), f"{tool} is not installed")
    bl.need(os.access(CHROMIUM, os.X_OK), f"no chromium at {CHROMIUM}")


def run_script(work, script, env, quick):
    """Runs one of web/tests' measuring scripts in the measuring copy and
    returns the figures it prints."""
    out = subprocess.run(
        ["node", script] + (["--quick"] if quick else []),
        cwd=work, env=env, check=True, capture_output=True, text=True,
        timeout=1800).stdout
    return json.loads(out)


def measure(build, quick=False):
    need_tools()
    dist = build_web(build)
    work = measuring_copy(build)
    repetitions = 1 if quick else 3
    with bl.Xvfb(1400, 1050) as xvfb:
        window = pause_lengths.on_screen(build, xvfb, repetitions)
    bl.need(bl.FIGURES_FILE, "the exported tables (figures.json) were not loaded")
    env = dict(os.environ, CUBENETS_WEB_DIST=dist, CUBENETS_SOURCE_DIR=ROOT,
               CUBENETS_CHROMIUM=CHROMIUM, CUBENETS_FIGURES=bl.FIGURES_FILE)
    browser = run_script(work, "tests/bench.mjs", env, quick)
    window_flash = statistics.median(window["flash"]["shown_s"])
    window_hold = statistics.median(window["hold"]["shown_s"])
    for row in browser["throttled"]:
        flash = statistics.median(row["flash_s"])
        hold = statistics.median(row["hold_s"])
        row["flash_vs_window_percent"] = round(100 * (flash / window_flash - 1), 2)
        row["hold_vs_window_percent"] = round(100 * (hold / window_hold - 1), 2)
    return {"window": {"flash_median_s": window_flash,
                       "hold_median_s": window_hold, "on_screen": window},
            "browser": browser}


if __name__ == "__main__":
    sys.exit(bl.quick_main(measure))
