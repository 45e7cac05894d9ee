#!/usr/bin/env python3
"""Click to screen over a slow display: the program talks to its X server
through a proxy that holds every byte for 5 ms each way, as a thin client
or a remote X session would; the clicks come straight from the server.

Usage: remote_display.py BUILD_DIR [--clicks N] [--delay-ms D]

The same clicks on the edge markers are timed once with the program on the
server directly and once through the proxy, from the moment the release is
sent to the present that shows the clicked edge. What the proxy adds is the
release's way to the program (one delay) and one round trip (two delays)
for each time the program waits on the server before it shows the click.
"""

import os
import socket
import sys
import threading
import time
from collections import deque

import benchlib as bl
import click_latency

SCREEN = (1024, 768)


class DelayingProxy:
    """A display of its own whose every byte reaches the real server `delay`
    seconds late, and every byte back as late again."""

    def __init__(self, real_display, delay):
        self.delay = delay
        number = int(real_display.lstrip(":").split(".")[0])
        self.target = f"/tmp/.X11-unix/X{number}"
        self.number = self._free_number()
        self.path = f"/tmp/.X11-unix/X{self.number}"
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        self.running = True
        threading.Thread(target=self._accept, daemon=True).start()

    @staticmethod
    def _free_number():
        for number in range(640, 700):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and \
                    not os.path.exists(f"/tmp/.X{number}-lock"):
                return number
        raise bl.BenchError("no free display number for the proxy")

    @property
    def display(self):
        return f":{self.number}"

    def _accept(self):
        while self.running:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.target)
            for source, sink in ((client, server), (server, client)):
                self._pipe(source, sink)

    def _pipe(self, source, sink):
        waiting = deque()
        ready = threading.Condition()

        def read():
            while True:
                try:
                    data = source.recv(65536)
                except OSError:
                    data = b""
                with ready:
                    waiting.append((time.monotonic() + self.delay, data))
                    ready.notify()
                if not data:
                    return

        def write():
            while True:
                with ready:
                    while not waiting:
                        ready.wait()
                    due, data = waiting.popleft()
                pause = due - time.monotonic()
                if pause > 0:
                    time.sleep(pause)
                if not data:
                    try:
                        sink.shutdown(socket.SHUT_WR)
                    except OSError:
                        pass
                    return
                try:
                    sink.sendall(data)
                except OSError:
                    return

        threading.Thread(target=read, daemon=True).start()
        threading.Thread(target=write, daemon=True).start()

    def close(self):
        self.running = False
        self.listener.close()
        os.unlink(self.path)


def measure(build, clicks, delay):
    """Median and 99th percentile of release-sent to present, in ms."""
    with bl.Xvfb(*SCREEN) as xvfb:
        proxy = DelayingProxy(xvfb.display, delay) if delay else None
        display = proxy.display if proxy else xvfb.display
        env = xvfb.env(CUBENETS_TRACE_TIMES="1")
        env["DISPLAY"] = display
        program = bl.Traced([os.path.join(build, "cubenets")], env)
        try:
            window = bl.find_window(xvfb, program.process, timeout=30)
            x, y, _, _ = bl.window_geometry(xvfb, window)
            program.wait_for("present", timeout=30)
            time.sleep(0.5)
            results = click_latency.drive(program, xvfb, clicks, (x, y), 1,
                                          True)
        finally:
            program.stop()
            if proxy:
                proxy.close()
    sent_to_present = [(p - s) / 1e6 for s, _, _, p in results]
    return {"clicks": len(results),
            "median_ms": round(bl.median(sent_to_present), 3),
            "p99_ms": round(bl.percentile(sent_to_present, 99), 3)}


def measure_both(build, clicks, delay_ms):
    direct = measure(build, clicks, 0)
    remote = measure(build, clicks, delay_ms / 1000)
    added = remote["median_ms"] - direct["median_ms"]
    round_trip = 2 * delay_ms
    return {"delay_ms_each_way": delay_ms, "direct": direct, "remote": remote,
            "added_median_ms": round(added, 3),
            # The release must travel to the program: half a round trip.
            "round_trips_added": round((added - delay_ms) / round_trip, 2)}


def main():
    def options(parser):
        parser.add_argument("--clicks", type=int, default=100)
        parser.add_argument("--delay-ms", type=float, default=5.0)
    args = bl.parse_arguments(options)
    return bl.report(measure_both(args.build, args.clicks, args.delay_ms),
                     args.json)


if __name__ == "__main__":
    sys.exit(main())
