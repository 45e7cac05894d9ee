// The eleven large net figures, stroke by stroke, as data.
//
// A figure is drawn at 100 px per square from the drawing origin (X, Y), the
// top-left corner of its square (0, 0): the outline and the base folds in the
// outline colour, which closes the base face; the paint of the base face up to
// that colour; then all five fold lines again, those bordering the base face
// in the background colour (so the painted face meets its neighbours across a
// dark line) and the others in the fold colour. Rows name folds by the two
// squares (column, row) they separate.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "figures/figure_types.h"

namespace figures {

// The drawing origin (X, Y) every net figure is drawn from, and the size of
// its squares.
inline constexpr PagePoint kNetOrigin = {200, 50};
// Nothing in the tables below is computed from this constant: their offsets are written out as
// multiples of 100. Changing it here would leave every stroke where it is, so the tables would
// have to be rewritten with it. With the origin at (200, 50), an offset of {400, 200} lands on
// page position (600, 250).
inline constexpr int kNetSquare = 100;

// A stroke's role rather than its colour, so the tables hold no colour numbers. In each table the
// roles come in the same order: all Outline rows, the BaseFold rows, one Paint, then ErasedFold
// and Fold rows mixed. The order matters because the paint spreads until it meets the outline
// colour: a wall drawn after it would come too late to hold it in. The using-declaration further
// down lets the rows write the enumerators without the StrokeKind prefix.
enum class StrokeKind {
  // Together these rows trace the net's outer boundary as one closed path. Sides of neighbouring
  // squares that lie on one straight line share a stroke, so {100, 100} to {400, 100} in net 1 is
  // the upper side of three squares.
  Outline,     // line in the outline colour
  // Needed just for the sides of the base face that have a neighbour; its other sides are already
  // closed by the outline. The number of these rows equals the number of zeros at characters 9 to
  // 12, the bottom edges, of the net's first pattern in figures/answer_data.h. Net 1 has "1000"
  // there and three base folds, net 5 has "1011" and one.
  BaseFold,    // line in the outline colour, before the paint
  // The starting point has to lie strictly inside the base square, with that square closed on all
  // four sides by then. For the base square (1, 1), which spans offsets 100 to 200 both ways,
  // {110, 110} does.
  Paint,       // flood fill of the base face from `from`
  // Each of these repeats the two end points of a BaseFold row in the same table. Without its
  // partner, a base fold would stay on the page in the outline colour and look like a side to be
  // cut.
  ErasedFold,  // a base fold after the paint: the background colour
  // Drawn once, since these folds take no part in closing the base face. Six squares joined
  // without a ring have five folds, so the ErasedFold and Fold rows of a table add up to five:
  // three and two in net 1, one and four in net 5.
  Fold,        // any other fold after the paint: the fold colour
};

// One row of a figure. Coordinates are offsets from the drawing origin, with y growing down the
// page, and may be negative, as in net 11. The rows use designated initializers, which C++
// requires in the order of the members, so reordering the members here breaks the tables.
struct NetStroke {
  StrokeKind kind;
  Offset from;
  // The default lets Paint rows leave it out. It also means that a line row without it still
  // compiles and runs to the drawing origin {0, 0}.
  Offset to = {};  // unused by Paint
};

// Ties a stroke table to its label. The two use different coordinates: strokes move with the
// drawing origin, while the label stays at its own page position, so moving kNetOrigin alone would
// pull the figures away from their labels.
struct NetFigure {
  // A view, not a copy: it points into one of the constant arrays below, which live as long as the
  // program. A span also lets the tables differ in length, here from 16 rows (nets 4 and 11) to 20
  // (nets 9 and 10). Whoever draws them must go from front to back.
  std::span<const NetStroke> strokes;  // in drawing order
  std::string_view label;
  // To compare it with the strokes, subtract kNetOrigin: {400, 280} is offset {200, 230}.
  PagePoint at;  // top-left corner of the label
};

using enum StrokeKind;

// Squares (0,0), (0,1), (0,2), (1,1), (2,1) and (3,1), with (0,1) as the base face. Just its left
// side lies on the outline, as part of the stroke from {0, 0} to {0, 300}, so three base folds
// close the rest before the paint starts at the square's centre.
inline constexpr NetStroke kNet1Strokes[] = {
    {.kind = Outline, .from = {0, 0}, .to = {0, 300}},           // outline
    {.kind = Outline, .from = {0, 0}, .to = {100, 0}},           // outline
    {.kind = Outline, .from = {100, 0}, .to = {100, 100}},       // outline
    {.kind = Outline, .from = {100, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {0, 300}},       // outline
    {.kind = BaseFold, .from = {0, 100}, .to = {100, 100}},      // (0,0)/(0,1)
    {.kind = BaseFold, .from = {0, 200}, .to = {100, 200}},      // (0,1)/(0,2)
    {.kind = BaseFold, .from = {100, 100}, .to = {100, 200}},    // (0,1)/(1,1)
    {.kind = Paint, .from = {50, 150}},                          // paint
    {.kind = ErasedFold, .from = {0, 100}, .to = {100, 100}},    // (0,0)/(0,1)
    {.kind = ErasedFold, .from = {0, 200}, .to = {100, 200}},    // (0,1)/(0,2)
    {.kind = ErasedFold, .from = {100, 100}, .to = {100, 200}},  // (0,1)/(1,1)
    {.kind = Fold, .from = {200, 100}, .to = {200, 200}},        // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// The base face is (0,1), at the left end of the row of four, with (0,2) below it and (1,0) above
// its neighbour. Square (0,0) is empty here, so the outline starts at {0, 100}. The fold under
// (1,0) and the erased fold beside the base face meet at {100, 100}; the one drawn later settles
// the colour there, so swapping these rows can change that corner.
inline constexpr NetStroke kNet2Strokes[] = {
    {.kind = Outline, .from = {0, 100}, .to = {0, 300}},         // outline
    {.kind = Outline, .from = {0, 100}, .to = {100, 100}},       // outline
    {.kind = Outline, .from = {100, 100}, .to = {100, 0}},       // outline
    {.kind = Outline, .from = {100, 0}, .to = {200, 0}},         // outline
    {.kind = Outline, .from = {200, 0}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {0, 300}},       // outline
    {.kind = BaseFold, .from = {0, 200}, .to = {100, 200}},      // (0,1)/(0,2)
    {.kind = BaseFold, .from = {100, 100}, .to = {100, 200}},    // (0,1)/(1,1)
    {.kind = Paint, .from = {10, 110}},                          // paint
    {.kind = Fold, .from = {100, 100}, .to = {200, 100}},        // (1,0)/(1,1)
    {.kind = ErasedFold, .from = {0, 200}, .to = {100, 200}},    // (0,1)/(0,2)
    {.kind = ErasedFold, .from = {100, 100}, .to = {100, 200}},  // (0,1)/(1,1)
    {.kind = Fold, .from = {200, 100}, .to = {200, 200}},        // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// As net 2, but the upper square is (2,0), one column further right. The base face and its two
// neighbours are unchanged, and so are the base folds, the paint and the erased folds.
inline constexpr NetStroke kNet3Strokes[] = {
    {.kind = Outline, .from = {0, 100}, .to = {0, 300}},         // outline
    {.kind = Outline, .from = {0, 100}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {200, 0}},       // outline
    {.kind = Outline, .from = {200, 0}, .to = {300, 0}},         // outline
    {.kind = Outline, .from = {300, 0}, .to = {300, 100}},       // outline
    {.kind = Outline, .from = {300, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {0, 300}},       // outline
    {.kind = BaseFold, .from = {0, 200}, .to = {100, 200}},      // (0,1)/(0,2)
    {.kind = BaseFold, .from = {100, 100}, .to = {100, 200}},    // (0,1)/(1,1)
    {.kind = Paint, .from = {10, 110}},                          // paint
    {.kind = Fold, .from = {200, 100}, .to = {300, 100}},        // (2,0)/(2,1)
    {.kind = ErasedFold, .from = {0, 200}, .to = {100, 200}},    // (0,1)/(0,2)
    {.kind = ErasedFold, .from = {100, 100}, .to = {100, 200}},  // (0,1)/(1,1)
    {.kind = Fold, .from = {200, 100}, .to = {200, 200}},        // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// The upper square is now (3,0), at the end of the row. Its right side is in line with that of
// (3,1), so one stroke from {400, 0} to {400, 200} covers both, and the outline needs eight
// strokes where nets 2 and 3 need ten.
inline constexpr NetStroke kNet4Strokes[] = {
    {.kind = Outline, .from = {0, 100}, .to = {0, 300}},         // outline
    {.kind = Outline, .from = {0, 100}, .to = {300, 100}},       // outline
    {.kind = Outline, .from = {300, 100}, .to = {300, 0}},       // outline
    {.kind = Outline, .from = {300, 0}, .to = {400, 0}},         // outline
    {.kind = Outline, .from = {400, 0}, .to = {400, 200}},       // outline
    {.kind = Outline, .from = {400, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {0, 300}},       // outline
    {.kind = BaseFold, .from = {0, 200}, .to = {100, 200}},      // (0,1)/(0,2)
    {.kind = BaseFold, .from = {100, 100}, .to = {100, 200}},    // (0,1)/(1,1)
    {.kind = Paint, .from = {10, 110}},                          // paint
    {.kind = Fold, .from = {300, 100}, .to = {400, 100}},        // (3,0)/(3,1)
    {.kind = ErasedFold, .from = {0, 200}, .to = {100, 200}},    // (0,1)/(0,2)
    {.kind = ErasedFold, .from = {100, 100}, .to = {100, 200}},  // (0,1)/(1,1)
    {.kind = Fold, .from = {200, 100}, .to = {200, 200}},        // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// The lower square hangs from (1,1) instead of the base face (0,1). The base face now touches one
// neighbour, so a single base fold closes it and a single erased fold follows the paint. The folds
// above and below (1,1) do not border the base face and keep the fold colour.
inline constexpr NetStroke kNet5Strokes[] = {
    {.kind = Outline, .from = {0, 100}, .to = {0, 200}},         // outline
    {.kind = Outline, .from = {0, 100}, .to = {100, 100}},       // outline
    {.kind = Outline, .from = {100, 100}, .to = {100, 0}},       // outline
    {.kind = Outline, .from = {100, 0}, .to = {200, 0}},         // outline
    {.kind = Outline, .from = {200, 0}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {200, 200}},     // outline
    {.kind = Outline, .from = {200, 200}, .to = {200, 300}},     // outline
    {.kind = Outline, .from = {200, 300}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {0, 200}},       // outline
    {.kind = BaseFold, .from = {100, 100}, .to = {100, 200}},    // (0,1)/(1,1)
    {.kind = Paint, .from = {10, 110}},                          // paint
    {.kind = Fold, .from = {100, 100}, .to = {200, 100}},        // (1,0)/(1,1)
    {.kind = Fold, .from = {100, 200}, .to = {200, 200}},        // (1,1)/(1,2)
    {.kind = ErasedFold, .from = {100, 100}, .to = {100, 200}},  // (0,1)/(1,1)
    {.kind = Fold, .from = {200, 100}, .to = {200, 200}},        // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// As net 5 with the upper square moved from (1,0) to (2,0). The base face is still (0,1) with one
// neighbour, (1,1).
inline constexpr NetStroke kNet6Strokes[] = {
    {.kind = Outline, .from = {0, 100}, .to = {0, 200}},         // outline
    {.kind = Outline, .from = {0, 100}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {200, 0}},       // outline
    {.kind = Outline, .from = {200, 0}, .to = {300, 0}},         // outline
    {.kind = Outline, .from = {300, 0}, .to = {300, 100}},       // outline
    {.kind = Outline, .from = {300, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {200, 200}},     // outline
    {.kind = Outline, .from = {200, 200}, .to = {200, 300}},     // outline
    {.kind = Outline, .from = {200, 300}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {0, 200}},       // outline
    {.kind = BaseFold, .from = {100, 100}, .to = {100, 200}},    // (0,1)/(1,1)
    {.kind = Paint, .from = {10, 110}},                          // paint
    {.kind = Fold, .from = {200, 100}, .to = {300, 100}},        // (2,0)/(2,1)
    {.kind = Fold, .from = {100, 200}, .to = {200, 200}},        // (1,1)/(1,2)
    {.kind = ErasedFold, .from = {100, 100}, .to = {100, 200}},  // (0,1)/(1,1)
    {.kind = Fold, .from = {200, 100}, .to = {200, 200}},        // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// From here to net 11 the base face is (1,1), so the paint starts at {110, 110}. It has neighbours
// above, below and to the right; its left side is the upper half of the outline stroke from {100,
// 300} to {100, 100}. The fold between (0,0) and (1,0) touches the base face only at a corner, so
// it counts as an ordinary fold.
inline constexpr NetStroke kNet7Strokes[] = {
    {.kind = Outline, .from = {0, 0}, .to = {0, 100}},           // outline
    {.kind = Outline, .from = {0, 0}, .to = {200, 0}},           // outline
    {.kind = Outline, .from = {200, 0}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {200, 200}},     // outline
    {.kind = Outline, .from = {200, 200}, .to = {200, 300}},     // outline
    {.kind = Outline, .from = {200, 300}, .to = {100, 300}},     // outline
    {.kind = Outline, .from = {100, 300}, .to = {100, 100}},     // outline
    {.kind = Outline, .from = {100, 100}, .to = {0, 100}},       // outline
    {.kind = BaseFold, .from = {100, 100}, .to = {200, 100}},    // (1,0)/(1,1)
    {.kind = BaseFold, .from = {100, 200}, .to = {200, 200}},    // (1,1)/(1,2)
    {.kind = BaseFold, .from = {200, 100}, .to = {200, 200}},    // (1,1)/(2,1)
    {.kind = Paint, .from = {110, 110}},                         // paint
    {.kind = ErasedFold, .from = {100, 100}, .to = {200, 100}},  // (1,0)/(1,1)
    {.kind = ErasedFold, .from = {100, 200}, .to = {200, 200}},  // (1,1)/(1,2)
    {.kind = Fold, .from = {100, 0}, .to = {100, 100}},          // (0,0)/(1,0)
    {.kind = ErasedFold, .from = {200, 100}, .to = {200, 200}},  // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// The base face has neighbours above and to the right. Its lower side is part of the outline
// stroke from {300, 200} to {100, 200}, which also runs under (2,1), so no base fold is needed
// there.
inline constexpr NetStroke kNet8Strokes[] = {
    {.kind = Outline, .from = {0, 0}, .to = {0, 100}},           // outline
    {.kind = Outline, .from = {0, 0}, .to = {200, 0}},           // outline
    {.kind = Outline, .from = {200, 0}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 300}},     // outline
    {.kind = Outline, .from = {400, 300}, .to = {300, 300}},     // outline
    {.kind = Outline, .from = {300, 300}, .to = {300, 200}},     // outline
    {.kind = Outline, .from = {300, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 100}},     // outline
    {.kind = Outline, .from = {100, 100}, .to = {0, 100}},       // outline
    {.kind = BaseFold, .from = {100, 100}, .to = {200, 100}},    // (1,0)/(1,1)
    {.kind = BaseFold, .from = {200, 100}, .to = {200, 200}},    // (1,1)/(2,1)
    {.kind = Paint, .from = {110, 110}},                         // paint
    {.kind = ErasedFold, .from = {100, 100}, .to = {200, 100}},  // (1,0)/(1,1)
    {.kind = Fold, .from = {300, 200}, .to = {400, 200}},        // (3,1)/(3,2)
    {.kind = Fold, .from = {100, 0}, .to = {100, 100}},          // (0,0)/(1,0)
    {.kind = ErasedFold, .from = {200, 100}, .to = {200, 200}},  // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// As net 8 with the lowest square at (2,2) instead of (3,2). That square interrupts the lower side
// of the row, so the side under the base face becomes a stroke of its own, {200, 200} to {100,
// 200}.
inline constexpr NetStroke kNet9Strokes[] = {
    {.kind = Outline, .from = {0, 0}, .to = {0, 100}},           // outline
    {.kind = Outline, .from = {0, 0}, .to = {200, 0}},           // outline
    {.kind = Outline, .from = {200, 0}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {300, 200}},     // outline
    {.kind = Outline, .from = {300, 200}, .to = {300, 300}},     // outline
    {.kind = Outline, .from = {300, 300}, .to = {200, 300}},     // outline
    {.kind = Outline, .from = {200, 300}, .to = {200, 200}},     // outline
    {.kind = Outline, .from = {200, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 100}},     // outline
    {.kind = Outline, .from = {100, 100}, .to = {0, 100}},       // outline
    {.kind = BaseFold, .from = {100, 100}, .to = {200, 100}},    // (1,0)/(1,1)
    {.kind = BaseFold, .from = {200, 100}, .to = {200, 200}},    // (1,1)/(2,1)
    {.kind = Paint, .from = {110, 110}},                         // paint
    {.kind = ErasedFold, .from = {100, 100}, .to = {200, 100}},  // (1,0)/(1,1)
    {.kind = Fold, .from = {200, 200}, .to = {300, 200}},        // (2,1)/(2,2)
    {.kind = Fold, .from = {100, 0}, .to = {100, 100}},          // (0,0)/(1,0)
    {.kind = ErasedFold, .from = {200, 100}, .to = {200, 200}},  // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};
// Three pairs of squares descending like stairs: (0,0) and (1,0), (1,1) and (2,1), (2,2) and
// (3,2). The last fold is therefore in the bottom row, at x 300 from y 200 to 300, where nets 1 to
// 9 have theirs in the middle row.
inline constexpr NetStroke kNet10Strokes[] = {
    {.kind = Outline, .from = {0, 0}, .to = {0, 100}},           // outline
    {.kind = Outline, .from = {0, 0}, .to = {200, 0}},           // outline
    {.kind = Outline, .from = {200, 0}, .to = {200, 100}},       // outline
    {.kind = Outline, .from = {200, 100}, .to = {300, 100}},     // outline
    {.kind = Outline, .from = {300, 100}, .to = {300, 200}},     // outline
    {.kind = Outline, .from = {300, 200}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {400, 300}},     // outline
    {.kind = Outline, .from = {400, 300}, .to = {200, 300}},     // outline
    {.kind = Outline, .from = {200, 300}, .to = {200, 200}},     // outline
    {.kind = Outline, .from = {200, 200}, .to = {100, 200}},     // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 100}},     // outline
    {.kind = Outline, .from = {100, 100}, .to = {0, 100}},       // outline
    {.kind = BaseFold, .from = {100, 100}, .to = {200, 100}},    // (1,0)/(1,1)
    {.kind = BaseFold, .from = {200, 100}, .to = {200, 200}},    // (1,1)/(2,1)
    {.kind = Paint, .from = {110, 110}},                         // paint
    {.kind = ErasedFold, .from = {100, 100}, .to = {200, 100}},  // (1,0)/(1,1)
    {.kind = Fold, .from = {200, 200}, .to = {300, 200}},        // (2,1)/(2,2)
    {.kind = Fold, .from = {100, 0}, .to = {100, 100}},          // (0,0)/(1,0)
    {.kind = ErasedFold, .from = {200, 100}, .to = {200, 200}},  // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 200}, .to = {300, 300}},        // (2,2)/(3,2)
};
// Two rows of three, (1,1) to (3,1) above (-1,2) to (1,2), joined between (1,1) and (1,2). The net
// reaches one column left of the drawing origin: offset -100 is page x 100 with kNetOrigin. Code
// that takes offsets to be zero or more would lose the leftmost square.
inline constexpr NetStroke kNet11Strokes[] = {
    {.kind = Outline, .from = {-100, 200}, .to = {-100, 300}},   // outline
    {.kind = Outline, .from = {-100, 200}, .to = {100, 200}},    // outline
    {.kind = Outline, .from = {100, 200}, .to = {100, 100}},     // outline
    {.kind = Outline, .from = {100, 100}, .to = {400, 100}},     // outline
    {.kind = Outline, .from = {400, 100}, .to = {400, 200}},     // outline
    {.kind = Outline, .from = {400, 200}, .to = {200, 200}},     // outline
    {.kind = Outline, .from = {200, 200}, .to = {200, 300}},     // outline
    {.kind = Outline, .from = {200, 300}, .to = {-100, 300}},    // outline
    {.kind = BaseFold, .from = {200, 100}, .to = {200, 200}},    // (1,1)/(2,1)
    {.kind = BaseFold, .from = {100, 200}, .to = {200, 200}},    // (1,1)/(1,2)
    {.kind = Paint, .from = {110, 110}},                         // paint
    {.kind = Fold, .from = {0, 200}, .to = {0, 300}},            // (-1,2)/(0,2)
    {.kind = Fold, .from = {100, 200}, .to = {100, 300}},        // (0,2)/(1,2)
    {.kind = ErasedFold, .from = {100, 200}, .to = {200, 200}},  // (1,1)/(1,2)
    {.kind = ErasedFold, .from = {200, 100}, .to = {200, 200}},  // (1,1)/(2,1)
    {.kind = Fold, .from = {300, 100}, .to = {300, 200}},        // (2,1)/(3,1)
};

// Entry n - 1 is net n, the same order as the rows of kAnswerData, so a net's figure and its
// patterns share an index. The size is fixed: a missing row would leave a last entry with no
// strokes and an empty label, not a compile error. Each label stands at y 280, offset 230, level
// with the bottom row of squares, and its x avoids the squares there: net 5 has one ending at page
// x 400 and its label starts at 450, while net 9 has one starting at 400 and its label starts at
// 200.
inline constexpr std::array<NetFigure, 11> kNetFigures = {{
    {.strokes = kNet1Strokes, .label = "No.1", .at = {400, 280}},    // net 1
    {.strokes = kNet2Strokes, .label = "No.2", .at = {400, 280}},    // net 2
    {.strokes = kNet3Strokes, .label = "No.3", .at = {400, 280}},    // net 3
    {.strokes = kNet4Strokes, .label = "No.4", .at = {400, 280}},    // net 4
    {.strokes = kNet5Strokes, .label = "No.5", .at = {450, 280}},    // net 5
    {.strokes = kNet6Strokes, .label = "No.6", .at = {450, 280}},    // net 6
    {.strokes = kNet7Strokes, .label = "No.7", .at = {450, 280}},    // net 7
    {.strokes = kNet8Strokes, .label = "No.8", .at = {250, 280}},    // net 8
    {.strokes = kNet9Strokes, .label = "No.9", .at = {200, 280}},    // net 9
    {.strokes = kNet10Strokes, .label = "No.10", .at = {180, 280}},  // net 10
    {.strokes = kNet11Strokes, .label = "No.11", .at = {410, 280}},  // net 11
}};

}  // namespace figures
