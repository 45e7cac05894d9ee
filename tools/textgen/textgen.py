#!/usr/bin/env python3
"""The translations of the program's texts, checked and made into headers.

Reads the Japanese texts (figures/texts.tsv), one gettext PO file a language
(figures/po/LANG.po: each text's name as msgctxt, its Japanese as msgid),
the boxes the page gives each drawn text (figures/text_boxes.tsv), the glyphs
of the built-in font (screen/font_table.inc) and GNU Unifont's hex glyphs.
Writes the translations (and the pseudo-language made from the Japanese and
English), the glyphs of every letter they use, the boxes, a POT template
and the kana column as a PO file for translators, and the texts as JSON for
the web page.

Fails with one line naming the text and the language when a text is not
translated, a translation names an unknown text or loses a '#', a letter has
no glyph in either font, or a text does not fit its box.
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

PSEUDO = "pseudo"
# Accented and other scripts' letters for the pseudo-language: each Latin
# letter becomes one of the same width (8 dots) in GNU Unifont.
ACCENTED = dict(zip(
    "AaBbCcDdEeGgHhIiKkLlNnOoRrSsTtUuWwYyZz",
    "ÅåßƀÇçĐđÉéĞğĦħÍíĶķĹĺÑñÖöŘřŠšŦŧÜüŴŵÝýŽž"))
# What lengthens a pseudo text, every letter 16 dots wide: a Hangul
# syllable and a simplified ideograph (GNU Unifont), Cyrillic and Greek (the
# built-in font's JIS X 0208 letters); an 8-dot Latin letter ends it when one
# unit is left.
FILLER = "한ЖΩ简дλ"
LAST = "ŋ"


def units_of(c):
    """A letter's width in 8-dot units, as the fonts draw it."""
    if c in FILLER:
        return 2
    try:
        return len(c.encode("shift_jis"))
    except UnicodeEncodeError:
        return 1


class Failure(Exception):
    pass


def read_table(path):
    """The Japanese texts: [(name, text, kana)] in the table's order."""
    rows = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            name, text, kana = line.split("\t")
            rows.append((name, text, kana))
    return rows


