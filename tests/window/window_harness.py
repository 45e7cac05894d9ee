"""The pieces every window test uses: an Xvfb of its own, the program running
on it, screenshots read back as page colour indices, clicks.
"""

import os
import re
import select
import subprocess
import tempfile
import time
import weakref

PAGE_W, PAGE_H = 640, 480
# Screen sizes at which the window opens at scale 1 and at scale 2 (the
# program leaves room for a window frame, so 1280 x 1024 would be scale 1).
SCREENS = {1: (1024, 768), 2: (1400, 1050)}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def own_words(stderr, limit=600):
    """A helper program's own error output, for a failure message."""
    if isinstance(stderr, bytes):
        stderr = stderr.decode("utf-8", "replace")
    stderr = stderr.strip()
    if not stderr:
        return "it wrote nothing on stderr"
    return "its stderr: " + stderr[-limit:]


def run_helper(args, env=None, input=None, timeout=30):
    """Runs a helper program to its end; its standard output, or a failure
    with its status and its own error output."""
    try:
        done = subprocess.run(args, env=env, input=input, capture_output=True,
                              timeout=timeout)
    except FileNotFoundError:
        raise Failure(f"{args[0]} is not installed")
    except subprocess.TimeoutExpired as expired:
        raise Failure(f"{' '.join(map(str, args))} still running after "
                      f"{timeout} s; {own_words(expired.stderr or b'')}")
    check(done.returncode == 0,
          f"{' '.join(map(str, args))} failed with status {done.returncode}; "
          f"{own_words(done.stderr)}")
    return done.stdout


def start_helper(args, env):
    """Starts a helper program that runs beside the test (an X server, a
    window manager); its stderr goes to a file that own_words can quote."""
    log = tempfile.TemporaryFile()
    try:
        process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL,
                                   stderr=log)
    except FileNotFoundError:
        log.close()
        raise Failure(f"{args[0]} is not installed")
    return process, log


def logged(log):
    """Everything written to a log file of start_helper so far."""
    log.seek(0)
    return log.read()


class StopOnExit:
    """A with block over it ends with its stop()."""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Xvfb(StopOnExit):
    """An Xvfb server on a display number it picks itself, stopped at the
    end of a with block."""

    def __init__(self, width, height, depth=24):
        read_end, write_end = os.pipe()
        self.log = tempfile.TemporaryFile()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{width}x{height}x{depth}", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=self.log)
        except FileNotFoundError:
            raise Failure("Xvfb is not installed (the Debian package xvfb)")
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            said = own_words(logged(self.log))
            self.stop()
            raise Failure(f"Xvfb did not report its display; {said}")
        self.display = ":" + number.decode().strip()
        self.width, self.height = width, height

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def run(self, *args):
        return run_helper(args, env=self.env())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def _remove_file(path):
    if os.path.exists(path):
        os.unlink(path)


class Program(StopOnExit):
    """cubenets running on an Xvfb, its stderr collected in a file.
    `command` runs the program some other way (under Wine, say); the
    window is still looked for by its class. It is stopped at the end of a
    with block, if not before."""

    def __init__(self, exe, xvfb, command=None, window_timeout=15, *, args=(),
                 **env):
        self.xvfb = xvfb
        # The program appends; reading uses a file position of its own, so
        # a read while the program writes cannot move where it writes.
        handle, self.stderr_path = tempfile.mkstemp(prefix="cubenets-stderr-")
        os.close(handle)
        weakref.finalize(self, _remove_file, self.stderr_path)
        with open(self.stderr_path, "ab") as stderr:
            self.process = subprocess.Popen(command or [exe, *args],
                                            env=xvfb.env(**env),
                                            stdout=subprocess.DEVNULL,
                                            stderr=stderr)
        # Readable once the process has ended: its end is seen at once,
        # without polling.
        self.pidfd = os.pidfd_open(self.process.pid)
        try:
            self.window = self.find_window(window_timeout)
        except BaseException:
            # A window that never came leaves no program behind.
            self.stop()
            raise

    def find_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            check(self.process.poll() is None,
                  f"program ended early with status {self.process.returncode}:"
                  f" {self.errors()!r}")
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--class", "cubenets"],
                env=self.xvfb.env(), capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.1)
        raise Failure("no cubenets window appeared")

    def geometry(self):
        out = self.xvfb.run("xdotool", "getwindowgeometry", "--shell",
                            self.window).decode()
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def errors(self):
        with open(self.stderr_path, "rb") as stderr:
            return stderr.read().decode("utf-8", "replace")

    def wait(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def wait_for_end(self, since, timeout):
        """(status, seconds from `since` to the process's end), or (None,
        None) when it is still running after the timeout."""
        ready, _, _ = select.select([self.pidfd], [], [], timeout)
        if not ready:
            return None, None
        ended = time.monotonic()
        return self.process.wait(), ended - since

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.pidfd is not None:
            os.close(self.pidfd)
            self.pidfd = None


def screenshot(xvfb, png_path=None):
    raw = xvfb.run("import", "-window", "root", "-depth", "8", "rgb:-")
    check(len(raw) == xvfb.width * xvfb.height * 3,
          f"screenshot has {len(raw)} bytes")
    if png_path:
        xvfb.run("import", "-window", "root", png_path)
    return raw


def read_page(raw, screen_width, origin, scale, palette):
    """The page's colour indices from a screenshot, checking that every page
    pixel is an exact scale x scale block of one palette colour."""
    index_of = {rgb: i for i, rgb in reversed(list(enumerate(palette)))}
    ox, oy = origin
    stride = screen_width * 3
    page = []
    for py in range(PAGE_H):
        top = (oy + py * scale) * stride
        row = raw[top + ox * 3: top + (ox + PAGE_W * scale) * 3]
        for k in range(1, scale):
            start = top + k * stride
            check(raw[start + ox * 3: start + (ox + PAGE_W * scale) * 3] == row,
                  f"page row {py}: screen rows of one block differ")
        indices = bytearray(PAGE_W)
        for px in range(PAGE_W):
            block = row[px * scale * 3: (px + 1) * scale * 3]
            rgb = block[:3]
            check(block == rgb * scale,
                  f"page pixel ({px}, {py}) is not one colour across its block")
            check(rgb in index_of,
                  f"page pixel ({px}, {py}) has colour {tuple(rgb)}, "
                  "not in the palette")
            indices[px] = index_of[rgb]
        page.append(indices)
    return page


def click(xvfb, x, y):
    """A click as short as XTEST makes it: press and release at once."""
    xvfb.run("xdotool", "mousemove", str(x), str(y), "click", "1")


def read_clicks(program, word="click"):
    """The clicks the program has read so far, from its click trace (or,
    with word="tap", its taps)."""
    # A Windows program writes its lines with CRLF.
    clicks = re.findall(rf"^{word} (-?\d+) (-?\d+)\r?$", program.errors(),
                        re.M)
    return [(int(a), int(b)) for a, b in clicks]


def wait_for_clicks(program, count, timeout=10, word="click"):
    """The positions of the program's first `count` traced clicks (or, with
    word="tap", taps)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        clicks = read_clicks(program, word)
        if len(clicks) >= count:
            return clicks
        time.sleep(0.02)
    raise Failure(f"expected {count} {word}s, saw: {program.errors()!r}")
