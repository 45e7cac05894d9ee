#!/usr/bin/env python3
"""Readability check of the page palette: contrast and colour-blind figures.

Reads the sixteen colours from screen/palette.h and prints markdown tables:
the palette; the WCAG 2.x contrast ratio of every pair of colours the program
draws together, in normal vision and as protanopes and deuteranopes see it
(Machado, Oliveira and Fernandes 2009, severity 1.0, applied in linear RGB);
and the colour difference of cut against joined edges in those visions.
Exits 1 when a pair misses its threshold in any vision, 2 when the header
cannot be read.

Usage: check_palette.py [path/to/palette.h]
Standard library only.
"""

import math
import pathlib
import re
import sys

# Thresholds. WCAG 2.x: 4.5 for text; 3 for large text (the 48-pixel
# wrong-answer message) and for lines and shapes that must be seen.
TEXT = 4.5
LARGE_TEXT = 3.0
GRAPHIC = 3.0
# Smallest colour difference (CIEDE2000) that the colour-blind pairs must
# keep in every vision; 20 is a difference nobody has to look for.
MIN_DELTA_E = 20.0

# Pairs drawn together: (foreground, background, threshold, where). Each must
# meet its threshold in every vision.
CONTRAST_PAIRS = [
    (7, 0, TEXT, "instruction text on the page"),
    (9, 0, TEXT, "cell labels, grid lines, net outline"),
    (11, 0, TEXT, "prompt, legend, net labels; cut edge"),
    (5, 13, TEXT, "quit button text on its box"),
    (0, 13, TEXT, "\"OK\" on the OK button"),
    (5, 0, LARGE_TEXT, "wrong-answer message (48 px)"),
    (11, 7, GRAPHIC, "cut edge against joined edge"),
    (10, 6, GRAPHIC, "hidden cut edge against hidden joined edge"),
    (10, 0, GRAPHIC, "hidden cut edge on the page"),
    (6, 0, GRAPHIC, "hidden joined edge on the page"),
    (8, 9, GRAPHIC, "fold line against net outline"),
    (8, 0, GRAPHIC, "fold line on the page"),
    (3, 0, GRAPHIC, "base face on the page"),
    (7, 3, GRAPHIC, "joined edge on the base face"),
    (13, 0, GRAPHIC, "markers, rings on the page"),
    (13, 3, GRAPHIC, "markers on the base face"),
    (15, 0, GRAPHIC, "thumbnail outlines on the page"),
    (15, 3, GRAPHIC, "thumbnail outline around its base square"),
    (12, 0, GRAPHIC, "keyboard focus ring on the page"),
    (9, 1, GRAPHIC, "net outline on an opening face in shadow"),
    (9, 10, GRAPHIC, "net outline on a half-lit opening face"),
    (9, 8, GRAPHIC, "net outline on a lit opening face"),
]

# Pairs whose difference carries meaning, (a, b, where): each must keep
# MIN_DELTA_E in every vision. The cut edge on the base face differs from it
# by hue alone, so only this check guards it.
COLOUR_BLIND_PAIRS = [
    (11, 7, "cut edge against joined edge"),
    (10, 6, "hidden cut edge against hidden joined edge"),
    (11, 3, "cut edge on the base face"),
]

# Machado et al. 2009, severity 1.0, rows act on linear RGB.
SIMULATIONS = {
    "protanopia": (
        (0.152286, 1.052583, -0.204868),
        (0.114503, 0.786281, 0.099216),
        (-0.003882, -0.048116, 1.051998),
    ),
    "deuteranopia": (
        (0.367322, 0.860646, -0.227968),
        (0.280085, 0.672501, 0.047413),
        (-0.011820, 0.042940, 0.968881),
    ),
}

# The visions every pair is checked in.
VISIONS = {"normal": None, **SIMULATIONS}

ENTRY = re.compile(r"\{\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\}\s*,?\s*(?://\s*(.*))?")


def read_palette(path):
    """The 16 (rgb, role) rows of kPalette; role from the row's comment."""
    text = pathlib.Path(path).read_text(encoding="utf-8")
    start = text.find("kPalette")
    if start < 0:
        raise ValueError(f"{path}: no kPalette")
    rows = []
    for line in text[start:].splitlines():
        match = ENTRY.search(line)
        if match:
            rgb = tuple(int(match.group(i)) for i in (1, 2, 3))
            if any(v > 255 for v in rgb):
                raise ValueError(f"{path}: {rgb} is not an RGB colour")
            role = re.sub(r"^\d+\s*", "", (match.group(4) or "").strip())
            rows.append((rgb, role))
        if "}};" in line:
            break
    if len(rows) != 16:
        raise ValueError(f"{path}: {len(rows)} colours in kPalette, not 16")
    return rows


def to_linear(channel):
    c = channel / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb8(value):
    v = min(1.0, max(0.0, value))
    c = 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return round(c * 255)


def linear(rgb):
    return tuple(to_linear(c) for c in rgb)


