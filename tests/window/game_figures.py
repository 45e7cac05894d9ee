"""Where the game's screens show themselves on the page, for the window tests.

Positions are page pixels; colours are palette indices. The program's tables
(markers, buttons, net cells, thumbnails, the rating target, the wrong-answer
message, the answers and the palette) come from the export the build makes of figures/
(figures.json, written by tools/export_figures): load() reads it before any
case runs, so no table is copied here. What is left below is what a player
sees of the routines' own colours.
"""

import json
import math

from window_harness import check

# Joined and cut colour of a visible edge; a hidden edge is drawn one index
# darker, and the cube figure erases edges 9 and 12 over the painted base
# face, so those two show the background while joined.
VISIBLE_EDGE = (7, 11)
ERASED_EDGES = (9, 12)


def _box(b):
    """(left, top, right, bottom) in whole pixels."""
    return tuple(int(b[side]) for side in ("left", "top", "right", "bottom"))


def _centre(b):
    left, top, right, bottom = _box(b)
    return (left + right) // 2, (top + bottom) // 2


def load(path):
    """Reads the export and sets the tables below from it."""
    global PALETTE, ANSWERS, MARKERS, EDGE_PROBES, EDGE_COLOURS, OK_CENTRE
    global OK_BOX_PROBES, OK_BOX_COLOUR, QUIT_BOX, QUIT_CENTRE, NET_CELLS
    global GRID_PROBES, CUTTING_CLEAR, THUMBNAILS, TARGET, TARGET_COLOUR
    global RAYS, RING_CIRCLES, RING_FILLS, RING_GAPS, TIME_BANDS
    global WRONG_BOX, WRONG_COLOUR, THUMBNAIL_OUTLINE, THUMBNAIL_BASE
    global GRID_COLOUR
    try:
        with open(path, encoding="utf-8") as f:
            figures = json.load(f)
    except (OSError, ValueError) as error:
        check(False, f"cannot read the exported tables {path}: {error}")

    PALETTE = [bytes(rgb) for rgb in figures["palette"]]
    check(len(PALETTE) == 16, f"{path}: {len(PALETTE)} palette colours")
    ANSWERS = {row["net"]: row["patterns"] for row in figures["answers"]}
    check(sorted(ANSWERS) == list(range(1, 12)),
          f"{path}: answers for nets {sorted(ANSWERS)}")

    # Marker k sits on the centre line of edge k. Edge 8 is read a row above
    # its centre: after every "OK" the centre row is drawn again in the
    # joined colour, whatever the edge's state.
    MARKERS = {m["edge"]: (m["x"], m["y"]) for m in figures["markers"]["rows"]}
    EDGE_PROBES = {k: (x, y - 1) if k == 8 else (x, y)
                   for k, (x, y) in MARKERS.items()}
    hidden = {e["number"] for e in figures["edges"] if e["hidden"]}
    EDGE_COLOURS = {}
    for k in MARKERS:
        joined, cut = VISIBLE_EDGE
        if k in hidden:
            joined, cut = joined - 1, cut - 1
        EDGE_COLOURS[k] = (0 if k in ERASED_EDGES else joined, cut)

    ok = figures["ok_button"]
    OK_CENTRE = _centre(ok["box"])
    # Corners of the filled "OK" box, clear of its text.
    left, top, right, bottom = _box(ok["box"])
    OK_BOX_PROBES = [(left + 1, top + 1), (right - 1, top + 1),
                     (left + 1, bottom - 1), (right - 1, bottom - 1)]
    OK_BOX_COLOUR = ok["box_colour"]
    QUIT_BOX = _box(figures["quit_button"]["box"])  # filled, corners included
    QUIT_CENTRE = _centre(figures["quit_button"]["box"])

    # The net cells of the selection grid, from the picking rules.
    NET_CELLS = {rule["net"]: _box(rule["bounds"])
                 for rule in figures["pick_rules"] if rule["effect"] == "pick"}
    check(sorted(NET_CELLS) == list(range(1, 12)),
          f"{path}: cells for nets {sorted(NET_CELLS)}")
    # The grid lines run along the cells' sides; probed halfway along each
    # cell, clear of labels and thumbnails.
    columns = sorted({(l + r) // 2 for l, _, r, _ in NET_CELLS.values()})
    rows = sorted({(t + b) // 2 for _, t, _, b in NET_CELLS.values()})
    xs = sorted({x for l, _, r, _ in NET_CELLS.values() for x in (l, r)})
    ys = sorted({y for _, t, _, b in NET_CELLS.values() for y in (t, b)})
    GRID_PROBES = ([(x, y) for x in xs for y in rows]
                   + [(x, y) for y in ys for x in columns])
    # During a puzzle the grid's right-hand line is gone: the nets stop short.
    CUTTING_CLEAR = [(xs[-1], y) for y in rows]

    # "違います" during the flash after a wrong answer: the box its glyphs
    # cover, corners included.
    WRONG_BOX = _box(figures["wrong_message"]["box"])
    WRONG_COLOUR = figures["wrong_message"]["colour"]

    # Per net: the base square's inside (filled) and one outline corner.
    GRID_COLOUR = figures["selection_grid"]["colour"]
    THUMBNAIL_OUTLINE = figures["thumbnails"]["outline_colour"]
    THUMBNAIL_BASE = figures["thumbnails"]["base_colour"]
    THUMBNAILS = {}
    for t in figures["thumbnails"]["rows"]:
        first = t["outlines"][0]
        THUMBNAILS[t["net"]] = (_box(t["base_fill"]),
                                (first["left"], first["top"]))

    # The rating target: along each of four rays from the centre, its
    # circles; fills from the circle inside a ring's paint point to the one
    # outside it (a paint point on its own circle fills nothing); nothing of
    # its colour halfway between two circles that no fill covers.
    target = figures["rating_target"]
    TARGET = (target["centre"]["x"], target["centre"]["y"])
    TARGET_COLOUR = target["colour"]
    RAYS = [(1, 0), (-1, 0), (0, -1), (0, 1)]
    RING_CIRCLES = {r["ring"]: (r["inner"], r["outer"])
                    for r in target["rings"]}
    radii = sorted({0} | {d for pair in RING_CIRCLES.values() for d in pair})
    RING_FILLS = {}
    for r in target["rings"]:
        start = math.dist(TARGET, (r["paint"]["x"], r["paint"]["y"]))
        if start in radii:
            continue
        inside = max(d for d in radii if d < start)
        outside = min(d for d in radii if d > start)
        RING_FILLS[r["ring"]] = range(inside, outside + 1)
    halfway = [(a + b) // 2 for a, b in zip(radii, radii[1:])]
    RING_GAPS = [d for d in halfway
                 if not any(d in fill for fill in RING_FILLS.values())]
    RING_GAPS.append(radii[-1] + 5)
    # Seconds of solving time from which only rings from this one outwards
    # show.
    TIME_BANDS = [(-math.inf if b["from_seconds"] is None
                   else b["from_seconds"], b["first_ring"])
                  for b in target["time_bands"]]


def net_cell_centre(net):
    left, top, right, bottom = NET_CELLS[net]
    return (left + right) // 2, (top + bottom) // 2


def first_ring(seconds):
    return next(ring for start, ring in TIME_BANDS if seconds >= start)


def ring_probes(ring):
    distances = set(RING_CIRCLES[ring]) | set(RING_FILLS.get(ring, ()))
    cx, cy = TARGET
    return [(cx + dx * d, cy + dy * d) for dx, dy in RAYS for d in distances]


def ring_gap_probes():
    cx, cy = TARGET
    return [(cx + dx * d, cy + dy * d) for dx, dy in RAYS for d in RING_GAPS]


def cut_edges(pattern):
    return [k for k, flag in enumerate(pattern, 1) if flag == "1"]
