"""Shared pieces of the benchmark harness: X servers, XTEST input, /proc
readings, small statistics and the program's tables. Nothing here measures
anything by itself."""

import argparse
import ctypes
import ctypes.util
import os
import re
import json
import shutil
import statistics
import subprocess
import tempfile
import sys
import time

# The X server harness and the tables' reader are the window tests' own.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "window"))
import game_figures as fig  # noqa: E402
import window_harness  # noqa: E402


class BenchError(Exception):
    pass


def need(condition, message):
    if not condition:
        raise BenchError(message)


def clean_env(display, **extra):
    """The environment for a program on `display`: no Wayland, no driver
    override, so every program under test takes the same path."""
    env = dict(os.environ)
    for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
                 "SDL_FRAMEBUFFER_ACCELERATION", "CUBENETS_TRACE_CLICKS",
                 "CUBENETS_TRACE_TIMES"):
        env.pop(name, None)
    env["DISPLAY"] = display
    env.update(extra)
    return env


class Xvfb(window_harness.Xvfb):
    """The tests' Xvfb server, with a window manager and screenshots."""

    def __init__(self, width, height):
        need(shutil.which("Xvfb"), "Xvfb is not installed")
        try:
            super().__init__(width, height)
        except window_harness.Failure as failure:
            raise BenchError(str(failure)) from None
        self.manager = None

    def env(self, **extra):
        return clean_env(self.display, **extra)

    def start_window_manager(self):
        """Fullscreen needs a window manager; evilwm is small."""
        need(shutil.which("evilwm"), "evilwm is not installed")
        self.manager = subprocess.Popen(["evilwm"], env=self.env(),
                                        stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        need(self.manager.poll() is None, "evilwm did not start")

    def screenshot(self):
        raw = self.run("import", "-window", "root", "-depth", "8", "rgb:-")
        need(len(raw) == self.width * self.height * 3,
             f"screenshot has {len(raw)} bytes")
        return raw

    def stop(self):
        if self.manager is not None and self.manager.poll() is None:
            self.manager.terminate()
            try:
                self.manager.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.manager.kill()
                self.manager.wait()
        super().stop()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class XInput:
    """Pointer and button through XTEST in this process: no helper program
    is started per click, so the moment a click is sent is known."""

    def __init__(self, display_name):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        xtst_path = ctypes.util.find_library("Xtst")
        need(xtst_path, "libXtst is not installed")
        xtst = ctypes.CDLL(xtst_path)
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeMotionEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
            ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.display = x11.XOpenDisplay(display_name.encode())
        need(self.display, f"cannot open {display_name}")

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)

    def button(self, down):
        """Sends a press or release and waits until the server has it;
        returns CLOCK_MONOTONIC in ns from just before it was sent (by the
        time this process runs again, the program may have answered)."""
        sent = time.monotonic_ns()
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)
        return sent

    def click(self, x, y):
        self.move(x, y)
        self.button(True)
        return self.button(False)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Traced:
    """A program whose stderr goes to a file, read as it grows: the trace
    lines "WHAT NS VERSION" are collected as they come."""

    TRACE = re.compile(rb"^([a-z-]+) (\d+) (\d+)$")

    def __init__(self, argv, env):
        self.log = tempfile.NamedTemporaryFile(prefix="bench-", suffix=".log",
                                               delete=False)
        self.reader = open(self.log.name, "rb")
        self.pending = b""
        self.events = []  # (what, ns, version), in the order written
        self.other = []   # any other stderr line
        self.started_ns = time.monotonic_ns()
        self.process = subprocess.Popen(argv, env=env,
                                        stdout=subprocess.DEVNULL,
                                        stderr=self.log)
        self.pid = self.process.pid
        self.rusage = None

    def poll(self):
        self.pending += self.reader.read()
        *complete, self.pending = self.pending.split(b"\n")
        for line in complete:
            match = self.TRACE.match(line)
            if match:
                self.events.append((match[1].decode(), int(match[2]),
                                    int(match[3])))
            else:
                self.other.append(line.decode("utf-8", "replace"))
        return self.events

    def of_kind(self, kind):
        return [(ns, v) for what, ns, v in self.poll() if what == kind]

    def wait_until(self, condition, timeout=15.0, what="the trace"):
        deadline = time.monotonic() + timeout
        while True:
            self.poll()
            result = condition(self.events)
            if result:
                return result
            need(self.process.poll() is None,
                 f"program ended early ({self.process.returncode}): "
                 f"{self.other[-3:]!r}")
            need(time.monotonic() < deadline, f"timed out waiting for {what}")
            time.sleep(0.001)

    def wait_for(self, kind, count=1, timeout=15.0):
        return self.wait_until(
            lambda events: len([e for e in events if e[0] == kind]) >= count,
            timeout, f"{count} {kind!r} lines")

    def _reap(self):
        _, status, self.rusage = os.wait4(self.pid, 0)
        self.process.returncode = os.waitstatus_to_exitcode(status)
        self.reader.close()
        os.unlink(self.log.name)

    def stop(self):
        """SIGTERM; the rusage of the process (peak RSS, processor time)."""
        if self.rusage is None:
            if self.process.poll() is None:
                self.process.terminate()
            self._reap()
        return self.rusage

    def finish(self):
        """Waits for the process to end by itself; its rusage."""
        if self.rusage is None:
            self._reap()
        return self.rusage


