#!/usr/bin/env python3
"""Start-up and peak memory of cubenets against a bare SDL program.

Usage: startup_memory.py BUILD_DIR [--rounds N] [--json FILE]

Start-up: from just before the process is started to the end of its first
present (the program's own trace, CLOCK_MONOTONIC), on one Xvfb at scale 2.
cubenets and the baseline, bench's bare_window opening a window of the same
size and presenting one frame, are started alternately, N times each.

Peak memory: the peak resident set (VmHWM, /proc/PID/status) of each of
those runs once the frame is up, and of cubenets through a whole puzzle as
well: a net picked, a wrong answer (the flash), the right cuts, the rating
and its hold, back at the selection.
The same bare program with SDL's defaults (an OpenGL renderer) is measured
too, for reference.
"""

import os
import sys
import time

import benchlib as bl

SCREEN = (1400, 1050)
SCALE = 2


def first_present_ms(program):
    events = program.wait_until(
        lambda ev: [e for e in ev if e[0] == "present"], 20, "a present")
    return (events[0][1] - program.started_ns) / 1e6


def run_bare(build, xvfb, default_renderer=False):
    argv = [os.path.join(build, "bench", "bare_window"), str(640 * SCALE),
            str(480 * SCALE), "--stay"]
    if default_renderer:
        argv.append("--default-renderer")
    return startup_and_peak(bl.Traced(argv, xvfb.env()))


def run_cubenets(build, xvfb):
    return startup_and_peak(bl.traced_cubenets(build, xvfb))


def startup_and_peak(program):
    """Milliseconds to the first present, and the resident peak just after."""
    try:
        startup = first_present_ms(program)
        time.sleep(0.1)
        return startup, bl.peak_resident_kib(program.pid)
    finally:
        program.stop()


def whole_puzzle_peak(build, xvfb):
    program = bl.traced_cubenets(build, xvfb)
    try:
        inputs = bl.PageClicker(xvfb, program, SCALE)

        def click(point, pause=0.15):
            inputs.click(point)
            time.sleep(pause)

        ok = bl.fig.OK_CENTRE
        click(bl.pick_net_1(), 0.5)
        click(ok, 1.0)  # no cuts: wrong, the flash
        for point in bl.net_1_cuts():
            click(point)
        click(ok, 4.0)  # right: the rating, the hold, back to selecting
        inputs.close()
        answered = len(program.of_kind("answered"))
        bl.need(answered >= 9, f"only {answered} clicks answered")
        return bl.peak_resident_kib(program.pid)
    finally:
        program.stop()


def summary(values):
    return {"median": round(bl.median(values), 2), "min": round(min(values), 2),
            "max": round(max(values), 2), "runs": len(values)}


def measure(build, rounds):
    with bl.Xvfb(*SCREEN) as xvfb:
        # One run each first, unmeasured: files in the page cache for both.
        run_bare(build, xvfb)
        run_cubenets(build, xvfb)
        bare_ms, bare_kb, cube_ms, cube_kb = [], [], [], []
        for i in range(rounds):
            order = ("bare", "cubenets") if i % 2 == 0 else ("cubenets", "bare")
            for name in order:
                if name == "bare":
                    ms, kb = run_bare(build, xvfb)
                    bare_ms.append(ms)
                    bare_kb.append(kb)
                else:
                    ms, kb = run_cubenets(build, xvfb)
                    cube_ms.append(ms)
                    cube_kb.append(kb)
        default_ms, default_kb = [], []
        for _ in range(3):
            ms, kb = run_bare(build, xvfb, default_renderer=True)
            default_ms.append(ms)
            default_kb.append(kb)
        session_kb = whole_puzzle_peak(build, xvfb)
    return {
        "startup_ms": {"cubenets": summary(cube_ms),
                       "baseline": summary(bare_ms),
                       "baseline_sdl_defaults": summary(default_ms),
                       "ratio_of_medians": round(bl.median(cube_ms) /
                                                 bl.median(bare_ms), 3)},
        "peak_rss_kib": {"cubenets_first_frame": summary(cube_kb),
                         "cubenets_whole_puzzle": session_kb,
                         "baseline": summary(bare_kb),
                         "baseline_sdl_defaults": summary(default_kb),
                         "ratio_whole_puzzle": round(
                             session_kb / bl.median(bare_kb), 3),
                         "ratio_first_frame": round(
                             bl.median(cube_kb) / bl.median(bare_kb), 3)},
    }


def main():
    args = bl.parse_arguments(
        lambda p: p.add_argument("--rounds", type=int, default=10))
    return bl.report(measure(args.build, args.rounds), args.json)


if __name__ == "__main__":
    sys.exit(main())
