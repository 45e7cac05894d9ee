#!/usr/bin/env python3
"""Pause lengths in the real window, on an idle machine and with every
processor busy.

1. bench's pause_duration times the wrong-answer flash (150,000 event checks)
   and the hold (1,000,000) as the program loops them, with the processor
   time spent; the baseline is a plain sleep of the same expected length in
   the same process, right after each pause.
2. cubenets itself, clicked through XTEST: the flash after a wrong answer and
   the hold after a right one, as they show on the screen: the time between
   the present that shows the message (or the target) and the present that
   takes it away (CUBENETS_TRACE_TIMES), and the processor time from the
   click until the program polls the button again.

Usage: pause_lengths.py BUILD_DIR [--repetitions N] [--json FILE]
"""

import os
import subprocess
import sys
import time

import benchlib as bl


def run(build, xvfb, repetitions):
    out = subprocess.run(
        [os.path.join(build, "bench", "pause_duration"), str(repetitions)],
        env=xvfb.env(), check=True, capture_output=True, text=True,
        timeout=300).stdout
    rows = {}
    for line in out.splitlines():
        kind, checks, expected, wall, cpu = line.split()
        rows.setdefault((kind, int(checks)), []).append(
            (float(expected), float(wall), float(cpu)))
    figures = {}
    for (kind, checks), values in sorted(rows.items()):
        expected = values[0][0]
        errors = [100 * (wall / expected - 1) for _, wall, _ in values]
        cpu = [100 * c / wall for _, wall, c in values]
        figures[f"{kind}_{checks}"] = {
            "expected_s": expected,
            "wall_s": [round(w, 4) for _, w, _ in values],
            "error_percent_worst": round(max(errors, key=abs), 2),
            "cpu_percent_worst": round(max(cpu), 2),
        }
    return figures


SCALE = 2


def on_screen(build, xvfb, repetitions, group=None):
    """The flash and the hold as cubenets shows them; cubenets in the control
    group `group` when given."""
    program = bl.traced_cubenets(build, xvfb, group)
    try:
        inputs = bl.PageClicker(xvfb, program, SCALE)
        click = inputs.click

        def paused_click(point, timeout):
            """Clicks; the longest stretch without a present from the release
            to the present of the page the program then polls on, and the
            processor share from the click to that poll."""
            cpu_before = bl.cpu_seconds(program.pid)
            sent = click(point)
            release = program.wait_until(
                lambda ev: [ns for what, ns, v in ev
                            if what == "release" and ns >= sent],
                timeout, "the release")[0]
            answered = program.wait_until(
                lambda ev: [(ns, v) for what, ns, v in ev
                            if what == "answered" and ns > release],
                timeout, "the poll after the pause")[0]
            cpu = bl.cpu_seconds(program.pid) - cpu_before
            shown = program.wait_until(
                lambda ev: [ns for what, ns, v in ev
                            if what == "present" and ns > release and
                            v >= answered[1]],
                5, "the page after the pause")[0]
            presents = [ns for ns, _ in program.of_kind("present")
                        if release <= ns <= shown]
            gaps = [b - a for a, b in zip(presents, presents[1:])]
            bl.need(gaps, "no presents around the pause: " + " ".join(
                f"{what}@{(ns - release) / 1e6:.2f}ms:v{v}"
                for what, ns, v in program.events if ns >= release - 5e7))
            return max(gaps) / 1e9, 100 * cpu / ((answered[0] - sent) / 1e9)

        pick, ok = bl.pick_net_1(), bl.fig.OK_CENTRE
        click(pick)
        time.sleep(0.3)
        flashes, holds = [], []
        for _ in range(repetitions):
            time.sleep(0.3)  # the program blocked, waiting for a click
            flashes.append(paused_click(ok, 5))
        for _ in range(repetitions):
            for point in bl.net_1_cuts():
                click(point)
                time.sleep(0.05)
            time.sleep(0.3)
            holds.append(paused_click(ok, 10))
            click(pick)  # back at the selection: the next puzzle
            time.sleep(0.3)
        inputs.close()
    finally:
        program.stop()

    def figures(values, expected):
        errors = [100 * (wall / expected - 1) for wall, _ in values]
        return {"expected_s": expected,
                "shown_s": [round(w, 4) for w, _ in values],
                "error_percent_worst": round(max(errors, key=abs), 2),
                "error_percent_median": round(bl.median(errors), 2),
                "cpu_percent_worst": round(max(c for _, c in values), 2)}

    return {"flash": figures(flashes, 0.45), "hold": figures(holds, 3.0)}


def measure_under_quota(build, repetitions, percent=20):
    """The flash and the hold on the screen with cubenets in a control group
    that gets `percent` of one processor, shared with a busy process. When
    the whole group is stopped at the moment a pause should end, the pause
    can only end when the group may run again: single pauses then come out
    longer by up to the rest of the quota period; the median shows the
    pacing."""
    with bl.Xvfb(1400, 1050) as xvfb:
        with bl.CpuQuota(percent) as group:
            shown = on_screen(build, xvfb, repetitions, group)
            shown["quota"] = {"percent": percent, "kind": group.kind,
                              "period_ms": group.PERIOD_US / 1000,
                              "busy_processes_in_group": 1}
    return shown


def measure(build, repetitions):
    with bl.Xvfb(1400, 1050) as xvfb:
        idle = run(build, xvfb, repetitions)
        idle_screen = on_screen(build, xvfb, repetitions)
        with bl.Spinners() as spinners:
            loaded = run(build, xvfb, repetitions)
            loaded_screen = on_screen(build, xvfb, repetitions)
            busy = spinners.count
    return {"idle": idle, "loaded": loaded, "idle_on_screen": idle_screen,
            "loaded_on_screen": loaded_screen, "busy_processes": busy}


def main():
    args = bl.parse_arguments(
        lambda p: p.add_argument("--repetitions", type=int, default=3))
    return bl.report(measure(args.build, args.repetitions), args.json)


if __name__ == "__main__":
    sys.exit(main())
