// The quiz's folding: what meets on the cube, from the folding model.
#include "game/quiz_folding.h"

#include "game/folding/net_on_cube.h"

namespace game {

namespace {

// Converts the folding model's net into the flat, indexed lists the quiz asks about, and answers
// from them what meets or lies opposite. fold_net fills the squares first, because the sides look
// up their square's index here, and a square not found gives -1. Corners and their cube corners
// are added in step, so one index serves both lists.
int index_of(const std::array<Square, 6>& squares, Square s) {
  for (int i = 0; i < 6; ++i)
    if (squares[i] == s) return i;
  return -1;
}

}  // namespace

NetFolding fold_net(int net) {
  const folding::NetOnCube cube = folding::fold_net(net);
  NetFolding f;
  for (std::size_t i = 0; i < f.squares.size() && i < cube.squares.size();
       ++i) {
    const folding::FoldedSquare& s = cube.squares[i];
    f.squares[i] = {s.square.column, s.square.row};
    f.hangs_from[i] = s.hangs_on;
    f.opposites[i] = s.opposite;
  }
  f.base = cube.base;
  f.opposite = f.opposites[f.base];
  for (const folding::OutlineCorner& corner : cube.corners) {
    f.corners.push_back({corner.at.dx / folding::kFigureSquare,
                         corner.at.dy / folding::kFigureSquare});
    // With coordinates of 0 or 1 each cube corner gets its own number from 0 to 7: (1, 0, 1) gives
    // 1 + 0 + 4 = 5.
    f.cube_corner.push_back(corner.corner.x + 2 * corner.corner.y +
                            4 * corner.corner.z);
  }
  for (const folding::OutlineEdge& edge : cube.edges)
    f.sides.push_back({.from = edge.from,
                       .to = edge.to,
                       .square = index_of(f.squares, {edge.side.square.column,
                                                      edge.side.square.row}),
                       .partner = edge.partner});
  return f;
}

int opposite_of(const NetFolding& folding, int square) {
  return folding.opposites[square];
}

// Outline corners meet when their cube corner numbers are equal. The asked corner is left out, so
// the list is empty when it meets no other.
std::vector<int> corners_meeting(const NetFolding& folding, int corner) {
  std::vector<int> meeting;
  for (std::size_t i = 0; i < folding.corners.size(); ++i)
    if (static_cast<int>(i) != corner &&
        folding.cube_corner[i] == folding.cube_corner[corner])
      meeting.push_back(static_cast<int>(i));
  return meeting;
}

}  // namespace game
