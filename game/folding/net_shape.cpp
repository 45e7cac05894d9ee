// Reading a net's squares, base face, folds and outline from its figure.
#include "game/folding/net_shape.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace folding {

namespace {

constexpr int kSquaresPerNet = 6;
constexpr int kFoldsPerNet = 5;

// Figure offsets are whole squares, also left of the origin.
int floor_square(int offset) {
  // Division in C++ rounds towards zero, so a negative offset with a remainder needs one less: −50
  // gives 0, then −1, while −100 gives −1 without the step.
  int q = offset / kFigureSquare;
  if (offset % kFigureSquare != 0 && offset < 0) --q;
  return q;
}

// Holds left of and above the origin too: the remainder of −200 is 0.
bool on_grid(int offset) { return offset % kFigureSquare == 0; }

// A line of the figure along the grid, as unit segments: horizontal ones
// name the square below them (Top), vertical ones the square right of them
// (Left).
std::vector<SquareSide> unit_segments(const figures::NetStroke& stroke) {
  const figures::Offset a = stroke.from;
  const figures::Offset b = stroke.to;
  if (a.dx != b.dx && a.dy != b.dy)
    throw BadNetTable(
        "a line of the figure is neither horizontal nor vertical");
  // Checked before any division below: on the grid, plain division is exact for negative offsets
  // as well, so floor_square is not needed there.
  if (!on_grid(a.dx) || !on_grid(a.dy) || !on_grid(b.dx) || !on_grid(b.dy))
    throw BadNetTable("a line of the figure is off the grid of squares");
  std::vector<SquareSide> segments;
  if (a.dy == b.dy) {
    const int row = a.dy / kFigureSquare;
    // The smaller end comes first, so the direction a stroke is drawn in does not matter: from 200
    // to 0 gives columns 0 and 1. A stroke of no length gives no segments, which shape_of refuses
    // for a fold.
    for (int c = std::min(a.dx, b.dx) / kFigureSquare;
         c < std::max(a.dx, b.dx) / kFigureSquare; ++c)
      segments.push_back({{c, row}, Side::Top});
  } else {
    const int column = a.dx / kFigureSquare;
    for (int r = std::min(a.dy, b.dy) / kFigureSquare;
         r < std::max(a.dy, b.dy) / kFigureSquare; ++r)
      segments.push_back({{column, r}, Side::Left});
  }
  return segments;
}

// The segment as a side of the square on its other side.
SquareSide flipped(const SquareSide& segment) { return opposite(segment); }

bool is_fold(const figures::NetStroke& stroke) {
  return stroke.kind == figures::StrokeKind::Fold ||
         stroke.kind == figures::StrokeKind::ErasedFold;
}

// The five folds join the six squares into one piece.
bool connected(const std::vector<Cell>& squares,
               const std::vector<SquareSide>& folds) {
  // Starts from the first square, so the list must not be empty; shape_of has counted six by then.
  // The list grows while it is walked, hence the index: push_back may move the elements and
  // invalidate iterators.
  std::vector<Cell> reached = {squares.front()};
  for (std::size_t i = 0; i < reached.size(); ++i)
    for (const SquareSide& fold : folds) {
      // A fold can be crossed from either of its squares, so both ends are tried.
      const Cell ends[2] = {fold.square, neighbour(fold)};
      for (int e = 0; e < 2; ++e)
        if (ends[e] == reached[i] && !contains(reached, ends[1 - e]))
          reached.push_back(ends[1 - e]);
    }
  return reached.size() == squares.size();
}

}  // namespace

Cell neighbour(const SquareSide& s) {
  switch (s.side) {
    case Side::Top:
      return {s.square.column, s.square.row - 1};
    case Side::Right:
      return {s.square.column + 1, s.square.row};
    case Side::Bottom:
      return {s.square.column, s.square.row + 1};
    case Side::Left:
      return {s.square.column - 1, s.square.row};
  }
  // Reached only by a value outside the four sides.
  return s.square;
}

SquareSide opposite(const SquareSide& s) {
  // Indexed by the Side values, so it must keep the enum's order. Top of square (2, 1) becomes
  // Bottom of (2, 0); applied twice, the function gives back the side it began with.
  constexpr Side kFacing[] = {Side::Bottom, Side::Left, Side::Top, Side::Right};
  return {neighbour(s), kFacing[static_cast<int>(s.side)]};
}

bool contains(const std::vector<Cell>& squares, Cell cell) {
  return std::find(squares.begin(), squares.end(), cell) != squares.end();
}

