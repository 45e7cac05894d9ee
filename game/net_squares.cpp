// Net squares from the net figures: folds name the squares, the paint point
// names the base.
#include "game/net_squares.h"

#include <algorithm>

#include "figures/net_figures.h"

namespace game {

namespace {

constexpr int floor_div(int a, int b) {
  // Rounds down for a positive b: −50 by 100 gives −(149 / 100) = −1, and −100 gives −(199 / 100)
  // = −1.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr NetSquares read_squares(const figures::NetFigure& figure) {
  NetSquares net{};
  std::size_t count = 0;
  // Neighbouring folds share a square, so repeats are dropped; the bound keeps writes inside the
  // six places.
  auto add = [&](Square s) {
    for (std::size_t i = 0; i < count; ++i)
      if (net.squares[i] == s) return;
    if (count < net.squares.size()) net.squares[count++] = s;
  };
  for (const figures::NetStroke& stroke : figure.strokes) {
    const figures::Offset a = stroke.from, b = stroke.to;
    if (stroke.kind == figures::StrokeKind::Paint) {
      net.base = {floor_div(a.dx, figures::kNetSquare),
                  floor_div(a.dy, figures::kNetSquare)};
      continue;
    }
    if (stroke.kind != figures::StrokeKind::Fold &&
        stroke.kind != figures::StrokeKind::ErasedFold)
      continue;
    // The smaller end names the fold whichever way it is drawn: one from (100, 100) to (100, 0)
    // gives column 1, row 0, and so squares (0, 0) and (1, 0).
    const int column = floor_div(std::min(a.dx, b.dx), figures::kNetSquare);
    const int row = floor_div(std::min(a.dy, b.dy), figures::kNetSquare);
    if (a.dy == b.dy) {  // a horizontal fold: the squares above and below
      add({column, row - 1});
      add({column, row});
    } else {  // a vertical fold: the squares left and right
      add({column - 1, row});
      add({column, row});
    }
  }
  // Sorts only the places filled, so that unused ones cannot mix in.
  std::sort(net.squares.begin(), net.squares.begin() + count,
            [](Square p, Square q) {
              return p.row != q.row ? p.row < q.row : p.column < q.column;
            });
  return net;
}

constexpr std::array<NetSquares, 11> read_all() {
  std::array<NetSquares, 11> all{};
  for (std::size_t n = 0; n < all.size(); ++n)
    all[n] = read_squares(figures::kNetFigures[n]);
  return all;
}

// Being constexpr, the table is worked out while compiling.
constexpr std::array<NetSquares, 11> kNetSquares = read_all();

}  // namespace

// Net numbers start at 1 and are not checked here; the reference stays valid as long as the
// program runs.
const NetSquares& net_squares(int net) { return kNetSquares[net - 1]; }

SquareBox box_of(std::span<const Square> squares) {
  // Needs at least one square.
  Square low = squares.front(), high = squares.front();
  for (const Square& s : squares) {
    low = {std::min(low.column, s.column), std::min(low.row, s.row)};
    high = {std::max(high.column, s.column), std::max(high.row, s.row)};
  }
  // Both end squares count, hence the + 1: columns −1 to 2 span 4.
  return {low, high.column - low.column + 1, high.row - low.row + 1};
}

}  // namespace game
