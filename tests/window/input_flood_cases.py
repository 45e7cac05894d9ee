"""The window under floods and odd starts: a burst of clicks, a release
outside the window, and standard streams closed at start.
"""

import ctypes
import ctypes.util
import os
import subprocess
import time

from window_harness import (SCREENS, Failure, Program, Xvfb, check,
                            wait_for_clicks)

BURST_CLICKS = 60_000
BUTTON_LEFT = 1


class FakeInput:
    """XTEST input on a connection of its own: much faster than one xdotool
    process a click, so a burst arrives as fast as the server takes it."""

    def __init__(self, display_name):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        path = ctypes.util.find_library("Xtst")
        check(path is not None, "libXtst is missing (package libxtst6)")
        xtst = ctypes.CDLL(path)
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeButtonEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
            ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.display = x11.XOpenDisplay(display_name.encode())
        check(bool(self.display), f"cannot open {display_name}")

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, BUTTON_LEFT, int(down), 0)

    def click(self, x, y):
        self.move(x, y)
        self.button(True)
        self.button(False)

    def sync(self):
        self.x11.XSync(self.display, 0)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self.x11.XCloseDisplay(self.display)


def anonymous_kib(pid):
    """The process's own resident memory: its heap and stacks, not the pages
    of its program and libraries, which the kernel drops and reads again as
    the machine's other work needs memory."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    raise Failure("no RssAnon in /proc/PID/status")


# Floods after the first whose memory is judged. A buffer grown to the
# deepest backlog of events a flood left (which depends on how busy the
# machine was) is grown once and then reused: it may grow in one flood, not
# in each. Memory that grows with every event grows in every flood.
MEMORY_FLOODS = 3
# The smallest allocation glibc makes is 32 bytes: one never freed per
# click grows memory by 1875 KiB a flood of BURST_CLICKS.
GROWTH_LIMIT_KIB = 1024


def burst(fake, clicks):
    for _ in range(clicks):
        fake.button(True)
        fake.button(False)
    fake.sync()


def probe_taken(program, fake, at, origin, count, timeout=5):
    """Clicks at `at` (a page position) and waits until the program has read
    it, its `count`-th click there: every event before it was handled.
    Returns the seconds it took, or None."""
    fake.click(origin[0] + at[0], origin[1] + at[1])
    fake.sync()
    clicked = time.monotonic()
    line = f"click {at[0]} {at[1]}"
    while time.monotonic() < clicked + timeout:
        if program.errors().splitlines().count(line) >= count:
            return time.monotonic() - clicked
        time.sleep(0.002)
    return None


def case_flood(args, palette):
    """A burst of clicks: the program survives it, a click after it is taken
    at once, and the floods after it leave its memory as it was."""
    with (Xvfb(*SCREENS[1]) as xvfb,
          Program(args.exe, xvfb, CUBENETS_TRACE_CLICKS="1") as program):
        from window_test import wait_for_page  # the page is up: idle now
        wait_for_page(xvfb, program, palette, 1, None)
        x, y, _, _ = program.geometry()
        pid = program.process.pid
        with FakeInput(xvfb.display) as fake:
            # A page position no hit box covers, then one more to tell
            # apart.
            burst_at, probe_at = (13, 300), (150, 470)
            fake.move(x + burst_at[0], y + burst_at[1])
            # The code and buffers that clicks need are in memory first.
            burst(fake, 500)
            started = time.monotonic()
            burst(fake, BURST_CLICKS)
            burst_took = time.monotonic() - started
            time.sleep(0.05)
            seen_before = len(wait_for_clicks(program, 1))
            taken = probe_taken(program, fake, probe_at, (x, y), 1)
            check(program.process.poll() is None,
                  "the program ended in the flood")
            print(f"burst of {BURST_CLICKS} clicks sent in "
                  f"{burst_took:.2f} s; {seen_before} clicks seen before "
                  "the probe")
            check(taken is not None,
                  "the click made 50 ms after the burst was never taken")
            print("the click after the burst was taken after "
                  f"{taken * 1000:.0f} ms")
            if os.environ.get("CUBENETS_SANITIZED_BUILD"):
                # AddressSanitizer keeps freed memory in quarantine and slows
                # every call: the flood is still survived, but its time and
                # memory are not the program's own here.
                print("time and memory not judged in the sanitizer build")
                return
            check(taken <= 0.100,
                  f"the click after the burst took {taken * 1000:.0f} ms "
                  "(at most 100 ms)")
            levels = [anonymous_kib(pid)]
            for flood in range(1, MEMORY_FLOODS + 1):
                fake.move(x + burst_at[0], y + burst_at[1])
                burst(fake, BURST_CLICKS)
                check(probe_taken(program, fake, probe_at, (x, y),
                                  1 + flood, timeout=30) is not None,
                      f"flood {1 + flood}: the click after it was never "
                      "taken")
                levels.append(anonymous_kib(pid))
            growths = [b - a for a, b in zip(levels, levels[1:])]
            print(f"the program's own resident memory after floods 1 to "
                  f"{1 + MEMORY_FLOODS}: {levels} KiB (growths {growths})")
            check(min(growths) <= GROWTH_LIMIT_KIB,
                  f"the program's own memory grew in each of floods 2 to "
                  f"{1 + MEMORY_FLOODS} of {BURST_CLICKS} clicks, by "
                  f"{growths} KiB (at most {GROWTH_LIMIT_KIB} in one)")


def case_release_outside(args, palette):
    """A press in a net cell and a release outside the window: X's implicit
    grab delivers the release, the click ends there and picks nothing."""
    with (Xvfb(*SCREENS[1]) as xvfb,
          Program(args.exe, xvfb, CUBENETS_TRACE_CLICKS="1") as program):
        from window_test import wait_for_page
        wait_for_page(xvfb, program, palette, 1, None)
        x, y, w, h = program.geometry()
        check(x + w + 20 < xvfb.width or y + h + 20 < xvfb.height,
              "no room outside the window")
        with FakeInput(xvfb.display) as fake:
            fake.move(x + 270, y + 100)  # net 1's cell
            fake.button(True)
            fake.sync()
            time.sleep(0.2)
            outside = (x + w + 10, y + 100) if x + w + 20 < xvfb.width \
                else (x + 270, y + h + 10)
            fake.move(*outside)
            fake.sync()
            time.sleep(0.1)
            fake.button(False)
            fake.sync()
            seen = wait_for_clicks(program, 1)
            expected = (outside[0] - x, outside[1] - y)
            check(seen[-1] == expected,
                  f"the release outside read back as {seen[-1]}, expected "
                  f"{expected}")
            # Nothing was picked: the quit button still ends the program.
            fake.click(x + 520, y + 37)
            fake.sync()
            status = program.wait(10)
            check(status == 0, f"the quit button gave status {status}: a "
                  "net was picked by the release outside, or the button "
                  "stuck")


def case_closed_streams(args, palette):
    """Started with standard input, output and error closed, the program
    puts /dev/null on them before it connects to X, keeps working and ends
    on the quit button."""
    with Xvfb(*SCREENS[1]) as xvfb:
        process = subprocess.Popen(
            ["sh", "-c", 'exec "$0" <&- >&- 2>&-', args.exe], env=xvfb.env())
        try:
            deadline = time.monotonic() + 15
            window = None
            while window is None and time.monotonic() < deadline:
                check(process.poll() is None,
                      f"the program ended with status {process.returncode}")
                found = subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--class",
                     "cubenets"], env=xvfb.env(), capture_output=True,
                    text=True)
                window = (found.stdout.split() or [None])[0]
                time.sleep(0.1)
            check(window is not None, "no cubenets window appeared")
            for fd in (0, 1, 2):
                target = os.readlink(f"/proc/{process.pid}/fd/{fd}")
                check(target == "/dev/null",
                      f"descriptor {fd} is {target}, not /dev/null")
            geometry = xvfb.run("xdotool", "getwindowgeometry", "--shell",
                                window).decode()
            values = dict(line.split("=", 1) for line in geometry.split())
            x, y = int(values["X"]), int(values["Y"])
            time.sleep(0.5)
            xvfb.run("xdotool", "mousemove", str(x + 520), str(y + 37),
                     "click", "1")
            status = process.wait(timeout=10)
            check(status == 0, f"status {status} after the quit button")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def settled_geometry(program, wanted, seconds=6):
    """The window's geometry once it has not changed for half a second,
    early when it is `wanted` and stable; the last one seen otherwise."""
    deadline = time.monotonic() + seconds
    last, since = None, time.monotonic()
    while time.monotonic() < deadline:
        now = program.geometry()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since > 0.5 and now[2:] == wanted:
            return now
        time.sleep(0.05)
    return last


def case_f11_burst(args, palette):
    """Bursts of F11 end in the state their count asks for: fullscreen after
    an odd number of presses, the window as it was after an even one."""
    from window_test import wait_for_page, window_manager
    with (Xvfb(*SCREENS[2]) as xvfb, window_manager(xvfb),
          Program(args.exe, xvfb) as program):
        wait_for_page(xvfb, program, palette, 2, None)
        x, y, w, h = program.geometry()
        xvfb.run("xdotool", "mousemove", str(x + 10), str(y + 10))
        full = (xvfb.width, xvfb.height)
        fullscreen = False
        # As fast as XTEST makes them, then at a quick hand's pace.
        for presses, delay in ((7, 0), (4, 0), (9, 0), (1, 0), (12, 0),
                               (5, 30), (6, 30)):
            xvfb.run("xdotool", "key", "--delay", str(delay),
                     *(["F11"] * presses))
            fullscreen ^= presses % 2 == 1
            wanted = full if fullscreen else (w, h)
            got = settled_geometry(program, wanted)
            check(got[2:] == wanted,
                  f"after a burst of {presses} F11 presses the window is "
                  f"{got[2]}x{got[3]}, expected {wanted[0]}x{wanted[1]}")
        # A key held down repeats, and that is still one press.
        xvfb.run("xdotool", "keydown", "F11", "sleep", "1.5", "keyup", "F11")
        fullscreen = not fullscreen
        wanted = full if fullscreen else (w, h)
        got = settled_geometry(program, wanted)
        check(got[2:] == wanted,
              f"after F11 held for 1.5 s the window is {got[2]}x{got[3]}, "
              f"expected {wanted[0]}x{wanted[1]}")
        program.stop()


def ended_with_one_line(process, what):
    try:
        _, err = process.communicate(timeout=15)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise Failure(f"{what}: the program did not end")
    lines = err.decode("utf-8", "replace").splitlines()
    check(process.returncode == 1, f"{what}: status {process.returncode}")
    check(len(lines) == 1 and lines[0].startswith("cubenets: "),
          f"{what}: standard error {lines!r}, expected one line")
    print(f"{what}: {lines[0]}")


def case_odd_screens(args, palette):
    """Screens and windows the framebuffer cannot serve: a 30-bit screen
    works through SDL's renderer; an 8-bit screen and a window too large
    for any framebuffer end with one line and status 1."""
    # The 30-bit screen goes through the system's GL driver, whose own
    # allocations LeakSanitizer would report as the program's.
    with (Xvfb(1024, 768, depth=30) as xvfb,
          Program(args.exe, xvfb, ASAN_OPTIONS="detect_leaks=0") as program):
        # SDL makes the window again for its renderer: the one to click is
        # the window there once start-up is over.
        time.sleep(1)
        program.window = program.find_window(15)
        x, y, _, _ = program.geometry()
        check(program.process.poll() is None,
              f"30-bit screen: ended with {program.process.returncode}: "
              f"{program.errors()!r}")
        xvfb.run("xdotool", "mousemove", str(x + 520), str(y + 37),
                 "click", "1")
        status = program.wait(10)
        check(status == 0, f"30-bit screen: status {status} after the quit "
              f"button: {program.errors()!r}")

    with Xvfb(1024, 768, depth=8) as xvfb:
        process = subprocess.Popen([args.exe], env=xvfb.env(),
                                   stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        ended_with_one_line(process, "8-bit screen")

    with Xvfb(*SCREENS[1]) as xvfb:
        process = subprocess.Popen([args.exe], env=xvfb.env(),
                                   stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        deadline = time.monotonic() + 15
        window = None
        while window is None and time.monotonic() < deadline:
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--class", "cubenets"],
                env=xvfb.env(), capture_output=True, text=True)
            window = (found.stdout.split() or [None])[0]
            time.sleep(0.1)
        check(window is not None, "no cubenets window appeared")
        time.sleep(0.5)
        xvfb.run("xdotool", "windowsize", window, "30000", "30000")
        ended_with_one_line(process, "a window of 30000 x 30000")