def luminance(lin):
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def contrast(lin_a, lin_b):
    high, low = sorted((luminance(lin_a), luminance(lin_b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def see(lin, matrix):
    """The colour as seen through `matrix`; None is normal vision."""
    return lin if matrix is None else simulate(lin, matrix)


def simulate(lin, matrix):
    """Linear RGB as seen with the deficiency, clipped to the display gamut."""
    return tuple(min(1.0, max(0.0, sum(m * v for m, v in zip(row, lin)))) for row in matrix)


def lab(lin):
    """CIE L*a*b* (D65) of a linear sRGB colour."""
    x = 0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = 0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x / 0.95047), f(y / 1.0), f(z / 1.08883)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def delta_e_2000(lab1, lab2):
    """CIEDE2000 colour difference (Sharma, Wu and Dalal 2005), kL=kC=kH=1."""
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c_bar = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_bar**7 / (c_bar**7 + 25.0**7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dlp, dcp = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dhp = 0.0
    elif abs(h2p - h1p) <= 180:
        dhp = h2p - h1p
    elif h2p - h1p > 180:
        dhp = h2p - h1p - 360
    else:
        dhp = h2p - h1p + 360
    dHp = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dhp / 2))
    lp_bar, cp_bar = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hp_bar = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hp_bar = (h1p + h2p) / 2
    elif h1p + h2p < 360:
        hp_bar = (h1p + h2p + 360) / 2
    else:
        hp_bar = (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hp_bar - 30))
         + 0.24 * math.cos(math.radians(2 * hp_bar))
         + 0.32 * math.cos(math.radians(3 * hp_bar + 6))
         - 0.20 * math.cos(math.radians(4 * hp_bar - 63)))
    d_theta = 30 * math.exp(-(((hp_bar - 275) / 25) ** 2))
    r_c = 2 * math.sqrt(cp_bar**7 / (cp_bar**7 + 25.0**7))
    s_l = 1 + 0.015 * (lp_bar - 50) ** 2 / math.sqrt(20 + (lp_bar - 50) ** 2)
    s_c = 1 + 0.045 * cp_bar
    s_h = 1 + 0.015 * cp_bar * t
    r_t = -math.sin(math.radians(2 * d_theta)) * r_c
    return math.sqrt((dlp / s_l) ** 2 + (dcp / s_c) ** 2 + (dHp / s_h) ** 2
                     + r_t * (dcp / s_c) * (dHp / s_h))


def hex_of(lin):
    return "#" + "".join(f"{to_srgb8(v):02X}" for v in lin)


def verdict(ok):
    return "yes" if ok else "**NO**"


def report(palette):
    """Markdown tables and the list of failures."""
    lines, failures = [], []
    lin = [linear(rgb) for rgb, _ in palette]

    lines += ["### Palette", "", "| Index | RGB | Role |", "|---|---|---|"]
    for index, (rgb, role) in enumerate(palette):
        lines.append(f"| {index} | `{hex_of(lin[index])}` | {role} |")

    lines += ["", "### Contrast (WCAG 2.x)", "",
              "| Pair | Where | Normal | Protanopia | Deuteranopia | Needs | Passes |",
              "|---|---|---|---|---|---|---|"]
    for fg, bg, need, where in CONTRAST_PAIRS:
        ratios = [contrast(see(lin[fg], m), see(lin[bg], m)) for m in VISIONS.values()]
        ok = min(ratios) >= need
        shown = " | ".join(f"{r:.2f}" for r in ratios)
        lines.append(f"| {fg} on {bg} | {where} | {shown} | {need:g} | {verdict(ok)} |")
        for vision, ratio in zip(VISIONS, ratios):
            if ratio < need:
                failures.append(f"{where} ({fg} on {bg}), {vision}: contrast {ratio:.2f} < {need:g}")

    lines += ["", "### Red-green colour blindness (Machado 2009, severity 1.0)", "",
              "| Pair | Where | Vision | Colours seen | Contrast | ΔE2000 | Needs | Passes |",
              "|---|---|---|---|---|---|---|---|"]
    for a, b, where in COLOUR_BLIND_PAIRS:
        for vision, matrix in VISIONS.items():
            sa, sb = see(lin[a], matrix), see(lin[b], matrix)
            ratio = contrast(sa, sb)
            delta = delta_e_2000(lab(sa), lab(sb))
            ok = delta >= MIN_DELTA_E
            lines.append(f"| {a} / {b} | {where} | {vision} | `{hex_of(sa)}` / `{hex_of(sb)}` | "
                         f"{ratio:.2f} | {delta:.1f} | {MIN_DELTA_E:g} | {verdict(ok)} |")
            if not ok:
                failures.append(f"{where} ({a} / {b}), {vision}: ΔE2000 {delta:.1f} "
                                f"< {MIN_DELTA_E:g}")
    return lines, failures


def main(argv):
    default = pathlib.Path(__file__).resolve().parents[2] / "screen" / "palette.h"
    path = argv[1] if len(argv) > 1 else default
    try:
        palette = read_palette(path)
    except (OSError, ValueError) as error:
        print(f"check_palette: {error}", file=sys.stderr)
        return 2
    lines, failures = report(palette)
    print("\n".join(lines))
    for failure in failures:
        print(f"check_palette: below threshold: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
