#!/usr/bin/env python3
"""What cubenets costs while it waits for a click: processor share and
voluntary context switches per second, over a stretch of idle waiting.

Usage: idle_cost.py PATH/TO/cubenets [seconds]

Runs the program on its own Xvfb, lets it reach the selection screen, then
reads /proc before and after the stretch. Needs Xvfb.
"""

import os
import subprocess
import sys
import time


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x1050x24",
         "-nolisten", "tcp"], pass_fds=(write_end,),
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return server, ":" + pipe.readline().strip()


def sample(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime + stime, all threads
    main = all_threads = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        for line in open(f"/proc/{pid}/task/{task}/status"):
            if line.startswith("voluntary_ctxt_switches:"):
                count = int(line.split()[1])
                all_threads += count
                if task == str(pid):
                    main = count
    return time.monotonic(), ticks, main, all_threads


def main():
    exe = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    program = subprocess.Popen([exe], env=env)
    try:
        time.sleep(2.0)  # start-up and the selection screen
        t0, ticks0, main0, all0 = sample(program.pid)
        time.sleep(seconds)
        t1, ticks1, main1, all1 = sample(program.pid)
        wall = t1 - t0
        cpu = (ticks1 - ticks0) / os.sysconf("SC_CLK_TCK")
        threads = len(os.listdir(f"/proc/{program.pid}/task"))
        print(f"waited {wall:.1f} s for a click")
        print(f"processor share: {100 * cpu / wall:.2f} % "
              f"({cpu:.2f} s of utime+stime)")
        print(f"voluntary context switches: {(main1 - main0) / wall:.1f}/s "
              f"main thread, {(all1 - all0) / wall:.1f}/s all {threads} threads")
    finally:
        program.terminate()
        program.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
