#!/usr/bin/env python3
"""Sets a PDF's creation and modification dates to a fixed time, in place.

  fix_pdf_dates.py FILE.pdf SECONDS_SINCE_1970

Chromium dates the PDFs it prints with the time of printing; the release
wants the last commit's. The dates are rewritten at the same length, so that
the cross-reference offsets stay right."""
import re
import sys
import time

DATE = re.compile(rb"/(CreationDate|ModDate) \(D:(\d{14})([^)]*)\)")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: fix_pdf_dates.py FILE.pdf SECONDS_SINCE_1970")
    path, epoch = sys.argv[1], int(sys.argv[2])
    stamp = time.strftime("%Y%m%d%H%M%S", time.gmtime(epoch)).encode()
    with open(path, "rb") as f:
        data = f.read()

    def fixed(match):
        zone = b"+00'00'"
        if len(match.group(3)) != len(zone):
            sys.exit(f"{path}: a date with an unexpected zone: {match.group(0)!r}")
        return b"/" + match.group(1) + b" (D:" + stamp + zone + b")"

    data, count = DATE.subn(fixed, data)
    if count == 0:
        sys.exit(f"{path}: no CreationDate or ModDate to fix")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
