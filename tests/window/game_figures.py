"""Where the game's screens show themselves on the page, for the window tests.

Positions are page pixels; colours are palette indices. Each table is what a
player sees, written down independently of the program's own tables.
"""

import re

# Marker k sits on the centre line of edge k.
MARKERS = {1: (30, 190), 2: (130, 190), 3: (80, 140), 4: (180, 140),
           5: (55, 105), 6: (155, 105), 7: (90, 130), 8: (140, 80),
           9: (55, 205), 10: (155, 205), 11: (90, 230), 12: (140, 180)}

# Where an edge shows its state, and its colour joined and cut. Edge 8 is
# read a row above its centre: after every "OK" the centre row is drawn again
# in the joined colour, whatever the edge's state.
EDGE_PROBES = {k: (x, y - 1) if k == 8 else (x, y)
               for k, (x, y) in MARKERS.items()}
VISIBLE_EDGE = (7, 11)
EDGE_COLOURS = {k: VISIBLE_EDGE for k in MARKERS}
EDGE_COLOURS.update({3: (6, 10), 9: (0, 10), 12: (0, 10)})  # hidden edges

OK_CENTRE = (175, 220)
# Corners of the filled "OK" box, clear of its text.
OK_BOX_PROBES = [(161, 211), (189, 211), (161, 229), (189, 229)]
OK_BOX_COLOUR = 13

QUIT_CENTRE = (520, 37)


def net_cell_centre(net):
    column, row = (net - 1) % 3, (net - 1) // 3
    return 270 + 140 * column, 100 + 80 * row


# The selection grid: lines at x = 200, 340, 480, 620 and y = 60 ... 380.
GRID_COLOUR = 9
GRID_PROBES = ([(x, y) for x in (200, 340, 480, 620)
                for y in (70, 130, 250, 370)]
               + [(x, y) for y in (60, 140, 220, 300, 380)
                  for x in (210, 330, 400, 610)])
# During a puzzle the grid's right-hand line is gone: the nets stop short.
CUTTING_CLEAR = [(620, y) for y in (70, 130, 250, 370)]

THUMBNAIL_OUTLINE = 15
THUMBNAIL_BASE = 3
# Per net: the base square's inside (filled) and one outline corner.
THUMBNAILS = {
    1: ((241, 91, 259, 109), (240, 90)), 2: ((381, 91, 399, 109), (380, 90)),
    3: ((521, 91, 539, 109), (520, 90)), 4: ((241, 171, 259, 189), (240, 170)),
    5: ((381, 171, 399, 189), (380, 170)), 6: ((521, 171, 539, 189), (520, 170)),
    7: ((261, 251, 279, 269), (260, 250)), 8: ((401, 251, 419, 269), (400, 250)),
    9: ((541, 251, 559, 269), (540, 250)),
    10: ((261, 331, 279, 349), (240, 310)),
    11: ((401, 321, 419, 339), (360, 340)),
}

# The rating target around (370, 200): along each of four rays from the
# centre, circles at these distances, fills between 90 and 110 and between
# 120 and 140; nothing of its colour in the gaps.
TARGET = (370, 200)
TARGET_COLOUR = 13
RAYS = [(1, 0), (-1, 0), (0, -1), (0, 1)]
RING_CIRCLES = {1: (20, 30), 2: (50, 60), 3: (80, 90), 4: (110, 120),
                5: (140, 150)}
RING_FILLS = {4: range(90, 111), 5: range(120, 141)}
RING_GAPS = [10, 25, 40, 55, 70, 85, 115, 145, 155]
# Seconds of solving time from which only rings from this one outwards show.
TIME_BANDS = [(120, 5), (60, 4), (30, 3), (20, 2), (float("-inf"), 1)]


def first_ring(seconds):
    return next(ring for start, ring in TIME_BANDS if seconds >= start)


def ring_probes(ring):
    distances = set(RING_CIRCLES[ring]) | set(RING_FILLS.get(ring, ()))
    cx, cy = TARGET
    return [(cx + dx * d, cy + dy * d) for dx, dy in RAYS for d in distances]


def ring_gap_probes():
    cx, cy = TARGET
    return [(cx + dx * d, cy + dy * d) for dx, dy in RAYS for d in RING_GAPS]


# "違います": drawn at (0, 250) three times enlarged.
WRONG_BOX = (0, 250, 191, 297)  # corners included
WRONG_COLOUR = 5


def read_answers(path):
    """Net -> its accepted cut patterns, from the program's answer data."""
    text = open(path, encoding="utf-8").read()
    rows = re.findall(r'"([01,]+)",\s*//\s*net\s+(\d+)', text)
    answers = {int(net): patterns.split(",") for patterns, net in rows}
    if sorted(answers) != list(range(1, 12)):
        raise ValueError(f"{path}: expected nets 1 to 11, found {sorted(answers)}")
    return answers


def cut_edges(pattern):
    return [k for k, flag in enumerate(pattern, 1) if flag == "1"]
