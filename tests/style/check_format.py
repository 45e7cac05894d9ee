#!/usr/bin/env python3
"""Fails when a C++ file of the tree is not laid out as .clang-format says.

Usage: check_format.py SOURCE_DIR

Runs `clang-format --dry-run -Werror` over every .h, .hpp, .cpp and .cc file
of the source tree (build folders, npm packages and hidden folders left out)
and prints what clang-format would change. Generated fragments (.inc) are
the generators' business. A missing clang-format fails the check.
"""
import pathlib
import shutil
import subprocess
import sys

SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
SKIPPED = {"node_modules", "dist"}


def sources(root):
    found = []
    for path in sorted(root.rglob("*")):
        parts = path.relative_to(root).parts
        if any(p.startswith(".") or p.startswith("build") or p in SKIPPED
               for p in parts[:-1]):
            continue
        if path.suffix in SUFFIXES and path.is_file():
            found.append(path)
    return found


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    tool = shutil.which("clang-format-14") or shutil.which("clang-format")
    if tool is None:
        print("clang-format is not installed (Debian package clang-format)")
        return 1
    files = sources(root)
    if not files:
        print(f"no C++ sources under {root}")
        return 1
    done = subprocess.run([tool, "--dry-run", "-Werror", *map(str, files)],
                          cwd=root, capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stderr[-20000:])
        wrong = sorted({line.split(":", 1)[0] for line in
                        done.stderr.splitlines() if ": error: " in line})
        print(f"{len(wrong)} of {len(files)} files are not formatted "
              f"(clang-format -i fixes them): " + ", ".join(wrong))
        return 1
    print(f"{len(files)} files formatted as .clang-format says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
