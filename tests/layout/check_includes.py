#!/usr/bin/env python3
"""Fails on any include that runs upward through the folders of the program.

The folders are layered: screen/ at the bottom, then figures/, the folding
model game/folding/, game/, platform/, app/ and tools/ on top. A file may include its own folder and any
folder below it; the platform backends never include one another, and the
tools never include each other. Tests and benchmarks stand beside the tree and
may include anything.
"""
import pathlib
import re
import sys

LAYERS = ["screen", "figures", "game/folding", "game", "platform", "app",
          "tools"]
# Folders whose sub-folders are separate targets that must not meet.
APART = {"platform", "tools"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def unit(path):
    """(layer, sub-folder or None) of a path written from the tree's top."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[:2] == ("game", "folding") and len(parts) > 2:
        return "game/folding", None
    if not parts or parts[0] not in LAYERS:
        return None
    sub = parts[1] if parts[0] in APART and len(parts) > 2 else None
    return parts[0], sub


def faults(root):
    found = []
    checked = 0
    for layer in LAYERS:
        for source in sorted((root / layer).rglob("*")):
            if source.suffix not in SOURCES or not source.is_file():
                continue
            if unit(source.relative_to(root).as_posix())[0] != layer:
                continue  # a lower layer inside this folder
            checked += 1
            here = unit(source.relative_to(root).as_posix())
            text = source.read_text(encoding="utf-8", errors="replace")
            for target in INCLUDE.findall(text):
                there = unit(target)
                if there is None:
                    continue  # a header of the same folder, a system header
                rank_here = LAYERS.index(here[0])
                rank_there = LAYERS.index(there[0])
                upward = rank_there > rank_here
                # A file directly in platform/ or tools/ is shared by all.
                across = (rank_there == rank_here and here[0] in APART
                          and there[1] is not None and here[1] != there[1])
                if upward or across:
                    found.append(f"{source.relative_to(root)} includes {target}")
    return checked, found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    checked, found = faults(root)
    if checked == 0:
        print(f"check_includes: no sources found under {root}")
        return 1
    for line in found:
        print(f"include runs upward or across: {line}")
    if found:
        return 1
    print(f"check_includes: {checked} files, every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