def find_window(xvfb, process, timeout=15.0):
    """The visible window of a process (by _NET_WM_PID)."""
    deadline = time.monotonic() + timeout
    while True:
        need(process.poll() is None, "the program ended early")
        found = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
            env=xvfb.env(), capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        need(time.monotonic() < deadline, "no window appeared")
        time.sleep(0.05)


def window_geometry(xvfb, window):
    out = xvfb.run("xdotool", "getwindowgeometry", "--shell", window).decode()
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))



def resize_window(xvfb, window, size):
    """Resizes the window (no window manager needed) and waits until it has
    the size; returns its geometry."""
    xvfb.run("xdotool", "windowsize", "--sync", window, str(size[0]),
             str(size[1]))
    deadline = time.monotonic() + 5
    while window_geometry(xvfb, window)[2:] != tuple(size):
        need(time.monotonic() < deadline,
             f"the window stayed {window_geometry(xvfb, window)}")
        time.sleep(0.05)
    time.sleep(0.3)
    return window_geometry(xvfb, window)


def fill_point(x, y, w, h):
    """The screen point showing a page point's centre when the page fills
    a window at (x, y) of w x h: the largest 4:3 rectangle, centred."""
    if w * 480 <= h * 640:
        pw, ph = w, w * 480 // 640
    else:
        pw, ph = h * 640 // 480, h
    ox, oy = x + (w - pw) // 2, y + (h - ph) // 2
    return lambda p: (ox + int((p[0] + 0.5) * pw / 640),
                      oy + int((p[1] + 0.5) * ph / 480))


def traced_cubenets(build, xvfb, group=None):
    """cubenets in xvfb, writing its trace of clicks and presents; in the
    control group `group` (a CpuQuota) when given."""
    argv = [os.path.join(build, "cubenets")]
    if group is not None:
        argv = group.wrap(argv)
    return Traced(argv, xvfb.env(CUBENETS_TRACE_TIMES="1"))


class CpuQuota:
    """A control group whose processes together get `percent` of one
    processor, with a busy process of its own that takes whatever the others
    leave. Made with systemd-run where systemd runs the machine, else as a
    folder of the cgroup v2 hierarchy (cpu.max) or of the v1 cpu controller
    (cpu.cfs_quota_us); the kind made is in `kind`."""

    PERIOD_US = 100_000  # the kernel's and systemd's default period

    def __init__(self, percent):
        self.percent = percent
        self.folder = None
        self.unit = None
        self.kind = None
        self.busy = None
        name = f"cubenets-bench-{os.getpid()}"
        quota_us = self.PERIOD_US * percent // 100
        if shutil.which("systemd-run") and os.path.isdir("/run/systemd/system"):
            self.unit = name
            self.kind = f"systemd-run --scope -p CPUQuota={percent}%"
            self.busy = subprocess.Popen(
                ["systemd-run", "--quiet", "--scope", "--unit", name,
                 "-p", f"CPUQuota={percent}%", "sh", "-c", "while :; do :; done"])
            time.sleep(0.5)
            need(self.busy.poll() is None, "systemd-run could not make the scope")
            return
        for root, files, kind in (
                ("/sys/fs/cgroup", ("cpu.max",), "cgroup v2 cpu.max"),
                ("/sys/fs/cgroup/unified", ("cpu.max",), "cgroup v2 cpu.max"),
                ("/sys/fs/cgroup/cpu", ("cpu.cfs_quota_us",),
                 "cgroup v1 cpu.cfs_quota_us")):
            controllers = os.path.join(root, "cgroup.controllers")
            if files == ("cpu.max",) and not (
                    os.path.exists(controllers) and
                    "cpu" in open(controllers).read().split()):
                continue
            if not os.path.exists(os.path.join(root, "cgroup.procs")):
                continue
            folder = os.path.join(root, name)
            try:
                os.mkdir(folder)
            except OSError:
                continue
            self.folder = folder
            try:
                if kind.startswith("cgroup v2"):
                    with open(os.path.join(root, "cgroup.subtree_control"),
                              "w") as f:
                        f.write("+cpu")
                    with open(os.path.join(folder, "cpu.max"), "w") as f:
                        f.write(f"{quota_us} {self.PERIOD_US}")
                else:
                    with open(os.path.join(folder, "cpu.cfs_period_us"),
                              "w") as f:
                        f.write(str(self.PERIOD_US))
                    with open(os.path.join(folder, "cpu.cfs_quota_us"),
                              "w") as f:
                        f.write(str(quota_us))
            except OSError:
                self.stop()
                continue
            self.kind = kind
            break
        need(self.kind, "cannot make a control group with a processor quota "
             "(no systemd, and no writable cgroup cpu controller)")
        self.busy = subprocess.Popen(self.wrap(["sh", "-c", "while :; do :; done"]))
        time.sleep(0.3)

    def wrap(self, argv):
        """The command line that runs argv inside the group."""
        if self.unit is not None:
            return ["systemd-run", "--quiet", "--scope", "--slice-inherit",
                    "-p", f"CPUQuota={self.percent}%", *argv]
        procs = os.path.join(self.folder, "cgroup.procs")
        return ["sh", "-c", f'echo $$ > {procs} && exec "$@"', "sh", *argv]

    def stop(self):
        if self.busy is not None and self.busy.poll() is None:
            self.busy.kill()
            self.busy.wait()
        self.busy = None
        if self.folder is not None:
            for _ in range(50):
                try:
                    os.rmdir(self.folder)
                    break
                except OSError:
                    time.sleep(0.1)  # its processes are still ending
            self.folder = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class PageClicker:
    """Clicks page points in a program's window, once its first frame is up."""

    def __init__(self, xvfb, program, scale):
        window = find_window(xvfb, program.process)
        self.x, self.y, _, _ = window_geometry(xvfb, window)
        self.scale = scale
        program.wait_for("present")
        time.sleep(0.5)
        self.inputs = XInput(xvfb.display)

    def click(self, point):
        return self.inputs.click(self.x + point[0] * self.scale + 1,
                                 self.y + point[1] * self.scale + 1)

    def close(self):
        self.inputs.close()

