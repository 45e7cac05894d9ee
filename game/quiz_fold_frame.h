// One picture of the quiz's net folding into the cube where it is drawn:
// each square as a filled polygon, shaded by how it faces the viewer, the
// farthest first.
//
// The view looks at the page from in front and a little from the left and
// below, so that what rises from the page is seen shifted left and down:
// the flat net is seen exactly as drawn, the folded cube shows its top and
// two sides.
#pragma once

#include <array>
#include <vector>

#include "game/quiz_folding.h"
#include "screen/primitives.h"

namespace game {

struct FoldedSquare {
  int square;  // an index into NetFolding::squares
  std::array<screen::PolygonPoint, 4> corners;  // clockwise as on the net
  int shade;                                    // 0 lit, 1 half, 2 dark
};

// Where a point of the folding lies on the page (figures::kQuizNetOrigin the
// grid's origin, the base square placed where the net shows it).
screen::PolygonPoint seen_at(const NetFolding& folding, Vector3 point);

// The squares at `fraction` of the fold, the farthest from the viewer first.
std::vector<FoldedSquare> fold_frame(const NetFolding& folding,
                                     double fraction);

// Where corner i of the outline lies at that stage.
screen::PolygonPoint corner_seen_at(const NetFolding& folding, int corner,
                                    double fraction);

}  // namespace game
