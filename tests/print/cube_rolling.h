// Rolling a cube over a net that lies on the desk: a second way to fold a
// net, sharing nothing with the sheets' own folding.
//
// The cube stands on the base square and rolls over one side of its square
// at a time onto the next; the face that comes down on a square is the face
// that square becomes when the paper is folded up round the cube, so the
// side of the paper touching the cube is the inside. Rolling only ever turns
// the cube a quarter about an edge: it can never become its mirror image.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace print_test {

// A square of the desk, x to the east, y to the north.
struct DeskSquare {
  int x, y;
  auto operator<=>(const DeskSquare&) const = default;
};

enum class Compass { East, North, West, South };

struct DeskSide {
  DeskSquare square;
  Compass side;
  auto operator<=>(const DeskSide&) const = default;
};

// Which edge of the cube figure (1..12) each outline side of the net lies
// on once folded, the cube standing on `base` seen as the figure shows it
// (its base face at the bottom). Empty when the squares do not fold into a
// cube: two on one face, or squares joined round a ring.
std::optional<std::map<DeskSide, int>> roll_cube(
    const std::vector<DeskSquare>& squares, DeskSquare base);

// Twelve "0"/"1", character k − 1 for edge k, as in the answer data.
std::string cut_pattern(const std::vector<int>& edges);

}  // namespace print_test