def cpu_seconds(pid):
    """Processor time of every thread, in seconds, to the nanosecond (from
    the scheduler's own accounting, /proc/PID/task/TID/schedstat)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            total += int(open(f"/proc/{pid}/task/{task}/schedstat")
                         .read().split()[0])
        except FileNotFoundError:
            pass  # a thread that just ended
    return total / 1e9


def voluntary_switches(pid):
    """Voluntary context switches of every thread together."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            for line in open(f"/proc/{pid}/task/{task}/status"):
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that just ended
    return total


def peak_resident_kib(pid):
    """VmHWM: the peak resident set of the program itself. (ru_maxrss from
    wait4 is no use here: it also counts what the forking parent had
    resident.)"""
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise BenchError("no VmHWM in /proc/PID/status")


def thread_count(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def percentile(values, p):
    ordered = sorted(values)
    need(ordered, "no values")
    rank = max(0, min(len(ordered) - 1,
                      int(round(p / 100 * len(ordered) + 0.5)) - 1))
    return ordered[rank]


def median(values):
    return statistics.median(values)


class Spinners:
    """One busy process per processor, for measurements under load."""

    def __init__(self, count=None):
        self.count = count or len(os.sched_getaffinity(0))
        self.processes = [subprocess.Popen(
            ["sh", "-c", "while :; do :; done"]) for _ in range(self.count)]
        time.sleep(0.3)

    def stop(self):
        for p in self.processes:
            p.kill()
        for p in self.processes:
            p.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def machine():
    """nproc, the processor model and the memory, for the report."""
    model = "unknown"
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    memory_kb = 0
    for line in open("/proc/meminfo"):
        if line.startswith("MemTotal:"):
            memory_kb = int(line.split()[1])
    return {"nproc": len(os.sched_getaffinity(0)), "cpu": model,
            "memory_gib": round(memory_kb / 1024 / 1024, 1),
            "load": os.getloadavg()}


# The figures.json load_figures read, for the benchmarks that hand it on.
FIGURES_FILE = None


def load_figures(path):
    """Reads the build's export of the program's tables (figures.json, made
    by tools/export_figures): positions come from there, never from copies."""
    global FIGURES_FILE
    try:
        fig.load(path)
    except window_harness.Failure as failure:
        raise BenchError(str(failure)) from None
    FIGURES_FILE = os.path.abspath(path)


def pick_net_1():
    """Where a click picks net 1 on the selection screen."""
    return fig.net_cell_centre(1)


def net_1_cuts():
    """The markers to click for net 1's first accepted answer."""
    return [fig.MARKERS[edge] for edge in fig.cut_edges(fig.ANSWERS[1][0])]


def add_figures_option(parser):
    parser.add_argument("--figures",
                        help="the exported tables (default BUILD/figures.json)")


def figures_path(args):
    return args.figures or os.path.join(args.build, "figures.json")


def parse_arguments(add_options=None):
    """The command line every benchmark takes: BUILD [options] [--figures
    FILE] [--json FILE]. Loads the tables."""
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    add_figures_option(parser)
    parser.add_argument("--json", help="write the figures here")
    if add_options:
        add_options(parser)
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    load_figures(figures_path(args))
    return args


def quick_main(measure):
    """The main of a benchmark whose only own option is --quick: measures
    BUILD and reports the figures."""
    args = parse_arguments(
        lambda p: p.add_argument("--quick", action="store_true"))
    return report(measure(args.build, args.quick), args.json)


def report(figures, json_path):
    """Prints the figures and writes them to json_path when given."""
    print(json.dumps(figures, indent=2))
    if json_path:
        with open(json_path, "w") as f:
            json.dump(figures, f, indent=2)
    return 0
