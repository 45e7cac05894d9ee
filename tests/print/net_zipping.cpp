// Zipping a net's outline shut, corner by corner.
#include "tests/print/net_zipping.h"

#include <algorithm>

namespace print_test {

namespace {

using print::Cell;
using print::Side;
using print::SquareSide;

struct Corner {
  int x, y;
  bool operator==(const Corner&) const = default;
};

// Sides run clockwise round their square (y grows downwards).
std::pair<Corner, Corner> ends(const SquareSide& s) {
  const int x = s.square.column;
  const int y = s.square.row;
  switch (s.side) {
    case Side::Top:
      return {{x, y}, {x + 1, y}};
    case Side::Right:
      return {{x + 1, y}, {x + 1, y + 1}};
    case Side::Bottom:
      return {{x + 1, y + 1}, {x, y + 1}};
    case Side::Left:
      return {{x, y + 1}, {x, y}};
  }
  return {};
}

int squares_round(const std::vector<Cell>& squares, Corner c) {
  int n = 0;
  for (Cell cell : {Cell{c.x - 1, c.y - 1}, Cell{c.x, c.y - 1},
                    Cell{c.x - 1, c.y}, Cell{c.x, c.y}})
    if (print::contains(squares, cell)) ++n;
  return n;
}

}  // namespace

std::optional<std::vector<SidePair>> zip_outline(
    const std::vector<Cell>& squares) {
  std::vector<SquareSide> sides;
  for (Cell square : squares)
    for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left}) {
      const SquareSide s{square, side};
      if (!print::contains(squares, print::neighbour(s))) sides.push_back(s);
    }

  // The outline in walking order; a corner where two walks could go on
  // (squares touching only at a corner) is not handled.
  std::vector<SquareSide> walk = {sides.front()};
  while (walk.size() < sides.size()) {
    const Corner at = ends(walk.back()).second;
    std::vector<SquareSide> next;
    for (const SquareSide& s : sides)
      if (ends(s).first == at) next.push_back(s);
    if (next.size() != 1) return std::nullopt;
    if (next.front() == walk.front()) return std::nullopt;  // two outlines
    walk.push_back(next.front());
  }
  // angle[i]: the corner between walk[i] and walk[i + 1].
  std::vector<int> angle;
  for (const SquareSide& s : walk)
    angle.push_back(squares_round(squares, ends(s).second));

  std::vector<SidePair> pairs;
  while (!walk.empty()) {
    const auto whole = std::find(angle.begin(), angle.end(), 3);
    if (whole == angle.end()) return std::nullopt;
    const std::size_t n = walk.size();
    const std::size_t i = static_cast<std::size_t>(whole - angle.begin());
    const SquareSide a = walk[i];
    const SquareSide b = walk[(i + 1) % n];
    pairs.push_back(a < b ? SidePair{a, b} : SidePair{b, a});
    if (n == 2) break;
    // Turn the lists so the glued sides sit at 1 and 2, then merge the
    // corners before 1 and after 2.
    const std::size_t shift = (i + n - 1) % n;
    std::rotate(walk.begin(), walk.begin() + static_cast<long>(shift),
                walk.end());
    std::rotate(angle.begin(), angle.begin() + static_cast<long>(shift),
                angle.end());
    angle[0] += angle[2];
    if (angle[0] > 3) return std::nullopt;
    walk.erase(walk.begin() + 1, walk.begin() + 3);
    angle.erase(angle.begin() + 1, angle.begin() + 3);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace print_test
