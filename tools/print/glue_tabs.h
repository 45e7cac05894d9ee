// Glue tabs: one trapezoid on one side of each of the seven glue pairs.
//
// A tab stands outside its side, a quarter of a square deep, its ends
// slanted at 45°. Which side of a pair carries it is chosen by trying every
// choice: tabs must not overlap the net, must keep a small gap from each
// other so they cut apart cleanly, and of the choices left the one giving
// the narrowest, then lowest, sheet wins (the width is what limits the
// square size on portrait paper).
#pragma once

#include <array>
#include <vector>

#include "tools/print/folding_names.h"
#include "tools/print/net_geometry.h"

namespace print {

struct TabShape {
  double depth;  // how far it stands out, in squares
  double inset;  // how far each slanted end cuts in along the side
};

inline constexpr TabShape kTabShape = {.depth = 0.25, .inset = 0.25};

// The space kept between two tabs, in squares.
inline constexpr double kTabGap = 0.05;

struct GlueTab {
  SquareSide side;  // the side it is folded along
  int pair;         // index into the folding's pairs
  Quad outline;     // the side's two ends first, then the outer corners
};

struct Extent {
  double left, top, right, bottom;  // in squares
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

Quad tab_outline(const SquareSide& side, TabShape shape = kTabShape);

// True when the two convex shapes come closer than `gap`; shapes that only
// touch do not clash with a gap of 0.
bool clash(const Quad& a, const Quad& b, double gap);

// One tab per glue pair, in the order of the pairs. Throws BadNetTable when
// no choice keeps the tabs apart.
std::vector<GlueTab> choose_tabs(const NetShape& shape,
                                 const std::vector<GluePair>& pairs);

// The net and its tabs together.
Extent extent_of(const NetShape& shape, const std::vector<GlueTab>& tabs);

}  // namespace print
