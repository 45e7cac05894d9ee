#!/usr/bin/env python3
"""Fails on any clang-tidy warning in one folder of the tree.

Usage: run_tidy.py SOURCE_DIR BUILD_DIR FOLDER [PART PARTS]

Runs clang-tidy, with the checks of the tree's .clang-tidy, over every file
of BUILD_DIR/compile_commands.json that lies in SOURCE_DIR/FOLDER, and on
the tree's own headers those files include. With PART and PARTS, only part
PART (1..PARTS) of those files, so that a large folder runs side by side. A missing clang-tidy, a missing
compilation database or a folder with no compiled file fails the check.
"""
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

WORKERS = 2  # ctest runs the folders side by side


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    build = pathlib.Path(sys.argv[2]).resolve()
    folder = source / sys.argv[3]
    tool = shutil.which("clang-tidy-14") or shutil.which("clang-tidy")
    if tool is None:
        print("clang-tidy is not installed (Debian package clang-tidy)")
        return 1
    database = build / "compile_commands.json"
    if not database.is_file():
        print(f"{database} is missing (CMAKE_EXPORT_COMPILE_COMMANDS)")
        return 1
    entries = json.loads(database.read_text())
    files = sorted({os.path.normpath(os.path.join(e["directory"], e["file"]))
                    for e in entries})
    files = [f for f in files
             if pathlib.Path(f).is_relative_to(folder)
             and not pathlib.Path(f).is_relative_to(build)]
    if not files:
        print(f"no file of {folder} is in {database}")
        return 1
    name = sys.argv[3]
    if len(sys.argv) > 5:
        part, parts = int(sys.argv[4]), int(sys.argv[5])
        files = files[part - 1::parts]
        name = f"{name} (part {part} of {parts})"
    # The tree's headers, wherever an include path reaches them from.
    headers = (f"^{re.escape(str(source))}/(.*/)?"
               "(screen|figures|game|platform|app|tools|tests|bench)/")

    def tidy(path):
        done = subprocess.run(
            [tool, "--quiet", f"-p={build}", f"--header-filter={headers}",
             "--warnings-as-errors=*", path],
            capture_output=True, text=True)
        return path, done.returncode, done.stdout

    failed = []
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        for path, status, output in pool.map(tidy, files):
            if status != 0 or "warning:" in output or "error:" in output:
                failed.append(path)
                print(output)
    if failed:
        print(f"clang-tidy: {len(failed)} of {len(files)} files of "
              f"{name} have warnings: " + ", ".join(
                  os.path.relpath(p, source) for p in failed))
        return 1
    print(f"clang-tidy: {len(files)} files of {name} pass")
    return 0


if __name__ == "__main__":
    sys.exit(main())
