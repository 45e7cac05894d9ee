#!/usr/bin/env python3
"""The built-in font cut down to the glyphs the program's texts draw.

The browser build carries this table instead of the whole of JIS X 0208: its
download is what a classroom waits for, and the texts use a few hundred of
the 6879 double-byte glyphs. Kept are every single-byte glyph (digits and
Roman letters are drawn into texts at run time, and they are small), the
double-byte glyphs of both columns of every text (figures/texts.h), those
the other languages' letters borrow (figures/code_point_glyphs.h) and the
replacement glyph.

Usage: font_subset.py --table screen/font_table.inc --texts texts.h
                      --code-points code_point_glyphs.h --out FILE
"""

import argparse
import os
import re
import sys

GETA_JIS = 0x222E  # the replacement glyph, which font.cpp insists on

LITERALS = re.compile(r'\.(?:standard|kana)\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+)')
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPE = re.compile(r'\\(x[0-9a-fA-F]+|[0-7]{1,3}|.)')
SIMPLE = {'n': 10, 't': 9, 'r': 13, '0': 0, '\\': 92, '"': 34, "'": 39, '?': 63}
CODE_POINT_SJIS = re.compile(r'\.sjis\s*=\s*0x([0-9a-fA-F]+)')
DOUBLE_BYTE_ROW = re.compile(r'^\s*\{\.jis = 0x([0-9a-f]{4}),')


def fail(message):
    print(f"cubenets: font subset: {message}", file=sys.stderr)
    sys.exit(1)


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as error:
        fail(f"cannot read {path}: {error.strerror}")


def c_string_bytes(body):
    """The bytes of one C string literal's body."""
    out = bytearray()
    at = 0
    while at < len(body):
        if body[at] != '\\':
            out += body[at].encode("utf-8")
            at += 1
            continue
        escape = ESCAPE.match(body, at)
        token = escape.group(1)
        if token[0] == 'x':
            out.append(int(token[1:], 16) & 0xFF)
        elif token[0] in "01234567":
            out.append(int(token, 8) & 0xFF)
        elif token in SIMPLE:
            out.append(SIMPLE[token])
        else:
            fail(f"unknown escape \\{token} in the texts")
        at = escape.end()
    return bytes(out)


def jis_of_sjis(lead, trail):
    """The JIS X 0208 code of a Shift_JIS pair (as screen/font.cpp reads it)."""
    ku = 2 * (lead - 0x81 if lead <= 0x9F else lead - 0xC1) + 1
    if trail >= 0x9F:
        ku += 1
        ten = trail - 0x9E
    else:
        ten = trail - 0x3F if trail < 0x7F else trail - 0x40
    return (0x20 + ku) << 8 | (0x20 + ten)


def is_lead(byte):
    return 0x81 <= byte <= 0x9F or 0xE0 <= byte <= 0xFC


def texts_glyphs(source):
    """The JIS codes of every double-byte letter in both columns."""
    used = set()
    for found in LITERALS.finditer(source):
        data = b"".join(c_string_bytes(s) for s in STRING.findall(found.group(1)))
        at = 0
        while at < len(data):
            if is_lead(data[at]) and at + 1 < len(data):
                used.add(jis_of_sjis(data[at], data[at + 1]))
                at += 2
            else:
                at += 1
    if not used:
        fail("no double-byte letter found in the texts")
    return used


def code_point_glyphs(source):
    used = set()
    for found in CODE_POINT_SJIS.finditer(source):
        code = int(found.group(1), 16)
        if code >= 0x100:
            used.add(jis_of_sjis(code >> 8, code & 0xFF))
    return used


def subset(table, keep):
    """The table's text with only the double-byte rows in `keep`."""
    lines = table.splitlines(keepends=True)
    out = []
    kept = set()
    in_double = False
    for line in lines:
        if line.startswith("constexpr DoubleByteGlyph"):
            in_double = True
        row = DOUBLE_BYTE_ROW.match(line) if in_double else None
        if row:
            code = int(row.group(1), 16)
            if code in keep:
                out.append(line)
                kept.add(code)
            continue
        if in_double and line.strip().startswith("// ku "):
            continue
        out.append(line)
    missing = sorted(keep - kept)
    if missing:
        fail("the font has no glyph for JIS " + ", ".join(f"0x{c:04x}" for c in missing))
    return "".join(out), len(kept)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--code-points", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    keep = texts_glyphs(read(args.texts)) | code_point_glyphs(read(args.code_points))
    keep.add(GETA_JIS)
    text, count = subset(read(args.table), keep)
    header = ("// The glyphs the program's texts draw, cut out of screen/font_table.inc by\n"
              f"// tools/fontgen/font_subset.py: {count} double-byte glyphs, every\n"
              "// single-byte one. Generated when the browser build is made.\n")
    text = header + text.replace("6879 glyphs of 16 pixels", f"{count} glyphs of 16 pixels")
    temporary = args.out + ".new"
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
