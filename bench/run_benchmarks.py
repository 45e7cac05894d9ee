#!/usr/bin/env python3
"""Runs every benchmark of bench/ and checks each figure against its goal
and its baseline from the same run. ./bench.sh at the top level builds
everything and calls this; see docs/performance.md.

Usage: run_benchmarks.py BUILD_DIR [--quick] [--only NAME ...]

Writes BUILD_DIR/bench/results.json (every figure) and prints a summary.
Exit status 0 when every goal is met, 1 when one is missed.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

import benchlib as bl
import browser
import click_latency
import crisp
import headless
import idle_cost
import pause_lengths
import startup_memory

HERE = os.path.dirname(os.path.abspath(__file__))


def primitives(build, repetitions):
    """Google Benchmark, under an Xvfb big enough for a scale-3 window: per
    benchmark the median, fastest and slowest of the repetitions, in
    microseconds of real and of processor time."""
    with bl.Xvfb(2000, 1500) as xvfb:
        out = subprocess.run(
            [os.path.join(build, "bench", "primitives_bench"),
             f"--benchmark_repetitions={repetitions}",
             "--benchmark_format=json"],
            env=xvfb.env(), check=True, capture_output=True, text=True,
            timeout=900).stdout
    report = json.loads(out)
    unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    runs = {}
    for row in report["benchmarks"]:
        if row.get("run_type") != "iteration":
            continue
        name = row["run_name"].replace("/real_time", "")
        runs.setdefault(name, []).append(
            (row["real_time"] * unit[row["time_unit"]],
             row["cpu_time"] * unit[row["time_unit"]]))
    figures = {}
    for name, values in runs.items():
        real = [r for r, _ in values]
        cpu = [c for _, c in values]
        figures[name] = {
            "real_us": round(bl.median(real), 3),
            "cpu_us": round(bl.median(cpu), 3),
            "real_us_range": [round(min(real), 3), round(max(real), 3)],
            "cpu_us_range": [round(min(cpu), 3), round(max(cpu), 3)],
        }
    return {"context": {k: report["context"].get(k) for k in
                        ("num_cpus", "mhz_per_cpu", "library_build_type")},
            "repetitions": repetitions, "benchmarks": figures}


class Verdicts:
    def __init__(self):
        self.rows = []

    def add(self, goal, what, figure, baseline, limit, met):
        """met: True or False against the goal; None for a figure that has
        no goal of its own (shown for information)."""
        self.rows.append((goal, what, figure, baseline, limit,
                          None if met is None else bool(met)))

    def print(self):
        width = max(len(r[1]) for r in self.rows)
        for goal, what, figure, baseline, limit, met in self.rows:
            verdict = "info" if met is None else "met" if met else "MISSED"
            print(f"{goal:>2}  {what:<{width}}  {figure:<24} "
                  f"baseline {baseline:<24} goal {limit:<12} {verdict}")

    def all_met(self):
        return all(r[5] is not False for r in self.rows)


def judge(results):
    v = Verdicts()
    if "idle" in results:
        for where in ("selection", "cut_loop"):
            c = results["idle"][where]["cubenets"]
            b = results["idle"][where]["baseline"]
            v.add(1, f"idle {where}: processor", f"{c['cpu_percent']} %",
                  f"{b['cpu_percent']} %", "<= 0.5 %", c["cpu_percent"] <= 0.5)
            v.add(1, f"idle {where}: wake-ups", f"{c['wakeups_per_s']}/s",
                  f"{b['wakeups_per_s']}/s", "<= 10/s",
                  c["wakeups_per_s"] <= 10)
            v.add(1, f"idle {where}: presents", f"{c['presents']}", "-", "0",
                  c["presents"] == 0)
    if "pauses" in results:
        p = results["pauses"]
        for load in ("idle", "loaded"):
            for checks, name in ((150000, "flash"), (1000000, "hold")):
                pause = p[load][f"pause_{checks}"]
                sleep = p[load][f"sleep_{checks}"]
                v.add(2, f"{name} {checks} checks, {load}: length",
                      f"{pause['error_percent_worst']:+} %",
                      f"sleep {sleep['error_percent_worst']:+} %", "within 5 %",
                      abs(pause["error_percent_worst"]) <= 5)
                v.add(2, f"{name} {checks} checks, {load}: processor",
                      f"{pause['cpu_percent_worst']} %",
                      f"sleep {sleep['cpu_percent_worst']} %", "<= 5 %",
                      pause["cpu_percent_worst"] <= 5)
                shown = p[f"{load}_on_screen"][name]
                v.add(2, f"{name} on screen, {load}: length",
                      f"{shown['error_percent_worst']:+} %",
                      f"{shown['expected_s']} s", "within 5 %",
                      abs(shown["error_percent_worst"]) <= 5)
                v.add(2, f"{name} on screen, {load}: processor",
                      f"{shown['cpu_percent_worst']} %", "-", "<= 5 %",
                      shown["cpu_percent_worst"] <= 5)
    if "clicks" in results:
        c = results["clicks"]["cubenets"]
        b = results["clicks"]["baseline"]
        v.add(3, f"click to screen, median ({c['clicks']} clicks)",
              f"{c['median_ms']} ms", f"{b['median_ms']} ms", "<= 2 ms",
              c["median_ms"] <= 2)
        v.add(3, "click to screen, 99th percentile", f"{c['p99_ms']} ms",
              f"{b['p99_ms']} ms", "<= 16.7 ms", c["p99_ms"] <= 16.7)
    if "crisp" in results:
        r = results["crisp"]
        for name in ("scale1", "scale2", "scale3", "fullscreen"):
            shots = [r[name][k] for k in ("selection", "puzzle",
                                          "after_toggles") if k in r[name]]
            broken = sum(s["not_exact_blocks"] for s in shots)
            differ = sum(s["differ_from_headless"] for s in shots)
            bars = sum(s.get("bar_pixels_not_black", 0) for s in shots)
            v.add(4, f"crisp {name}: blocks not exact / differing",
                  f"{broken} / {differ}" + (f", bars {bars}" if
                                           name == "fullscreen" else ""),
                  "headless page", "0 / 0",
                  broken == 0 and differ == 0 and bars == 0)
        f = r["fullscreen"]
        v.add(4, f"{f['toggles']} fullscreen toggles: back at first size",
              f"{f['returns_at_first_size']} of {f['returns']}",
              f"{f['first_window'][2]}x{f['first_window'][3]}", "all",
              f["returns_at_first_size"] == f["returns"] and
              f["last_window"][2:] == f["first_window"][2:])
    if "startup" in results:
        s = results["startup"]["startup_ms"]
        m = results["startup"]["peak_rss_kib"]
        v.add(5, "start-up to first present (median)",
              f"{s['cubenets']['median']} ms = {s['ratio_of_medians']} x",
              f"{s['baseline']['median']} ms", "<= 1.5 x",
              s["ratio_of_medians"] <= 1.5)
        v.add(6, "peak resident memory, whole puzzle",
              f"{m['cubenets_whole_puzzle']} KiB = "
              f"{m['ratio_whole_puzzle']} x",
              f"{m['baseline']['median']} KiB", "<= 1.3 x",
              m["ratio_whole_puzzle"] <= 1.3)
    if "primitives" in results:
        b = results["primitives"]["benchmarks"]
        fill = b["BM_PaintRegionWholePage"]["cpu_us"]
        memset = b["BM_MemsetPage"]["cpu_us"]
        v.add(7, "whole-page flood fill",
              f"{fill} us = {fill / memset:.1f} x", f"memset {memset} us",
              "<= 20 x", fill <= 20 * memset)
        # The goal's present: the page's indices to pixels and their upload,
        # the display holding them; in a window at scale 1 that is all a
        # present does. At larger scales the blocks are made on the
        # processor too (a texture design leaves that to the GPU).
        for scale in (1, 2, 3):
            p = b[f"BM_PresentChangedPage/{scale}"]
            base = b[f"BM_RendererPresentChangedPage/{scale}"]
            what = ("present a changed page (page size)" if scale == 1 else
                    f"present a changed page, scaled x{scale}")
            v.add(7, what,
                  f"{p['real_us'] / 1000:.3f} ms (cpu {p['cpu_us'] / 1000:.3f})",
                  f"renderer {base['real_us'] / 1000:.3f} ms",
                  "<= 1 ms" if scale == 1 else "-",
                  p["real_us"] <= 1000 if scale == 1 else None)
        for scale in (1, 2, 3):
            p = b[f"BM_PresentEdgeChange/{scale}"]
            v.add(7, f"present after a click (an edge), x{scale}",
                  f"{p['real_us'] / 1000:.3f} ms", "-", "-", None)
        for name, what in (("BM_DrawCube", "DrawCube"),
                           ("BM_DrawNet/7", "DrawNet (net 7)"),
                           ("BM_ShowRatingFullTarget", "full rating target")):
            slowest = max(b[k]["cpu_us"] for k in b
                          if k.startswith("BM_DrawNet/")) if "Net" in name else None
            figure = f"{b[name]['cpu_us']:.1f} us"
            if slowest is not None:
                figure += f" (slowest net {slowest:.1f})"
            v.add(7, what, figure, "-", "-", None)
    if "browser" in results:
        b = results["browser"]["browser"]
        w = results["browser"]["window"]
        for row in b["throttled"]:
            rate = row["rate"]
            limit = 2 if rate == 1 else 5
            speed = "full speed" if rate == 1 else f"processor {rate}x slower"
            for name, key, base in (("flash", "flash", "flash_median_s"),
                                    ("hold", "hold", "hold_median_s")):
                shown = statistics.median(row[f"{key}_s"])
                error = row[f"{key}_vs_window_percent"]
                v.add(9, f"browser {name} on the canvas, {speed}",
                      f"{shown:.4f} s ({error:+} %)",
                      f"window {w[base]:.4f} s", f"within {limit} %",
                      abs(error) <= limit)
            c = row["click_ms"]
            v.add(9, f"browser click to canvas, {speed} (median, 99th)",
                  f"{c['median']} ms, {c['p99']} ms",
                  f"from the event {c['from_event_median']} ms", 
                  "<= 5 ms" if rate == 10 else "-",
                  c["median"] <= 5 if rate == 10 else None)
        h = b["hidden"]
        v.add(9, "browser hold in a hidden tab: length",
              f"{h['hold_s']:.4f} s", "3.0 s", "within 1 %",
              abs(h["hold_s"] / 3.0 - 1) <= 0.01)
        v.add(9, "browser hold in a hidden tab: processor",
              f"{h['processor_percent']} %",
              f"{h['timers_and_messages']} timers and messages", "<= 5 %",
              h["processor_percent"] <= 5)
    if "quota" in results:
        q = results["quota"]
        for name in ("flash", "hold"):
            shown = q[name]
            v.add(10, f"{name} on screen, {q['quota']['percent']} % quota "
                  f"shared with a busy process (median of {len(shown['shown_s'])})",
                  f"{shown['error_percent_median']:+} % "
                  f"(worst {shown['error_percent_worst']:+} %)",
                  f"{shown['expected_s']} s", "within 5 %",
                  abs(shown["error_percent_median"]) <= 5)
    if "headless" in results:
        h = results["headless"]
        v.add(8, f"replay solving {h['nets_solved']} nets: processor",
              f"{h['cpu_s']['median']} s",
              f"start-up {h['baseline_startup_cpu_s']} s", "< 1 s",
              h["cpu_s"]["max"] < 1 and h["nets_solved"] == 11)
    return v


STEPS = {
    "idle": lambda build, quick: idle_cost.measure(build, 3 if quick else 10),
    "pauses": lambda build, quick: pause_lengths.measure(build,
                                                         1 if quick else 3),
    "clicks": lambda build, quick: {
        "scale": 2,
        "baseline": click_latency.measure_bare(build, 2, 50 if quick else 200),
        "cubenets": click_latency.measure_cubenets(build, 2,
                                                   100 if quick else 1000)},
    "crisp": lambda build, quick: crisp.measure(build),
    "startup": lambda build, quick: startup_memory.measure(build,
                                                           3 if quick else 10),
    "primitives": lambda build, quick: primitives(build, 1 if quick else 5),
    "headless": lambda build, quick: headless.measure(build, 2 if quick else 5),
    "browser": lambda build, quick: browser.measure(build, quick),
    "quota": lambda build, quick: pause_lengths.measure_under_quota(
        build, 3 if quick else 5),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true",
                        help="fewer repetitions; not the documented figures")
    parser.add_argument("--only", nargs="*", choices=sorted(STEPS))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    results = {"machine": bl.machine(), "quick": args.quick,
               "date": time.strftime("%Y-%m-%d %H:%M:%S %Z")}
    for name, step in STEPS.items():
        if args.only and name not in args.only:
            continue
        print(f"== {name}", flush=True)
        started = time.monotonic()
        results[name] = step(build, args.quick)
        print(f"   {time.monotonic() - started:.0f} s", flush=True)
    results["machine"]["load_after"] = os.getloadavg()
    path = os.path.join(build, "bench", "results.json")
    with open(path, "w") as f:
        json.dump(results, f, indent=2)
    m = results["machine"]
    print(f"\nmachine: {m['nproc']} processors, {m['cpu']}, "
          f"{m['memory_gib']} GiB; load {m['load'][0]:.2f} before, "
          f"{m['load_after'][0]:.2f} after")
    verdicts = judge(results)
    verdicts.print()
    print(f"\nall figures: {path}")
    return 0 if verdicts.all_met() else 1


if __name__ == "__main__":
    sys.exit(main())
