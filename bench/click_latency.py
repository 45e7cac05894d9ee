#!/usr/bin/env python3
"""Click to screen in the real window: from the arrival of the button-release
event to the present that shows the clicked edge in its new colour.

Usage: click_latency.py BUILD_DIR [--clicks N] [--scale S] [--baseline-clicks N]

cubenets runs on its own Xvfb with CUBENETS_TRACE_TIMES=1, picks net 1 and
then gets N clicks on the cube's edge markers through XTEST, at random
intervals of 20 to 150 ms (so that some clicks find the program blocked in
its wait, some still running its loop). From the trace:
  release  -> the release event arrived (the clock starts),
  answered -> the program polled again: it has drawn the edge (version V),
  present  -> the first present of version V or later (the clock stops).
The baseline is bench's bare_window program: the same clicks, each redrawn
and presented in full by plain SDL calls.
"""

import os
import random
import sys
import time

import benchlib as bl

SCREENS = {1: (1024, 768), 2: (1400, 1050), 3: (2000, 1500)}


def first_after(events, kind, after_ns, min_version=None):
    for what, ns, version in events:
        if what == kind and ns >= after_ns and (
                min_version is None or version >= min_version):
            return ns, version
    return None


def drive(program, xvfb, clicks, at, pick_first):
    """Clicks the markers, at(point) being the screen point of a page
    point; returns per click (sent, release, answered, present) in ns."""
    inputs = bl.XInput(xvfb.display)
    rng = random.Random(4)

    def one_click(point):
        sent = inputs.click(*at(point))
        # The release event, the answer drawn, and the present showing it.
        release = program.wait_until(
            lambda ev: first_after(ev, "release", sent),
            5, "the release event")
        answered = program.wait_until(
            lambda ev: first_after(ev, "answered", release[0]),
            5, "the answer")
        shown = program.wait_until(
            lambda ev: first_after(ev, "present", release[0], answered[1]),
            5, "the present")
        return sent, release[0], answered[0], shown[0]

    if pick_first:
        one_click(bl.pick_net_1())
        time.sleep(0.5)
    markers = [bl.fig.MARKERS[edge] for edge in sorted(bl.fig.MARKERS)]
    results = []
    for i in range(clicks):
        time.sleep(rng.uniform(0.020, 0.150))
        # Each event is consumed once: later searches start after it.
        results.append(one_click(markers[i % len(markers)]))
        program.events = [e for e in program.events if e[1] >= results[-1][3]]
    inputs.close()
    return results


def summary(results):
    release_to_present = [(p - r) / 1e6 for _, r, _, p in results]
    sent_to_present = [(p - s) / 1e6 for s, _, _, p in results]
    sent_to_release = [(r - s) / 1e6 for s, r, _, _ in results]
    release_to_answered = [(a - r) / 1e6 for _, r, a, _ in results]
    answered_to_present = [(p - a) / 1e6 for _, _, a, p in results]
    return {
        "clicks": len(results),
        "median_ms": round(bl.median(release_to_present), 3),
        "p99_ms": round(bl.percentile(release_to_present, 99), 3),
        "max_ms": round(max(release_to_present), 3),
        "sent_to_present_median_ms": round(bl.median(sent_to_present), 3),
        "sent_to_present_p99_ms": round(bl.percentile(sent_to_present, 99), 3),
        "sent_to_release_median_ms": round(bl.median(sent_to_release), 3),
        "release_to_answered_median_ms":
            round(bl.median(release_to_answered), 3),
        "release_to_answered_p99_ms":
            round(bl.percentile(release_to_answered, 99), 3),
        "answered_to_present_median_ms":
            round(bl.median(answered_to_present), 3),
        "answered_to_present_p99_ms":
            round(bl.percentile(answered_to_present, 99), 3),
    }


def block_centre(x, y, scale):
    return lambda p: (x + p[0] * scale + scale // 2,
                      y + p[1] * scale + scale // 2)


def measure_cubenets(build, scale, clicks, fill=None):
    """With `fill` (a window size), the window is resized to it and the page
    fills it by sharp scaling (--scale=fill)."""
    with bl.Xvfb(*SCREENS[scale]) as xvfb:
        program = bl.Traced([os.path.join(build, "cubenets")] +
                            (["--scale=fill"] if fill else []),
                            xvfb.env(CUBENETS_TRACE_TIMES="1"))
        try:
            window = bl.find_window(xvfb, program.process)
            x, y, w, h = bl.window_geometry(xvfb, window)
            bl.need((w, h) == (640 * scale, 480 * scale),
                    f"window is {w}x{h}, expected scale {scale}")
            at = block_centre(x, y, scale)
            if fill:
                at = bl.fill_point(*bl.resize_window(xvfb, window, fill))
            program.wait_for("present")
            time.sleep(0.5)
            return summary(drive(program, xvfb, clicks, at, True))
        finally:
            program.stop()


def measure_bare(build, scale, clicks):
    with bl.Xvfb(*SCREENS[scale]) as xvfb:
        program = bl.Traced(
            [os.path.join(build, "bench", "bare_window"), str(640 * scale),
             str(480 * scale), "--clicks"], xvfb.env())
        try:
            window = bl.find_window(xvfb, program.process)
            x, y, w, h = bl.window_geometry(xvfb, window)
            program.wait_for("present")
            time.sleep(0.3)
            return summary(drive(program, xvfb, clicks,
                                 block_centre(x, y, scale), False))
        finally:
            program.stop()


def main():
    def options(parser):
        parser.add_argument("--clicks", type=int, default=1000)
        parser.add_argument("--baseline-clicks", type=int, default=200)
        parser.add_argument("--scale", type=int, default=2, choices=SCREENS)
    args = bl.parse_arguments(options)
    return bl.report({
        "scale": args.scale,
        "baseline": measure_bare(args.build, args.scale, args.baseline_clicks),
        "cubenets": measure_cubenets(args.build, args.scale, args.clicks),
    }, args.json)


if __name__ == "__main__":
    sys.exit(main())
