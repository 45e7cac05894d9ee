#!/usr/bin/env python3
"""Zips a folder the same way every time: members in sorted order, each
dated SOURCE_DATE_EPOCH (default: 1980, the earliest a zip can say), files
0644 and programs 0755 whatever the umask, no owners or extra fields.

  zip-tree.py FOLDER OUT.zip

The zip holds FOLDER's own name as its top folder."""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: zip-tree.py FOLDER OUT.zip")
    folder, out = os.path.normpath(sys.argv[1]), sys.argv[2]
    if not os.path.isdir(folder):
        sys.exit(f"cubenets: zip-tree: no folder {folder}")
    epoch = max(int(os.environ.get("SOURCE_DATE_EPOCH", "0")), 315532800)
    stamp = time.gmtime(epoch)[:6]
    top = os.path.basename(folder)
    entries = []
    for directory, subfolders, files in os.walk(folder):
        subfolders.sort()
        relative = os.path.relpath(directory, folder)
        prefix = top if relative == "." else f"{top}/{relative}"
        entries.append((prefix + "/", None))
        entries += [(f"{prefix}/{name}", os.path.join(directory, name)) for name in files]
    entries.sort()
    temporary = out + ".tmp"
    with zipfile.ZipFile(temporary, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
                continue
            if os.path.islink(path) or not os.path.isfile(path):
                sys.exit(f"cubenets: zip-tree: {path} is not a plain file")
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(temporary, out)


if __name__ == "__main__":
    main()
