#!/usr/bin/env python3
"""Runs a tool under a table of file size limits (ulimit -f) and judges each run.

Every run, in a folder of its own holding an old OUTPUT, must either
succeed with an OUTPUT that CHECK accepts (CHECK OUTPUT exits 0), or fail
with status 1, exactly one line of the tool's own that matches MESSAGE
(a library may print beside it), the old OUTPUT unchanged and no hidden
temporary file. The smallest limit must fail and the largest succeed, so
the table spans the whole write.

  size_limits.py --work DIR --output NAME --limits 1-90 --message RE
                 --own RE --check CMD [--file NAME=TEXT] -- TOOL ARGS...

--file writes a file into each run's folder first (a \\n in TEXT ends a
line).
--reference: CHECK compares with the output of an unlimited run, made
first (CMD is then given the reference and the output).
"""
import argparse
import concurrent.futures
import os
import re
import resource
import shutil
import subprocess
import sys

OLD = b"the old file, which a failed write must leave as it was\n"


def limits_of(text):
    """'1-90,100,200-300/25' as a sorted list of KiB."""
    limits = set()
    for part in text.split(","):
        step = 1
        if "/" in part:
            part, step_text = part.split("/")
            step = int(step_text)
        low, _, high = part.partition("-")
        high = high or low
        limits.update(range(int(low), int(high) + 1, step))
        limits.add(int(high))
    return sorted(limits)


def prepare(folder, files, output):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, text in files:
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text.replace("\\n", "\n"))
    if output:
        with open(os.path.join(folder, output), "wb") as f:
            f.write(OLD)


def run(folder, command, limit=None):
    """The command with a file size limit of `limit` KiB (set here: a
    shell's ulimit -f counts in blocks of 512 bytes or of 1024)."""
    def limited():
        if limit:
            resource.setrlimit(resource.RLIMIT_FSIZE,
                               (limit * 1024, limit * 1024))
    return subprocess.run(command, cwd=folder, capture_output=True,
                          timeout=120, check=False, preexec_fn=limited)


def judge(args, command, check, limit):
    """None when the run at `limit` KiB is right, else what is wrong; and
    whether it succeeded."""
    folder = os.path.join(args.work, "limit-%d" % limit)
    prepare(folder, args.file, args.output)
    done = run(folder, command, limit)
    output = os.path.join(folder, args.output)
    hidden = [n for n in os.listdir(folder) if n.startswith(".")]
    if hidden:
        return "left %s (status %d)" % (" ".join(hidden), done.returncode), None
    lines = done.stderr.decode("utf-8", "replace").splitlines()
    own = [line for line in lines if re.match(args.own, line)]
    if done.returncode == 0:
        if own:
            return "succeeded, yet said: %s" % own, True
        checked = subprocess.run(check + [output], capture_output=True,
                                 check=False)
        if checked.returncode != 0:
            return "succeeded, but %s refuses the output: %s" % (
                check[0], checked.stderr.decode("utf-8", "replace").strip()
                or checked.stdout.decode("utf-8", "replace").strip()), True
        return None, True
    if done.returncode != 1:
        return "status %d: %s" % (done.returncode, lines), False
    with open(output, "rb") as f:
        kept = f.read()
    if kept != OLD:
        return "failed, and the old file is gone (%d bytes now)" % len(kept), False
    if len(own) != 1 or not re.fullmatch(args.message, own[0]):
        return "failed, saying %s; expected one line matching %r" % (
            lines, args.message), False
    return None, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--limits", required=True)
    parser.add_argument("--message", required=True)
    parser.add_argument("--own", required=True)
    parser.add_argument("--check", required=True)
    parser.add_argument("--reference", action="store_true")
    parser.add_argument("--file", action="append", default=[],
                        type=lambda s: tuple(s.split("=", 1)))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    args.work = os.path.abspath(args.work)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    if not args.check or shutil.which(args.check.split()[0]) is None:
        print("FAIL: the checker %r was not found (for PDFs: pdfinfo, in "
              "poppler-utils)" % args.check)
        return 1
    check = args.check.split()
    if args.reference:
        folder = os.path.join(args.work, "reference")
        prepare(folder, args.file, None)
        done = run(folder, args.command)
        if done.returncode != 0:
            print("FAIL: the unlimited run failed: %s" % done.stderr)
            return 1
        check = check + [os.path.join(folder, args.output)]

    limits = limits_of(args.limits)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        verdicts = list(pool.map(
            lambda limit: judge(args, args.command, check, limit), limits))
    failures = 0
    for limit, (fault, succeeded) in zip(limits, verdicts):
        if fault:
            print("FAIL at %d KiB: %s" % (limit, fault))
            failures += 1
    if verdicts[0][1] is not False:
        print("FAIL: the smallest limit, %d KiB, did not fail" % limits[0])
        failures += 1
    if verdicts[-1][1] is not True:
        print("FAIL: the largest limit, %d KiB, did not succeed" % limits[-1])
        failures += 1
    written = sum(1 for _, ok in verdicts if ok)
    print("%d limits from %d to %d KiB: %d written whole, %d refused with "
          "the old file kept" % (len(limits), limits[0], limits[-1], written,
                                 len(limits) - written))
    if failures == 0:
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
