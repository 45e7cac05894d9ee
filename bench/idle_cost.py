#!/usr/bin/env python3
"""What cubenets costs while it waits for a click, in the real window under
Xvfb: processor share (processor time over wall time) and wake-ups
(voluntary context switches a second, /proc/PID/task/*/status), on the
selection screen and then in the cut loop, each over SECONDS; and how many
presents it made meanwhile (CUBENETS_TRACE_TIMES; a present is the only
upload of pixels to the display).

Usage: idle_cost.py BUILD_DIR [--seconds S] [--json FILE]

The baseline runs at the same time on the same X server: bench's
bare_window, an SDL program that presented one frame of the same size and
waits for events.
"""

import os
import sys
import time

import benchlib as bl

SCREEN = (1400, 1050)  # the window opens at scale 2
SCALE = 2


def sample(pids):
    return {name: (time.monotonic(), bl.cpu_seconds(pid),
                   bl.voluntary_switches(pid)) for name, pid in pids.items()}


def stretch(pids, seconds):
    before = sample(pids)
    time.sleep(seconds)
    after = sample(pids)
    figures = {}
    for name in pids:
        t0, cpu0, sw0 = before[name]
        t1, cpu1, sw1 = after[name]
        wall = t1 - t0
        figures[name] = {
            "seconds": round(wall, 2),
            "cpu_percent": round(100 * (cpu1 - cpu0) / wall, 3),
            "wakeups_per_s": round((sw1 - sw0) / wall, 2),
            "threads": bl.thread_count(pids[name]),
        }
    return figures, (before, after)


def presents_between(program, t0, t1):
    start = int(t0 * 1e9)
    end = int(t1 * 1e9)
    return len([1 for what, ns, _ in program.poll()
                if what == "present" and start <= ns <= end])


def measure(build, seconds, fill=None):
    """With `fill` (a window size), the window is resized to it and fills
    it by sharp scaling (--scale=fill)."""
    with bl.Xvfb(*SCREEN) as xvfb:
        cubenets = bl.Traced([os.path.join(build, "cubenets")] +
                             (["--scale=fill"] if fill else []),
                             xvfb.env(CUBENETS_TRACE_TIMES="1"))
        bare = bl.Traced([os.path.join(build, "bench", "bare_window"),
                          str(640 * SCALE), str(480 * SCALE), "--stay"],
                         xvfb.env())
        try:
            window = bl.find_window(xvfb, cubenets.process)
            x, y, w, h = bl.window_geometry(xvfb, window)
            bl.need((w, h) == (640 * SCALE, 480 * SCALE),
                    f"window is {w}x{h}, expected scale {SCALE}")
            to_screen = lambda p: (x + p[0] * SCALE, y + p[1] * SCALE)
            if fill:
                x, y, w, h = bl.resize_window(xvfb, window, fill)
                to_screen = bl.fill_point(x, y, w, h)
            cubenets.wait_for("present")
            bare.wait_for("present")
            time.sleep(2.0)  # start-up done, the selection screen up
            pids = {"cubenets": cubenets.pid, "baseline": bare.pid}
            results = {}
            figures, (before, after) = stretch(pids, seconds)
            figures["cubenets"]["presents"] = presents_between(
                cubenets, before["cubenets"][0], after["cubenets"][0])
            results["selection"] = figures

            inputs = bl.XInput(xvfb.display)
            inputs.click(*to_screen(bl.pick_net_1()))
            inputs.close()
            time.sleep(2.0)  # the puzzle drawn, the cut loop waiting
            figures, (before, after) = stretch(pids, seconds)
            figures["cubenets"]["presents"] = presents_between(
                cubenets, before["cubenets"][0], after["cubenets"][0])
            results["cut_loop"] = figures
            return results
        finally:
            cubenets.stop()
            bare.stop()


def main():
    args = bl.parse_arguments(
        lambda p: p.add_argument("--seconds", type=float, default=10.0))
    return bl.report(measure(args.build, args.seconds), args.json)


if __name__ == "__main__":
    sys.exit(main())
