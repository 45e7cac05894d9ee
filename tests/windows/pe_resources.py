"""The resources of a Windows program, read back through mingw-w64's windres
(which writes them out as a .res file) and parsed here.
"""

import os
import struct
import subprocess
import tempfile

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def _name_or_id(data, at):
    """A .res type or name field: 0xFFFF and a number, or a UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, at)
    if first == 0xFFFF:
        (number,) = struct.unpack_from("<H", data, at + 2)
        return number, at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def parse_res(data):
    """{(type, name): bytes} from the contents of a .res file."""
    resources = {}
    at = 0
    while at + 8 <= len(data):
        size, header_size = struct.unpack_from("<II", data, at)
        kind, after = _name_or_id(data, at + 8)
        name, _ = _name_or_id(data, after)
        body = data[at + header_size: at + header_size + size]
        if size or kind:  # the first, empty entry marks a 32-bit .res
            resources[(kind, name)] = body
        at += header_size + size
        at += -at % 4
    return resources


def read_resources(exe):
    with tempfile.TemporaryDirectory() as work:
        res = os.path.join(work, "out.res")
        done = subprocess.run(["x86_64-w64-mingw32-windres", "-i", exe,
                               "-O", "res", "-o", res],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise OSError(f"windres cannot read {exe}: {done.stderr.strip()}")
        with open(res, "rb") as f:
            return parse_res(f.read())


def group_icon_entries(body):
    """[(width, height, icon id)] of an RT_GROUP_ICON; 0 stands for 256."""
    _, _, count = struct.unpack_from("<HHH", body, 0)
    entries = []
    for i in range(count):
        w, h, _, _, _, _, _, icon_id = struct.unpack_from(
            "<BBBBHHIH", body, 6 + 14 * i)
        entries.append((w or 256, h or 256, icon_id))
    return entries


def ico_images(data):
    """{size: image bytes} of an .ico file."""
    _, _, count = struct.unpack_from("<HHH", data, 0)
    images = {}
    for i in range(count):
        w, _, _, _, _, _, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        images[w or 256] = data[offset: offset + size]
    return images


def version_strings(body):
    """The StringFileInfo values of an RT_VERSION, as {key: text}."""
    text = body.decode("utf-16-le", "replace")
    values = {}
    for key in ("CompanyName", "FileDescription", "FileVersion",
                "OriginalFilename", "ProductName", "ProductVersion",
                "LegalCopyright"):
        at = text.find(key + "\0")
        if at < 0:
            continue
        # The value starts at the next 32-bit boundary after the key.
        start = at + len(key) + 1
        byte_start = start * 2
        byte_start += -byte_start % 4
        start = byte_start // 2
        end = text.find("\0", start)
        values[key] = text[start:end]
    return values