NetShape mirrored(const NetShape& shape) {
  // Column c covers x from c to c + 1; x → −x puts it on −c − 1.
  auto cell = [](Cell c) { return Cell{-c.column - 1, c.row}; };
  auto side = [&](const SquareSide& s) {
    // Also in the enum's order: only Left and Right change places.
    constexpr Side kMirror[] = {Side::Top, Side::Left, Side::Bottom,
                                Side::Right};
    return SquareSide{cell(s.square), kMirror[static_cast<int>(s.side)]};
  };
  NetShape m;
  for (Cell c : shape.squares) m.squares.push_back(cell(c));
  // Mirroring reverses the columns within a row, so the squares are put back in row, then column
  // order.
  std::sort(m.squares.begin(), m.squares.end(), [](Cell a, Cell b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  });
  m.base = cell(shape.base);
  // Folds stay named from their upper or left square.
  for (const SquareSide& f : shape.folds) {
    const SquareSide s = side(f);
    // A fold on the Right of column 0 mirrors to the Left of column −1, and opposite names it
    // again as the Right of column −2. A Bottom fold stays as it is.
    m.folds.push_back(s.side == Side::Left ? opposite(s) : s);
  }
  for (const SquareSide& s : shape.outline) m.outline.push_back(side(s));
  std::sort(m.outline.begin(), m.outline.end());
  return m;
}

NetShape shape_of(const figures::NetFigure& figure) {
  NetShape shape;
  bool painted = false;
  std::vector<SquareSide> outline_segments;
  for (const figures::NetStroke& stroke : figure.strokes) {
    if (stroke.kind == figures::StrokeKind::Paint) {
      // The paint point may lie anywhere inside its square, so it is rounded down rather than
      // checked against the grid. If several strokes paint, the last one sets the base.
      shape.base = {floor_square(stroke.from.dx), floor_square(stroke.from.dy)};
      painted = true;
    } else if (is_fold(stroke)) {
      const std::vector<SquareSide> segments = unit_segments(stroke);
      if (segments.size() != 1)
        throw BadNetTable("a fold line is not one side of a square long");
      // unit_segments names the lower or right square; flipping gives the upper or left one, with
      // side Bottom or Right, as NetShape's folds promise.
      shape.folds.push_back(flipped(segments.front()));
    } else if (stroke.kind == figures::StrokeKind::Outline) {
      for (const SquareSide& s : unit_segments(stroke))
        outline_segments.push_back(s);
    }
  }
  if (!painted) throw BadNetTable("the figure paints no base face");
  if (shape.folds.size() != kFoldsPerNet)
    throw BadNetTable("the figure has " + std::to_string(shape.folds.size()) +
                      " fold lines, not five");

  // The base goes in first, so one that no fold touches is still counted, and connected, which
  // starts from the front, then finds it cut off. Sorting therefore has to wait until after that
  // check.
  shape.squares.push_back(shape.base);
  for (const SquareSide& fold : shape.folds)
    for (Cell cell : {fold.square, neighbour(fold)})
      if (!contains(shape.squares, cell)) shape.squares.push_back(cell);
  if (shape.squares.size() != kSquaresPerNet)
    throw BadNetTable("the fold lines border " +
                      std::to_string(shape.squares.size()) +
                      " squares, not six");
  // Six squares held in one piece by five folds leave no fold to spare: a fold drawn twice or one
  // closing a ring would leave some square unreached.
  if (!connected(shape.squares, shape.folds))
    throw BadNetTable("the fold lines do not hold the squares together");
  // Cell's own comparison takes the column first, so the row-first order is spelled out here.
  std::sort(shape.squares.begin(), shape.squares.end(), [](Cell a, Cell b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  });

  // Every side of a square that is no fold is outline, drawn exactly once.
  for (Cell square : shape.squares)
    for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left}) {
      const SquareSide s{square, side};
      // A side is outline when no square of the net lies across it. With five adjoining pairs, 6 ·
      // 4 − 5 · 2 leaves fourteen.
      if (!contains(shape.squares, neighbour(s))) shape.outline.push_back(s);
    }
  std::sort(shape.outline.begin(), shape.outline.end());
  std::vector<SquareSide> drawn;
  // Along the net's lower and right edges the square a segment names lies outside the net;
  // flipping names the same side from the inside, as shape.outline does.
  for (const SquareSide& segment : outline_segments)
    drawn.push_back(contains(shape.squares, segment.square) ? segment
                                                            : flipped(segment));
  std::sort(drawn.begin(), drawn.end());
  // Both lists are sorted alike and keep duplicates, so a side that is missing, drawn twice or
  // drawn away from the net makes them differ.
  if (drawn != shape.outline)
    throw BadNetTable("the outline strokes do not trace the squares' edge");
  return shape;
}

}  // namespace folding