def unquote(piece, where):
    if not (piece.startswith('"') and piece.endswith('"')):
        raise Failure(f"{where}: a string is not quoted")
    out = []
    body = piece[1:-1]
    i = 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body) and body[i + 1] in escapes:
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file msgfmt has checked: [(line, ctxt, id, str,
    fuzzy)], the header left out."""
    entries = []
    entry = {}
    key = None

    def close():
        if "msgid" in entry and entry["msgid"] != "":
            entries.append((entry["line"], entry.get("msgctxt"), entry["msgid"],
                            entry.get("msgstr", ""), entry.get("fuzzy", False)))
        entry.clear()

    with open(path, encoding="utf-8") as po:
        for number, line in enumerate(po, 1):
            line = line.strip()
            where = f"{os.path.basename(path)}:{number}"
            if not line:
                continue
            if line.startswith("#,"):
                if "msgid" in entry:
                    close()
                entry["fuzzy"] = "fuzzy" in line
                continue
            if line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word in ("msgctxt", "msgid", "msgstr"):
                if word in ("msgctxt", "msgid") and "msgstr" in entry:
                    close()
                if word == "msgctxt" or (word == "msgid" and "line" not in entry):
                    entry["line"] = number
                entry[word] = unquote(rest, where)
                key = word
            elif line.startswith('"') and key:
                entry[key] += unquote(line, where)
            else:
                raise Failure(f"{where}: not a line of a PO file")
    close()
    return entries


def msgfmt_check(msgfmt, path):
    result = subprocess.run([msgfmt, "--check", "-o", os.devnull, path],
                            capture_output=True, text=True)
    if result.returncode != 0:
        first = (result.stderr.strip().splitlines() or ["msgfmt failed"])[0]
        raise Failure(f"{os.path.basename(path)}: {first}")


def read_builtin_font(path):
    """The Shift_JIS codes the built-in font has a glyph for."""
    codes = set()
    with open(path, encoding="utf-8") as table:
        for line in table:
            single = re.match(r"\s*\{\.code = 0x([0-9a-f]{2}),", line)
            double = re.search(r"SJIS 0x([0-9a-f]{4})$", line.rstrip())
            if single:
                codes.add(int(single.group(1), 16))
            elif double:
                codes.add(int(double.group(1), 16))
    return codes


def builtin_code(letter, builtin):
    """The letter's Shift_JIS code when the built-in font draws it, else None.
    The font's 0x5c and 0x7e are the yen sign and the overline, not the
    backslash and the tilde."""
    if letter in "\\~":
        return None
    try:
        sjis = letter.encode("shift_jis")
    except UnicodeEncodeError:
        return None
    code = int.from_bytes(sjis, "big")
    return code if code in builtin else None


def read_unifont(path, wanted):
    glyphs = {}
    with open(path, encoding="ascii") as hexfile:
        for line in hexfile:
            point, _, bits = line.strip().partition(":")
            code = int(point, 16)
            if code in wanted:
                glyphs[code] = bits
    return glyphs


def pseudo_of(english):
    """The English text with its letters swapped, and 40 % longer (in dots)."""
    if not any(c.isalpha() for c in english):
        return english  # a mark (★) has no letters to swap or lengthen
    swapped = "".join(ACCENTED.get(c, c) for c in english)
    units = sum(units_of(c) for c in english)
    want = math.floor(units * 0.4 + 0.5)  # a one-letter mark stays one
    filler = []
    at = 0
    while want > 0:
        c = FILLER[at % len(FILLER)]
        size = units_of(c)
        if size > want:
            c, size = LAST, 1
        filler.append(c)
        want -= size
        at += 1
    return swapped + "".join(filler)


def literal(text):
    """A C++ literal of the text's UTF-8, escaping every byte outside
    printable ASCII; a hex digit after an escape starts a new piece."""
    out = []
    after_escape = False
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if 32 <= byte < 127 and c not in '"\\':
            if after_escape and c in "0123456789abcdefABCDEF":
                out.append('" "')
            out.append(c)
            after_escape = False
        else:
            out.append(f"\\x{byte:02x}")
            after_escape = True
    return '"' + "".join(out) + '"'


def write_whole(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    handle, part = tempfile.mkstemp(dir=os.path.dirname(path))
    with os.fdopen(handle, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(part, path)


def read_boxes(path, names):
    boxes = {}
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = f"{os.path.basename(path)}:{number}"
            if len(fields) != 8:
                raise Failure(f"{where}: a box is a name, left, top, right, "
                              "bottom, factor, line factor and a number")
            name = fields[0]
            if name not in names:
                raise Failure(f"{where}: {name} is not a text of texts.tsv")
            left, top, right, bottom = (int(f) for f in fields[1:5])
            smallest, _, largest = fields[5].partition("-")
            v_smallest, _, v_largest = fields[6].partition("-")
            boxes.setdefault(name, []).append(dict(left=left, top=top, right=right, bottom=bottom,
                               smallest=int(smallest),
                               factor=int(largest or smallest),
                               v_factor=int(v_largest or v_smallest),
                               number=int(fields[7])))
    return boxes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--po", nargs="+", required=True)
    parser.add_argument("--boxes", required=True)
    parser.add_argument("--builtin-font", required=True)
    parser.add_argument("--unifont", required=True)
    parser.add_argument("--msgfmt", required=True)
    parser.add_argument("--out", required=True, help="generated folder")
    args = parser.parse_args()

    rows = read_table(args.table)
    names = [name for name, _, _ in rows]
    japanese = {name: text for name, text, _ in rows}
    boxes = read_boxes(args.boxes, set(names))

    languages = {}
    for path in args.po:
        language = os.path.splitext(os.path.basename(path))[0]
        file = os.path.basename(path)
        msgfmt_check(args.msgfmt, path)
        translated = {}
        for line, ctxt, msgid, msgstr, fuzzy in read_po(path):
            where = f"{file}:{line}"
            if ctxt not in japanese:
                raise Failure(f"{where}: text {ctxt} ({language}) is not a "
                              "text of texts.tsv")
            if msgid != japanese[ctxt]:
                raise Failure(f"{where}: text {ctxt} ({language}) translates "
                              f"\"{msgid}\", but its Japanese is now "
                              f"\"{japanese[ctxt]}\"")
            if msgstr and not fuzzy:
                if msgstr.count("#") != msgid.count("#"):
                    raise Failure(f"{where}: text {ctxt} ({language}) must "
                                  f"keep the {msgid.count('#')} '#' of its "
                                  "Japanese, where the number goes")
                translated[ctxt] = msgstr
        for name in names:
            if name not in translated:
                raise Failure(f"{file}: text {name} ({language}) is not "
                              "translated")
        languages[language] = translated
    if "en" not in languages:
        raise Failure("no en.po: the pseudo-language is made from English")
    languages[PSEUDO] = {name: pseudo_of(languages["en"][name])
                         for name in names}

    builtin = read_builtin_font(args.builtin_font)
    letters = set("0123456789")  # the numbers the program puts in for '#'
    for translated in languages.values():
        for text in translated.values():
            letters.update(text)
    others = {ord(c) for c in letters if builtin_code(c, builtin) is None}
    unifont = read_unifont(args.unifont, others)
    for language, translated in languages.items():
        for name in names:
            for c in translated[name]:
                if builtin_code(c, builtin) is None and ord(c) not in unifont:
                    raise Failure(f"text {name} ({language}): the letter "
                                  f"U+{ord(c):04X} '{c}' has no glyph in the "
                                  "page's fonts")

    def dots(c):
        code = builtin_code(c, builtin)
        if code is not None:
            return 8 if code < 0x100 else 16
        return len(unifont[ord(c)]) // 4  # 16 rows: 32 hex digits, 8 dots

    for language, translated in [("ja", japanese)] + list(languages.items()):
        for name, box in ((n, b) for n, bs in boxes.items() for b in bs):
            text = translated[name].replace("#", str(box["number"]))
            width = box["smallest"] * sum(dots(c) for c in text)
            room = box["right"] - box["left"] + 1
            if width > room:
                raise Failure(f"text {name} ({language}): \"{text}\" is "
                              f"{width} dots wide, its box "
                              f"({box['left']}..{box['right']}) {room}")

    order = [lang for lang in languages]
    out = args.out
    header = [
        "// The program's texts in every language besides Japanese, in UTF-8, "
        "drawn",
        "// by their code points. Generated from figures/po/*.po by",
        "// tools/textgen/textgen.py: edit the PO files, not this file.",
        "#pragma once", "", "#include <string_view>", "",
        '#include "figures/texts.h"', "",
        "namespace figures::translations {", "",
        f"inline constexpr int kCount = {len(order)};",
        "// Each language's name, as --lang and ?lang= name it.",
        "inline constexpr std::string_view kLanguages[kCount] = {" +
        ", ".join(f'"{lang}"' for lang in order) + "};", "",
        "struct Translation {", "  const Text* text;",
        "  std::string_view utf8[kCount];", "};", "",
        "inline constexpr Translation kAll[] = {"]
    for name in names:
        header.append(f"    {{&texts::{name},")
        header.append("     {" + ",\n      ".join(
            literal(languages[lang][name]) for lang in order) + "}},")
    header += [
        "};", "",
        "// The text in language `language` (an index of kLanguages).",
        "constexpr std::string_view translated(const Text& text, int language) {",
        "  for (const Translation& row : kAll) {",
        "    if (row.text == &text) return row.utf8[language];",
        "  }",
        "  return {};",
        "}", "",
        "}  // namespace figures::translations", ""]
    write_whole(os.path.join(out, "figures", "translations.h"),
                "\n".join(header))

    glyphs = [
        "// The glyphs of every letter the translations use, by code point: "
        "the",
        "// built-in font's by Shift_JIS code, the others' rows from GNU "
        "Unifont",
        "// (/usr/share/unifont/unifont.hex, see screen/FONT-LICENSE.txt). "
        "Generated",
        "// by tools/textgen/textgen.py: edit the PO files, not this file.",
        "#pragma once", "", '#include "screen/font.h"', "",
        "namespace figures {", "",
        "inline constexpr screen::font::CodePointGlyph kCodePointGlyphs[] = {"]
    for c in sorted(letters):
        code = builtin_code(c, builtin)
        shown = c if c.isprintable() and c not in "\\'" else " "
        if code is not None:
            glyphs.append(f"    {{.code_point = 0x{ord(c):04x}, .sjis = "
                          f"0x{code:04x}, .width = {8 if code < 0x100 else 16}"
                          f", .rows = {{}}}},  // '{shown}'")
        else:
            bits = unifont[ord(c)]
            wide = len(bits) == 64
            step = 4 if wide else 2
            pixels = [int(bits[i:i + step], 16) << (0 if wide else 8)
                    for i in range(0, len(bits), step)]
            glyphs.append(f"    {{.code_point = 0x{ord(c):04x}, .sjis = 0, "
                          f".width = {16 if wide else 8}, .rows = {{" +
                          ", ".join(f"0x{r:04x}" for r in pixels) +
                          f"}}}},  // '{shown}' Unifont")
    glyphs += ["};", "", "}  // namespace figures", ""]
    write_whole(os.path.join(out, "figures", "code_point_glyphs.h"),
                "\n".join(glyphs))

    box_lines = [
        "// The box each drawn text has on the page, and the largest "
        "enlargement",
        "// it is drawn at. Generated from figures/text_boxes.tsv by",
        "// tools/textgen/textgen.py.",
        "#pragma once", "", '#include "figures/texts.h"', "",
        "namespace figures {", "",
        "inline constexpr TextBox kTextBoxes[] = {"]
    for name, box in ((n, b) for n, bs in boxes.items() for b in bs):
        box_lines.append(
            f"    {{.text = &texts::{name}, .box = {{{box['left']}, "
            f"{box['top']}, {box['right']}, {box['bottom']}}}, .factor = "
            f"{box['factor']}, .v_factor = {box['v_factor']}}},  // {name}")
    box_lines += [
        "};", "",
        "// The text's box, or nullptr for a text only said.",
        "constexpr const TextBox* box_of(const Text& text) {",
        "  for (const TextBox& row : kTextBoxes) {",
        "    if (row.text == &text) return &row;",
        "  }",
        "  return nullptr;",
        "}", "",
        "}  // namespace figures", ""]
    write_whole(os.path.join(out, "figures", "text_boxes.h"),
                "\n".join(box_lines))

    def po_string(s):
        return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'

    head = ('msgid ""\nmsgstr ""\n'
            '"Content-Type: text/plain; charset=UTF-8\\n"\n'
            '"Content-Transfer-Encoding: 8bit\\n"\n')
    pot = [head]
    kana = [head.replace('msgstr ""\n', 'msgstr ""\n"Language: ja-Hira\\n"\n')]
    for name, text, in_kana in rows:
        pot.append(f"msgctxt {po_string(name)}\nmsgid {po_string(text)}\n"
                   'msgstr ""\n')
        kana.append(f"msgctxt {po_string(name)}\nmsgid {po_string(text)}\n"
                    f"msgstr {po_string(in_kana)}\n")
    write_whole(os.path.join(out, "po", "cubenets.pot"), "\n".join(pot))
    write_whole(os.path.join(out, "po", "ja-Hira.po"), "\n".join(kana))

    web = {"ja": {name: text for name, text, _ in rows},
           "ja-Hira": {name: k for name, _, k in rows}}
    web.update(languages)
    write_whole(os.path.join(out, "texts.json"),
                json.dumps(web, ensure_ascii=False, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"textgen: {failure}", file=sys.stderr)
        sys.exit(1)
