#!/usr/bin/env python3
"""Runs every benchmark of bench/ and checks each figure against its goal
and its baseline from the same run. ./bench.sh at the top level builds
everything and calls this; see docs/performance.md.

Usage: run_benchmarks.py BUILD_DIR [--quick] [--only NAME ...]
                         [--figures FIGURES_JSON]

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
import browser_scaling
import click_latency
import crisp
import headless
import idle_cost
import pause_lengths
import remote_display
import startup_memory
import web_network

HERE = os.path.dirname(os.path.abspath(__file__))


def primitives(build, repetitions):
    """Google Benchmark, under an Xvfb big enough for a 5K screen: per
    benchmark the median, fastest and slowest of the repetitions, in
    microseconds of real and of processor time."""
    with bl.Xvfb(5120, 2880) as xvfb:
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


def records(build, repetitions):
    """Google Benchmark: reading a million-event record against finding
    the line ends of the same bytes, in milliseconds."""
    out = subprocess.run(
        [os.path.join(build, "bench", "record_reader_bench"),
         f"--benchmark_repetitions={repetitions}",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True, timeout=600).stdout
    runs = {}
    for row in json.loads(out)["benchmarks"]:
        if row.get("run_type") != "iteration":
            continue
        assert row["time_unit"] == "ms", row["time_unit"]
        runs.setdefault(row["run_name"], []).append(row["real_time"])
    return {name: {"real_ms": round(bl.median(times), 3),
                   "real_ms_range": [round(min(times), 3),
                                     round(max(times), 3)]}
            for name, times in runs.items()}


class Verdicts:
    """Each figure with its baseline, its limit and whether it meets its
    goal, grouped under the goal in words."""

    def __init__(self):
        self.rows = []

    def add(self, goal, what, figure, baseline, limit, met):
        """met: True or False against the goal; None for a figure that has
        no goal of its own (shown for information)."""
        self.rows.append((goal, what, figure, baseline, limit,
                          None if met is None else bool(met)))

    def print(self):
        width = max(len(r[1]) for r in self.rows)
        goal_shown = None
        for goal, what, figure, baseline, limit, met in self.rows:
            if goal != goal_shown:
                print(f"\n{goal}")
                goal_shown = goal
            verdict = "info" if met is None else "met" if met else "MISSED"
            print(f"  {what:<{width}}  {figure:<24} "
                  f"baseline {baseline:<24} goal {limit:<12} {verdict}")

    def all_met(self):
        return all(r[5] is not False for r in self.rows)


# The goals, each with its limits; docs/performance.md gives the figures.
IDLE_CPU_PERCENT = 0.5
IDLE_WAKEUPS_PER_S = 10
IDLE_GOAL = (f"Waiting for a click costs at most {IDLE_CPU_PERCENT} % of a "
             f"core and {IDLE_WAKEUPS_PER_S} wake-ups a second, and presents "
             "nothing, on the selection screen and in the cut loop.")

PAUSE_ERROR_PERCENT = 5
PAUSE_CPU_PERCENT = 5
PAUSES = ((150000, "flash"), (1000000, "hold"))  # event checks of each pause
PAUSE_GOAL = (f"The wrong-answer flash and the rating's hold last as long as "
              f"their event checks should, within {PAUSE_ERROR_PERCENT} %, "
              f"on an idle machine and with every core busy, at most "
              f"{PAUSE_CPU_PERCENT} % of a core while they run.")

CLICK_MEDIAN_MS = 2
CLICK_P99_MS = 16.7  # one frame at 60 Hz
CLICK_GOAL = (f"A click on an edge marker shows on the screen within "
              f"{CLICK_MEDIAN_MS} ms in the median and within one frame "
              f"({CLICK_P99_MS} ms) at the 99th percentile.")

CRISP_GOAL = ("At scale 1, 2 and 3 and fullscreen, every page pixel is an "
              "exact block of one palette colour, the page equals the "
              "headless program's, the bars are black, and fullscreen "
              "toggles come back to the first window size.")

STARTUP_RATIO = 1.5
MEMORY_RATIO = 1.3
STARTUP_GOAL = (f"Start-up to the first frame takes at most {STARTUP_RATIO} "
                f"times as long as a bare SDL program's.")
MEMORY_GOAL = (f"The peak resident memory over a whole puzzle is at most "
               f"{MEMORY_RATIO} times a bare SDL program's.")

FILL_RATIO = 20
PRESENT_MS = 1
DRAWING_GOAL = (f"A flood fill of the whole page costs at most {FILL_RATIO} "
                f"times a memset of the page, and presenting a changed page "
                f"at page size at most {PRESENT_MS} ms.")

# Every net's opening, 61 frames each, is one iteration of its benchmarks.
OPENING_FRAMES = 11 * 61
OPENING_GOAL = ("A frame of the cube opening with its faces filled costs no "
                "more than the wire frame it replaced, drawn in the same run.")

FILL_PRESENT_MS = 2
FILL_PRESENT_GOAL = (f"Presenting a whole changed page in fill mode at "
                     f"1920 x 1080 and at 1366 x 768 costs at most "
                     f"{FILL_PRESENT_MS} ms.")

FILL_FLOOR_RATIO = 1.3
FILL_SCREENS = ("1366/768", "1920/1080", "2560/1440", "3200/1800",
                "3840/2160", "5120/2880")
FILL_FLOOR_GOAL = (f"Presenting a whole changed page in fill mode costs at "
                   f"most {FILL_FLOOR_RATIO} times the least any present "
                   f"drawn on the processor costs at that size (filling the "
                   f"window surface and sending it), at every screen up to "
                   f"5120 x 2880.")

REMOTE_ROUND_TRIPS = 2
REMOTE_GOAL = (f"Over a display 5 ms away each way, a click adds at most "
               f"{REMOTE_ROUND_TRIPS} round trips to the server beyond its "
               "own way there.")

BROWSER_FULL_SPEED_PERCENT = 2
BROWSER_THROTTLED_PERCENT = 5
BROWSER_CLICK_MS = 5  # median, with the processor 10 times slower
HIDDEN_HOLD_PERCENT = 1
HIDDEN_CPU_PERCENT = 5
BROWSER_GOAL = (f"In the browser the flash and the hold on the canvas last as "
                f"long as the window's on the screen, within "
                f"{BROWSER_FULL_SPEED_PERCENT} % at full speed and "
                f"{BROWSER_THROTTLED_PERCENT} % with the processor 4 and 10 "
                f"times slower; a click reaches the canvas within "
                f"{BROWSER_CLICK_MS} ms in the median 10 times slower; in a "
                f"hidden tab the hold lasts 3 s within {HIDDEN_HOLD_PERCENT} "
                f"% at most {HIDDEN_CPU_PERCENT} % of a core.")

SCALING_CHANGE_MS = 25  # whole-page change at 4K, processor 10x slower
SCALING_CHANGE_RATIO = 1.5  # ... against the same at 800 x 600
SCALING_FIRST_FRAME_S = 0.7
SCALING_IDLE_RATIO = 1.12  # a visible idle tab against a one-frame page
SCALING_GOAL = (f"In the browser the graphics processor scales the page: "
                f"with the processor 10 times slower, a whole-page change "
                f"at 3840 x 2160 costs the page at most {SCALING_CHANGE_MS} "
                f"ms and {SCALING_CHANGE_RATIO} times the same at 800 x 600, "
                f"the first frame comes within {SCALING_FIRST_FRAME_S} s, "
                f"and a visible idle tab costs at most {SCALING_IDLE_RATIO} "
                f"times a page that drew one frame.")

QUOTA_ERROR_PERCENT = 5
QUOTA_GOAL = (f"With a processor quota shared with a busy process, the flash "
              f"and the hold on the screen last as long as they should, "
              f"within {QUOTA_ERROR_PERCENT} % in the median.")

REPLAY_CPU_S = 1
REPLAY_GOAL = (f"The replay tool solves all eleven nets in less than "
               f"{REPLAY_CPU_S} s of processor time.")


def judge_idle(idle, v):
    for where in ("selection", "cut_loop"):
        c = idle[where]["cubenets"]
        b = idle[where]["baseline"]
        v.add(IDLE_GOAL, f"idle {where}: processor", f"{c['cpu_percent']} %",
              f"{b['cpu_percent']} %", f"<= {IDLE_CPU_PERCENT} %",
              c["cpu_percent"] <= IDLE_CPU_PERCENT)
        v.add(IDLE_GOAL, f"idle {where}: wake-ups",
              f"{c['wakeups_per_s']}/s", f"{b['wakeups_per_s']}/s",
              f"<= {IDLE_WAKEUPS_PER_S}/s",
              c["wakeups_per_s"] <= IDLE_WAKEUPS_PER_S)
        v.add(IDLE_GOAL, f"idle {where}: presents", f"{c['presents']}", "-",
              "0", c["presents"] == 0)


def judge_pauses(p, v):
    within = f"within {PAUSE_ERROR_PERCENT} %"
    at_most = f"<= {PAUSE_CPU_PERCENT} %"
    for load in ("idle", "loaded"):
        for checks, name in PAUSES:
            pause = p[load][f"pause_{checks}"]
            sleep = p[load][f"sleep_{checks}"]
            v.add(PAUSE_GOAL, f"{name} {checks} checks, {load}: length",
                  f"{pause['error_percent_worst']:+} %",
                  f"sleep {sleep['error_percent_worst']:+} %", within,
                  abs(pause["error_percent_worst"]) <= PAUSE_ERROR_PERCENT)
            v.add(PAUSE_GOAL, f"{name} {checks} checks, {load}: processor",
                  f"{pause['cpu_percent_worst']} %",
                  f"sleep {sleep['cpu_percent_worst']} %", at_most,
                  pause["cpu_percent_worst"] <= PAUSE_CPU_PERCENT)
            shown = p[f"{load}_on_screen"][name]
            v.add(PAUSE_GOAL, f"{name} on screen, {load}: length",
                  f"{shown['error_percent_worst']:+} %",
                  f"{shown['expected_s']} s", within,
                  abs(shown["error_percent_worst"]) <= PAUSE_ERROR_PERCENT)
            v.add(PAUSE_GOAL, f"{name} on screen, {load}: processor",
                  f"{shown['cpu_percent_worst']} %", "-", at_most,
                  shown["cpu_percent_worst"] <= PAUSE_CPU_PERCENT)


def judge_clicks(clicks, v):
    c = clicks["cubenets"]
    b = clicks["baseline"]
    v.add(CLICK_GOAL, f"click to screen, median ({c['clicks']} clicks)",
          f"{c['median_ms']} ms", f"{b['median_ms']} ms",
          f"<= {CLICK_MEDIAN_MS} ms", c["median_ms"] <= CLICK_MEDIAN_MS)
    v.add(CLICK_GOAL, "click to screen, 99th percentile", f"{c['p99_ms']} ms",
          f"{b['p99_ms']} ms", f"<= {CLICK_P99_MS} ms",
          c["p99_ms"] <= CLICK_P99_MS)


def judge_crisp(r, v):
    for name in ("scale1", "scale2", "scale3", "fullscreen"):
        shots = [r[name][k] for k in ("selection", "puzzle", "after_toggles")
                 if k in r[name]]
        broken = sum(s["not_exact_blocks"] for s in shots)
        differ = sum(s["differ_from_headless"] for s in shots)
        bars = sum(s.get("bar_pixels_not_black", 0) for s in shots)
        v.add(CRISP_GOAL, f"crisp {name}: blocks not exact / differing",
              f"{broken} / {differ}" + (f", bars {bars}" if
                                       name == "fullscreen" else ""),
              "headless page", "0 / 0",
              broken == 0 and differ == 0 and bars == 0)
    f = r["fullscreen"]
    v.add(CRISP_GOAL, f"{f['toggles']} fullscreen toggles: back at first size",
          f"{f['returns_at_first_size']} of {f['returns']}",
          f"{f['first_window'][2]}x{f['first_window'][3]}", "all",
          f["returns_at_first_size"] == f["returns"] and
          f["last_window"][2:] == f["first_window"][2:])


def judge_startup(startup, v):
    s = startup["startup_ms"]
    m = startup["peak_rss_kib"]
    v.add(STARTUP_GOAL, "start-up to first present (median)",
          f"{s['cubenets']['median']} ms = {s['ratio_of_medians']} x",
          f"{s['baseline']['median']} ms", f"<= {STARTUP_RATIO} x",
          s["ratio_of_medians"] <= STARTUP_RATIO)
    v.add(MEMORY_GOAL, "peak resident memory, whole puzzle",
          f"{m['cubenets_whole_puzzle']} KiB = {m['ratio_whole_puzzle']} x",
          f"{m['baseline']['median']} KiB", f"<= {MEMORY_RATIO} x",
          m["ratio_whole_puzzle"] <= MEMORY_RATIO)


def judge_primitives(primitives, v):
    b = primitives["benchmarks"]
    fill = b["BM_PaintRegionWholePage"]["cpu_us"]
    memset = b["BM_MemsetPage"]["cpu_us"]
    v.add(DRAWING_GOAL, "whole-page flood fill",
          f"{fill} us = {fill / memset:.1f} x", f"memset {memset} us",
          f"<= {FILL_RATIO} x", fill <= FILL_RATIO * memset)
    # The goal's present: the page's indices to pixels and their upload,
    # the display holding them; in a window at scale 1 that is all a
    # present does. At larger scales the blocks are made on the processor
    # too (a texture design leaves that to the GPU).
    for scale in (1, 2, 3):
        p = b[f"BM_PresentChangedPage/{scale}"]
        base = b[f"BM_RendererPresentChangedPage/{scale}"]
        what = ("present a changed page (page size)" if scale == 1 else
                f"present a changed page, scaled x{scale}")
        v.add(DRAWING_GOAL, what,
              f"{p['real_us'] / 1000:.3f} ms (cpu {p['cpu_us'] / 1000:.3f})",
              f"renderer {base['real_us'] / 1000:.3f} ms",
              f"<= {PRESENT_MS} ms" if scale == 1 else "-",
              p["real_us"] <= PRESENT_MS * 1000 if scale == 1 else None)
    for scale in (1, 2, 3):
        p = b[f"BM_PresentEdgeChange/{scale}"]
        v.add(DRAWING_GOAL, f"present after a click (an edge), x{scale}",
              f"{p['real_us'] / 1000:.3f} ms", "-", "-", None)
    # The page filling a screen by sharp scaling: 1024 x 768 and
    # 1440 x 1080 of page in windows of the screens' sizes.
    for size in ("1366/768", "1920/1080"):
        p = b[f"BM_PresentChangedPageFill/{size}"]
        drawn = b[f"BM_DrawPageFill/{size}"]
        name = size.replace("/", "x")
        v.add(FILL_PRESENT_GOAL, f"present a changed page, fill {name}",
              f"{p['real_us'] / 1000:.3f} ms (cpu {p['cpu_us'] / 1000:.3f})",
              f"drawing alone {drawn['cpu_us'] / 1000:.3f} ms",
              f"<= {FILL_PRESENT_MS} ms", p["real_us"] <= FILL_PRESENT_MS * 1000)
        e = b[f"BM_PresentEdgeChangeFill/{size}"]
        v.add(FILL_PRESENT_GOAL, f"present after a click (an edge), fill {name}",
              f"{e['real_us'] / 1000:.3f} ms", "-", "-", None)
    # The same present against its floor, taken in the same run, up to 5K.
    for size in FILL_SCREENS:
        p = b[f"BM_PresentChangedPageFill/{size}"]
        floor = b[f"BM_PresentFloor/{size}"]
        ratio = p["real_us"] / floor["real_us"]
        v.add(FILL_FLOOR_GOAL,
              f"present a changed page, fill {size.replace('/', 'x')}",
              f"{p['real_us'] / 1000:.3f} ms = {ratio:.2f} x "
              f"(cpu {p['cpu_us'] / 1000:.3f})",
              f"floor {floor['real_us'] / 1000:.3f} ms "
              f"(cpu {floor['cpu_us'] / 1000:.3f})",
              f"<= {FILL_FLOOR_RATIO} x", ratio <= FILL_FLOOR_RATIO)
    for name, what in (("BM_DrawCube", "DrawCube"),
                       ("BM_DrawNet/7", "DrawNet (net 7)"),
                       ("BM_ShowRatingFullTarget", "full rating target")):
        slowest = max(b[k]["cpu_us"] for k in b
                      if k.startswith("BM_DrawNet/")) if "Net" in name else None
        figure = f"{b[name]['cpu_us']:.1f} us"
        if slowest is not None:
            figure += f" (slowest net {slowest:.1f})"
        v.add(DRAWING_GOAL, what, figure, "-", "-", None)
    filled = b["BM_OpeningFrameFilled"]["cpu_us"] / OPENING_FRAMES
    wires = b["BM_OpeningFrameWires"]["cpu_us"] / OPENING_FRAMES
    v.add(OPENING_GOAL, "a frame of the cube opening, filled (mean)",
          f"{filled:.1f} us", f"as wires {wires:.1f} us", "<= the wires'",
          filled <= wires)


RECORD_READ_MS = 1000
RECORD_GOAL = (f"A class record of a million events is read in under "
               f"{RECORD_READ_MS} ms.")


def judge_records(r, v):
    read = r["BM_ReadMillionEvents"]["real_ms"]
    base = r["BM_FindLineEnds"]["real_ms"]
    v.add(RECORD_GOAL, "read a million-event record",
          f"{read:.1f} ms = {read / base:.0f} x", f"line ends {base:.1f} ms",
          f"< {RECORD_READ_MS} ms", read < RECORD_READ_MS)


def judge_browser(results, v):
    b = results["browser"]
    w = results["window"]
    for row in b["throttled"]:
        rate = row["rate"]
        limit = (BROWSER_FULL_SPEED_PERCENT if rate == 1 else
                 BROWSER_THROTTLED_PERCENT)
        speed = "full speed" if rate == 1 else f"processor {rate}x slower"
        for name, base in (("flash", "flash_median_s"),
                           ("hold", "hold_median_s")):
            shown = statistics.median(row[f"{name}_s"])
            error = row[f"{name}_vs_window_percent"]
            v.add(BROWSER_GOAL, f"browser {name} on the canvas, {speed}",
                  f"{shown:.4f} s ({error:+} %)", f"window {w[base]:.4f} s",
                  f"within {limit} %", abs(error) <= limit)
        c = row["click_ms"]
        goal = rate == 10
        v.add(BROWSER_GOAL, f"browser click to canvas, {speed} (median, 99th)",
              f"{c['median']} ms, {c['p99']} ms",
              f"from the event {c['from_event_median']} ms",
              f"<= {BROWSER_CLICK_MS} ms" if goal else "-",
              c["median"] <= BROWSER_CLICK_MS if goal else None)
    h = b["hidden"]
    v.add(BROWSER_GOAL, "browser hold in a hidden tab: length",
          f"{h['hold_s']:.4f} s", "3.0 s", f"within {HIDDEN_HOLD_PERCENT} %",
          abs(h["hold_s"] / 3.0 - 1) <= HIDDEN_HOLD_PERCENT / 100)
    v.add(BROWSER_GOAL, "browser hold in a hidden tab: processor",
          f"{h['processor_percent']} %",
          f"{h['timers_and_messages']} timers and messages",
          f"<= {HIDDEN_CPU_PERCENT} %",
          h["processor_percent"] <= HIDDEN_CPU_PERCENT)


WEB_FIRST_FRAME_LIMITS = {400: 1.7, 1600: 1.5}  # times the floor's, by kbit/s
WEB_BYTES_LIMIT = 1.1  # times the compressed size of what the offline copy keeps
WEB_GOAL = ("A first visit to the hosted app shows its first frame within "
            f"{WEB_FIRST_FRAME_LIMITS[400]} times the floor page's at "
            "400 kbit/s and 400 ms, within "
            f"{WEB_FIRST_FRAME_LIMITS[1600]} times at 1.6 Mbit/s and 150 ms, "
            "and each file crosses the network once: at most "
            f"{WEB_BYTES_LIMIT} times the compressed size of what the offline "
            "copy keeps.")


def judge_web(w, v):
    for line in w["lines"]:
        app = statistics.median(line["app_first_frame_s"])
        floor = statistics.median(line["floor_first_frame_s"])
        limit = WEB_FIRST_FRAME_LIMITS[line["kbit_s"]]
        v.add(WEB_GOAL, f"web first frame, first visit, {line['kbit_s']} "
              f"kbit/s, {line['round_trip_ms']} ms",
              f"{app:.3f} s ({line['ratio']}x)", f"floor page {floor:.3f} s",
              f"<= {limit}x", line["ratio"] <= limit)
        if "bytes" in line:
            sent = max(line["bytes"])
            kept = w["kept_compressed_bytes"]
            v.add(WEB_GOAL, "web bytes crossing on a first visit",
                  f"{sent} ({sent / kept:.3f}x)",
                  f"offline copy compressed {kept}",
                  f"<= {WEB_BYTES_LIMIT}x", sent <= WEB_BYTES_LIMIT * kept)
    idle = w["idle"]
    v.add(WEB_GOAL, f"web idle visible tab, {idle['seconds']} s (core share)",
          f"{statistics.median(idle['app_core_share'])}",
          f"floor page {statistics.median(idle['floor_core_share'])}",
          "-", None)


def judge_browser_scaling(s, v):
    gl = {row["screen"]: row for row in s["webgl"]["screens"]}
    base = {row["screen"]: row for row in s["canvas_2d"]["screens"]}
    big, small = gl["3840x2160"], gl["800x600"]
    v.add(SCALING_GOAL, "browser whole-page change 3840x2160, 10x slower",
          f"{big['change_main_thread_ms']} ms",
          f"2D canvas {base['3840x2160']['change_main_thread_ms']} ms",
          f"<= {SCALING_CHANGE_MS} ms",
          big["change_main_thread_ms"] <= SCALING_CHANGE_MS)
    ratio = big["change_main_thread_ms"] / small["change_main_thread_ms"]
    v.add(SCALING_GOAL, "browser whole-page change 3840x2160 / 800x600",
          f"{ratio:.2f} ({small['change_main_thread_ms']} ms)",
          f"2D canvas {base['800x600']['change_main_thread_ms']} ms",
          f"<= {SCALING_CHANGE_RATIO}", ratio <= SCALING_CHANGE_RATIO)
    v.add(SCALING_GOAL, "browser whole-page change 3840x2160: GPU process",
          f"{big['change_gpu_process_ms']} ms", "software WebGL", "-", None)
    v.add(SCALING_GOAL, "browser first frame 3840x2160, 10x slower",
          f"{big['first_frame_s']} s",
          f"2D canvas {base['3840x2160']['first_frame_s']} s",
          f"<= {SCALING_FIRST_FRAME_S} s",
          big["first_frame_s"] <= SCALING_FIRST_FRAME_S)
    idle = s["webgl"]["idle"]
    v.add(SCALING_GOAL, "browser idle visible tab 3840x2160",
          f"{idle['ratio']}x ({idle['game_percent']} %)",
          f"one-frame page {idle['one_frame_page_percent']} %",
          f"<= {SCALING_IDLE_RATIO}x", idle["ratio"] <= SCALING_IDLE_RATIO)


def judge_quota(q, v):
    for name in ("flash", "hold"):
        shown = q[name]
        v.add(QUOTA_GOAL, f"{name} on screen, {q['quota']['percent']} % quota "
              f"shared with a busy process (median of "
              f"{len(shown['shown_s'])})",
              f"{shown['error_percent_median']:+} % "
              f"(worst {shown['error_percent_worst']:+} %)",
              f"{shown['expected_s']} s", f"within {QUOTA_ERROR_PERCENT} %",
              abs(shown["error_percent_median"]) <= QUOTA_ERROR_PERCENT)


def judge_headless(h, v):
    v.add(REPLAY_GOAL, f"replay solving {h['nets_solved']} nets: processor",
          f"{h['cpu_s']['median']} s",
          f"start-up {h['baseline_startup_cpu_s']} s", f"< {REPLAY_CPU_S} s",
          h["cpu_s"]["max"] < REPLAY_CPU_S and h["nets_solved"] == 11)


def judge_idle_fill(idle, v):
    for where in ("selection", "cut_loop"):
        c = idle[where]["cubenets"]
        b = idle[where]["baseline"]
        what = f"idle {where}, fill {FILL_WINDOW_NAME}"
        v.add(IDLE_GOAL, f"{what}: processor", f"{c['cpu_percent']} %",
              f"{b['cpu_percent']} %", f"<= {IDLE_CPU_PERCENT} %",
              c["cpu_percent"] <= IDLE_CPU_PERCENT)
        v.add(IDLE_GOAL, f"{what}: wake-ups", f"{c['wakeups_per_s']}/s",
              f"{b['wakeups_per_s']}/s", f"<= {IDLE_WAKEUPS_PER_S}/s",
              c["wakeups_per_s"] <= IDLE_WAKEUPS_PER_S)
        v.add(IDLE_GOAL, f"{what}: presents", f"{c['presents']}", "-", "0",
              c["presents"] == 0)


def judge_clicks_fill(clicks, v):
    c = clicks["cubenets"]
    v.add(CLICK_GOAL, f"click to screen, fill {FILL_WINDOW_NAME}, median "
          f"({c['clicks']} clicks)", f"{c['median_ms']} ms", "-",
          f"<= {CLICK_MEDIAN_MS} ms", c["median_ms"] <= CLICK_MEDIAN_MS)
    v.add(CLICK_GOAL, f"click to screen, fill {FILL_WINDOW_NAME}, 99th "
          "percentile", f"{c['p99_ms']} ms", "-", f"<= {CLICK_P99_MS} ms",
          c["p99_ms"] <= CLICK_P99_MS)


def judge_remote(r, v):
    v.add(REMOTE_GOAL, f"click to screen over a display "
          f"{r['delay_ms_each_way']} ms away, median",
          f"{r['remote']['median_ms']} ms ({r['round_trips_added']} round "
          "trips)", f"{r['direct']['median_ms']} ms direct",
          f"<= {REMOTE_ROUND_TRIPS} round trips added",
          r["round_trips_added"] <= REMOTE_ROUND_TRIPS)


# One judge per benchmark, by the name of its step below.
JUDGES = {
    "idle_fill": judge_idle_fill,
    "clicks_fill": judge_clicks_fill,
    "remote": judge_remote,
    "idle": judge_idle,
    "pauses": judge_pauses,
    "clicks": judge_clicks,
    "crisp": judge_crisp,
    "startup": judge_startup,
    "primitives": judge_primitives,
    "records": judge_records,
    "browser": judge_browser,
    "web": judge_web,
    "browser_scaling": judge_browser_scaling,
    "quota": judge_quota,
    "headless": judge_headless,
}


def judge(results):
    v = Verdicts()
    for name, judge_one in JUDGES.items():
        if name in results:
            judge_one(results[name], v)
    return v


# The fill figures: the page filling a window of the most common school
# screen's size, 1024 x 768 of page at a scale of 1.6.
FILL_WINDOW = (1366, 768)
FILL_WINDOW_NAME = "1366x768"

STEPS = {
    "idle": lambda build, quick: idle_cost.measure(build, 3 if quick else 10),
    "idle_fill": lambda build, quick: idle_cost.measure(
        build, 3 if quick else 10, fill=FILL_WINDOW),
    "pauses": lambda build, quick: pause_lengths.measure(build,
                                                         1 if quick else 3),
    "clicks": lambda build, quick: {
        "scale": 2,
        "baseline": click_latency.measure_bare(build, 2, 50 if quick else 200),
        "cubenets": click_latency.measure_cubenets(build, 2,
                                                   100 if quick else 1000)},
    "clicks_fill": lambda build, quick: {
        "window": list(FILL_WINDOW),
        "cubenets": click_latency.measure_cubenets(
            build, 2, 100 if quick else 1000, fill=FILL_WINDOW)},
    "remote": lambda build, quick: remote_display.measure_both(
        build, 30 if quick else 200, 5.0),
    "crisp": lambda build, quick: crisp.measure(build),
    "startup": lambda build, quick: startup_memory.measure(build,
                                                           3 if quick else 10),
    "primitives": lambda build, quick: primitives(build, 1 if quick else 5),
    "headless": lambda build, quick: headless.measure(build, 2 if quick else 5),
    "records": lambda build, quick: records(build, 1 if quick else 5),
    "browser": lambda build, quick: browser.measure(build, quick),
    "web": lambda build, quick: web_network.measure(build, quick),
    "browser_scaling": lambda build, quick: browser_scaling.measure(build,
                                                                   quick),
    "quota": lambda build, quick: pause_lengths.measure_under_quota(
        build, 3 if quick else 5),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true",
                        help="fewer repetitions; not the documented figures")
    parser.add_argument("--only", nargs="*", choices=sorted(STEPS))
    bl.add_figures_option(parser)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    bl.load_figures(bl.figures_path(args))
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
