#!/usr/bin/env python3
"""Headless: a replay that solves all eleven nets, and its processor time.

Usage: headless.py BUILD_DIR [--runs N] [--json FILE]

The script picks each net in turn, cuts the net's first accepted answer
(from the build's export of the tables), clicks OK and, after the rating's hold of
1,000,000 event checks, is back at the selection; a `vars` line after each
answer shows it was accepted (RW=1). The processor time (user + system, from
wait4) of cubenets-replay is the figure; the baseline is the same tool
replaying a script that only starts the program and reads its variables.
"""

import os
import subprocess
import sys
import tempfile
import time

import benchlib as bl

def solve_all_script():
    fig = bl.fig
    lines = ["# Solves all eleven nets, one after another."]
    for net, patterns in sorted(fig.ANSWERS.items()):
        points = [fig.net_cell_centre(net)]
        points += [fig.MARKERS[edge] for edge in fig.cut_edges(patterns[0])]
        points.append(fig.OK_CENTRE)
        lines += [f"click {x} {y}" for x, y in points]
        lines.append("vars")
    return "\n".join(lines) + "\n"


def run(tool, folder, script_name):
    start = time.monotonic()
    process = subprocess.Popen([tool, script_name], cwd=folder,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out = process.stdout.read().decode()
    process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    bl.need(os.waitstatus_to_exitcode(status) == 0,
            f"cubenets-replay {script_name}: status {status}")
    return usage.ru_utime + usage.ru_stime, wall, out


def measure(build, runs):
    tool = os.path.join(build, "tools", "replay", "cubenets-replay")
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "solve.txt"), "w") as f:
            f.write(solve_all_script())
        with open(os.path.join(folder, "start.txt"), "w") as f:
            f.write("vars\n")
        solve_cpu, solve_wall, start_cpu = [], [], []
        for _ in range(runs):
            cpu, wall, out = run(tool, folder, "start.txt")
            start_cpu.append(cpu)
            cpu, wall, out = run(tool, folder, "solve.txt")
            solve_cpu.append(cpu)
            solve_wall.append(wall)
        lines = out.strip().splitlines()
        solved = [line for line in lines if " RW=1 " in line]
        bl.need(len(solved) == 11,
                f"expected 11 accepted answers, got: {lines!r}")
    return {
        "nets_solved": len(solved),
        "cpu_s": {"median": round(bl.median(solve_cpu), 3),
                  "max": round(max(solve_cpu), 3), "runs": runs},
        "wall_s_median": round(bl.median(solve_wall), 3),
        "baseline_startup_cpu_s": round(bl.median(start_cpu), 4),
    }


def main():
    args = bl.parse_arguments(
        lambda p: p.add_argument("--runs", type=int, default=5))
    return bl.report(measure(args.build, args.runs), args.json)


if __name__ == "__main__":
    sys.exit(main())
