// Reading the cuts: pieces and loops from the joined edges, then the flat
// shape by unfolding the faces across the joined edges from the bottom face.
#include "game/cut_reading.h"

#include <algorithm>
#include <optional>

#include "figures/cube_faces.h"

namespace game {

namespace {

using figures::kCubeFaces;

constexpr int kFaces = 6;

// The two faces an edge joins, and where the edge stands in each face's
// round of four.
struct EdgeEnds {
  int face[2];
  int side[2];
};

constexpr std::array<EdgeEnds, 13> make_edge_ends() {
  std::array<EdgeEnds, 13> ends{};
  std::array<int, 13> found{};
  for (int f = 0; f < kFaces; ++f)
    for (int side = 0; side < 4; ++side) {
      const int edge = kCubeFaces[f].edges[side];
      ends[edge].face[found[edge]] = f;
      ends[edge].side[found[edge]] = side;
      ++found[edge];
    }
  return ends;
}

constexpr std::array<EdgeEnds, 13> kEdgeEnds = make_edge_ends();

// Page directions, clockwise from up: the order the faces list their edges.
constexpr std::array<Square, 4> kSteps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// The eight ways to turn or turn over a grid of squares.
struct GridMove {
  int xx, xy, yx, yy;
  bool turns_over() const { return xx * yy - xy * yx < 0; }
  Square operator()(Square s) const {
    return {xx * s.column + xy * s.row, yx * s.column + yy * s.row};
  }
};

constexpr std::array<GridMove, 8> kGridMoves = {{
    {1, 0, 0, 1},    // as it lies
    {0, -1, 1, 0},   // a quarter turn
    {-1, 0, 0, -1},  // a half turn
    {0, 1, -1, 0},   // three quarter turns
    {-1, 0, 0, 1},   // left to right
    {1, 0, 0, -1},   // top to bottom
    {0, 1, 1, 0},    // about a diagonal
    {0, -1, -1, 0},  // about the other diagonal
}};
constexpr GridMove kLeftToRight = kGridMoves[4];

using Squares = std::array<Square, kFaces>;

// The squares moved so that their top-left bound lies at `corner`.
Squares placed_at(Squares squares, Square corner) {
  const Square low = box_of(squares).top_left;
  for (Square& s : squares)
    s = {s.column - low.column + corner.column, s.row - low.row + corner.row};
  return squares;
}

bool same_squares(Squares a, Squares b) {
  auto order = [](Square p, Square q) {
    return p.row != q.row ? p.row < q.row : p.column < q.column;
  };
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  return a == b;
}

struct Fit {
  Squares squares;  // the unfolding moved onto the net's figure
  bool turned_over;
};

// The unfolding laid on net `net`'s figure by a turn (preferred) or a
// turning over, if its shape is that net's; with `base`, only ways that also
// bring the bottom face onto the base face count.
std::optional<Fit> fit_onto(const Squares& unfolded, int net, bool base) {
  const NetSquares& target = net_squares(net);
  const Square corner = box_of(target.squares).top_left;
  std::optional<Fit> best;
  for (const GridMove& move : kGridMoves) {
    Squares moved;
    for (int f = 0; f < kFaces; ++f) moved[f] = move(unfolded[f]);
    moved = placed_at(moved, corner);
    if (!same_squares(moved, target.squares)) continue;
    if (base && !(moved[figures::kBaseCubeFace] == target.base)) continue;
    if (!move.turns_over()) return Fit{moved, false};
    if (!best) best = Fit{moved, true};
  }
  return best;
}

}  // namespace

CutSet cuts_of(const std::array<float, 13>& flags) {
  CutSet cuts;
  for (int edge = 1; edge <= 12; ++edge) cuts[edge - 1] = flags[edge] == 1;
  return cuts;
}

CutReading read_cuts(const CutSet& cuts, int chosen_net) {
  CutReading reading;

  // Pieces: faces joined by an uncut edge belong together. A joined edge
  // between faces already together closes a loop.
  std::array<int, kFaces> piece = {0, 1, 2, 3, 4, 5};
  auto piece_of = [&piece](int f) {
    while (piece[f] != f) f = piece[f];
    return f;
  };
  bool loop = false;
  reading.pieces = kFaces;
  for (int edge = 1; edge <= 12; ++edge) {
    if (cuts[edge - 1]) continue;
    const int a = piece_of(kEdgeEnds[edge].face[0]);
    const int b = piece_of(kEdgeEnds[edge].face[1]);
    if (a == b) {
      loop = true;
    } else {
      piece[a] = b;
      --reading.pieces;
    }
  }
  if (reading.pieces > 1) {
    reading.verdict = CutVerdict::Pieces;
    return reading;
  }
  if (loop) {
    reading.verdict = CutVerdict::Loop;
    return reading;
  }

  // Flat: lay the bottom face down, back edge up, and fold each face out
  // across its joined edges. A face reached across its side s from the
  // face's side d (a page direction) turns so that s faces back the other way.
  Squares at{};
  std::array<int, kFaces> turn{};
  std::array<bool, kFaces> laid{};
  const int bottom = figures::kBaseCubeFace;
  laid[bottom] = true;
  reading.unfolded_from[bottom] = bottom;
  reading.unfolding_order[0] = bottom;
  int count = 1;
  for (int next = 0; next < count; ++next) {
    const int face = reading.unfolding_order[next];
    for (int side = 0; side < 4; ++side) {
      const int edge = kCubeFaces[face].edges[side];
      if (cuts[edge - 1]) continue;
      const EdgeEnds& ends = kEdgeEnds[edge];
      const int end = ends.face[0] == face ? 1 : 0;
      const int other = ends.face[end];
      if (laid[other]) continue;
      const int direction = (side + turn[face]) % 4;
      at[other] = {at[face].column + kSteps[direction].column,
                   at[face].row + kSteps[direction].row};
      turn[other] = ((direction + 2 - ends.side[end]) % 4 + 4) % 4;
      laid[other] = true;
      reading.unfolded_from[other] = face;
      reading.unfolding_order[count++] = other;
    }
  }

  // Which net: its shape by turning or turning over; then whether the
  // bottom face lies on its base face, and the right way up.
  for (int net = 1; net <= 11; ++net) {
    const std::optional<Fit> shape = fit_onto(at, net, false);
    if (!shape) continue;
    reading.net = net;
    const std::optional<Fit> with_base = fit_onto(at, net, true);
    if (with_base && !with_base->turned_over) {
      reading.verdict =
          net == chosen_net ? CutVerdict::RightNet : CutVerdict::OtherNet;
      reading.face_squares = with_base->squares;
      return reading;
    }
    const Fit& fit = with_base ? *with_base : *shape;
    reading.verdict =
        with_base ? CutVerdict::Mirrored : CutVerdict::BaseElsewhere;
    reading.face_squares = fit.squares;
    if (fit.turned_over) {
      // Shown as it lies when turned the right way up: the net's figure
      // mirrored left to right.
      Squares mirrored;
      for (int f = 0; f < kFaces; ++f)
        mirrored[f] = kLeftToRight(fit.squares[f]);
      reading.face_squares =
          placed_at(mirrored, box_of(net_squares(net).squares).top_left);
    }
    return reading;
  }
  return reading;  // not reached: every flat unfolding is one of the nets
}

}  // namespace game
