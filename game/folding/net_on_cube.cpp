// Folding a net of the figures and naming where its parts land.
#include "game/folding/net_on_cube.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "figures/cube_faces.h"
#include "figures/net_figures.h"
#include "game/folding/cube_corners.h"

namespace folding {

namespace {

// Folds a numbered net and records, for its squares and outline, where each lands on the cube.
// fold_net fills the squares from the folding first, since the later steps read their placements;
// it then builds the tree of squares from the base, walks the outline into corners and edges, and
// lastly pairs those edges. squares_of_faces goes the other way, from a set of cuts to the square
// on each face, by turning the folded net about the upright axis until its outline matches the
// cuts.
Point3 operator+(Point3 a, Point3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3 operator-(Point3 a) { return {-a.x, -a.y, -a.z}; }

// Gives squares.size() for a cell that isn't there; the callers use the result as an index
// unchecked, so they must pass a square of the net.
int index_of(const std::vector<Cell>& squares, Cell cell) {
  return static_cast<int>(std::find(squares.begin(), squares.end(), cell) -
                          squares.begin());
}

// A corner of the net grid, in squares.
struct GridPoint {
  int column;
  int row;
  auto operator<=>(const GridPoint&) const = default;
};

// The side's ends, clockwise round its square on the page: round the whole
// outline too, since the squares lie on the same hand of every side.
std::pair<GridPoint, GridPoint> ends_of(const SquareSide& s) {
  const int c = s.square.column, r = s.square.row;
  const std::array<GridPoint, 4> round = {
      {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}};
  // Needs Side to count Top, Right, Bottom, Left from 0. Left, 3, wraps round: from (c, r + 1)
  // back to (c, r).
  const int i = static_cast<int>(s.side);
  return {round[i], round[(i + 1) % 4]};
}

// Where a corner of a folded square lands.
Point3 landing(const FacePlacement& f, GridPoint p) {
  Point3 at = f.origin;
  if (p.column > f.square.column) at = at + f.along_column;
  if (p.row > f.square.row) at = at + f.along_row;
  return at;
}

// The squares hung on the base square across the folds, nearest first.
void hang(NetOnCube& net) {
  const std::vector<Cell>& cells = net.shape.squares;
  net.unfolding_order = {net.base};
  net.squares[net.base].hangs_on = net.base;
  // Breadth first, with unfolding_order itself as the queue: it grows while next walks along it.
  for (std::size_t next = 0; next < net.unfolding_order.size(); ++next) {
    const int from = net.unfolding_order[next];
    // A fold is stored from one of its two squares, so it is tried from both; the way back to the
    // parent is dropped because the parent is already in the order.
    for (const SquareSide& fold : net.shape.folds)
      for (const SquareSide& s : {fold, opposite(fold)}) {
        if (s.square != cells[from]) continue;
        const int to = index_of(cells, neighbour(s));
        if (std::find(net.unfolding_order.begin(), net.unfolding_order.end(),
                      to) != net.unfolding_order.end())
          continue;
        net.squares[to].hangs_on = from;
        net.squares[to].hinge = opposite(s).side;
        net.unfolding_order.push_back(to);
      }
  }
}

void trace_outline(NetOnCube& net) {
  std::map<GridPoint, SquareSide> leaving;
  for (const SquareSide& s : net.shape.outline) leaving[ends_of(s).first] = s;
  if (leaving.size() != net.shape.outline.size())
    throw BadNetTable("the outline passes a corner twice");
  // The top-left corner: the first of the topmost row, by column.
  GridPoint start = leaving.begin()->first;
  // GridPoint sorts by column first, so the map's first key may lie lower down: (0, 1) sorts
  // before (1, 0), yet the walk must start at (1, 0).
  for (const auto& [p, side] : leaving)
    if (std::tie(p.row, p.column) < std::tie(start.row, start.column))
      start = p;
  std::map<Cell, const FacePlacement*> placed;
  for (const FoldedSquare& s : net.squares) placed[s.square] = &s.placement;
  GridPoint p = start;
  do {
    const SquareSide side = leaving.at(p);
    net.corners.push_back(
        {.at = {p.column * kFigureSquare, p.row * kFigureSquare},
         .corner = landing(*placed.at(side.square), p)});
    const int here = static_cast<int>(net.edges.size());
    // Edge i leaves corner i, as both lists grow together. partner and cube_edge hold placeholders
    // until pair_edges sets them.
    net.edges.push_back({.side = side,
                         .from = here,
                         .to = here + 1,
                         .partner = -1,
                         .cube_edge = 0});
    p = ends_of(side).second;
  } while (p != start && net.edges.size() <= net.shape.outline.size());
  if (p != start || net.edges.size() != net.shape.outline.size())
    throw BadNetTable("the outline is not one loop");
  // The last edge closes the loop: of 14 edges, number 13 was given to = 14, which is no corner.
  net.edges.back().to = 0;
}

void pair_edges(NetOnCube& net, const Folding& folding) {
  for (OutlineEdge& e : net.edges) {
    const FacePlacement& face = *std::find_if(
        folding.faces.begin(), folding.faces.end(),
        [&](const FacePlacement& f) { return f.square == e.side.square; });
    e.cube_edge = edge_number_of(cube_edge_of(face, e.side.side));
  }
  // Partners are indices into net.edges and point at each other, so trace_outline must have run
  // before.
  for (const GluePair& pair : folding.pairs) {
    auto at = [&](const SquareSide& s) {
      return static_cast<int>(
          std::find_if(net.edges.begin(), net.edges.end(),
                       [&](const OutlineEdge& e) { return e.side == s; }) -
          net.edges.begin());
    };
    const int first = at(pair.first), second = at(pair.second);
    net.edges[first].partner = second;
    net.edges[second].partner = first;
  }
}

}  // namespace

NetOnCube fold_net(int number) {
  NetOnCube net;
  net.net = number;
  try {
    // The number isn't checked here: it must be from 1 to the size of kNetFigures.
    net.shape = shape_of(figures::kNetFigures[number - 1]);
    const Folding folding = fold(net.shape, Seen::Inside);
    net.base = index_of(net.shape.squares, net.shape.base);
    // Faces come in the order of shape.squares, so an index from index_of serves for net.squares
    // too.
    for (const FacePlacement& f : folding.faces)
      net.squares.push_back({.square = f.square,
                             .face = cube_face_facing(f.outward),
                             .opposite = 0,
                             .hangs_on = 0,
                             .hinge = Side::Top,
                             .placement = f});
    // fold refuses two squares with one normal, so among six squares each finds its opposite.
    for (FoldedSquare& s : net.squares)
      s.opposite = static_cast<int>(
          std::find_if(net.squares.begin(), net.squares.end(),
                       [&](const FoldedSquare& t) {
                         return t.placement.outward == -s.placement.outward;
                       }) -
          net.squares.begin());
    hang(net);
    trace_outline(net);
    pair_edges(net, folding);
    for (const SquareSide& f : net.shape.folds) {
      const FoldedSquare& s =
          net.squares[index_of(net.shape.squares, f.square)];
      net.fold_edges.push_back(
          edge_number_of(cube_edge_of(s.placement, f.side)));
    }
  } catch (const BadNetTable& e) {
    throw BadNetTable("net " + std::to_string(number) + ": " + e.what());
  }
  return net;
}

std::optional<std::array<int, 6>> squares_of_faces(
    const NetOnCube& net, const std::bitset<12>& cuts) {
  // A quarter turn about the upright axis through the cube's middle.
  const auto turn_point = [](Point3 p) { return Point3{1 - p.y, p.x, p.z}; };
  // A direction turns without the shift by 1 that keeps points inside the unit cube: (1, 0, 0)
  // becomes (0, 1, 0).
  const auto turn_vector = [](Point3 v) { return Point3{-v.y, v.x, v.z}; };
  const std::vector<NumberedEdge> edges = numbered_edges();
  // Only upright turns are tried, so the base square stays on the bottom face and a mirrored net
  // doesn't match. If several turns fit, the first is returned.
  for (int quarters = 0; quarters < 4; ++quarters) {
    std::bitset<12> glued;
    for (const OutlineEdge& e : net.edges) {
      CubeEdge turned = edges[e.cube_edge - 1].edge;
      for (int q = 0; q < quarters; ++q)
        turned = {turn_point(turned.a), turn_point(turned.b)};
      // Two glued sides set the same bit, so 14 outline sides mark 7 edges. Turning may swap an
      // edge's ends, which edge_number_of puts back in order.
      glued[edge_number_of(turned) - 1] = true;
    }
    if (glued != cuts) continue;
    std::array<int, 6> at{};
    for (int s = 0; s < static_cast<int>(net.squares.size()); ++s) {
      Point3 normal = net.squares[s].placement.outward;
      for (int q = 0; q < quarters; ++q) normal = turn_vector(normal);
      // Indexed by face, holding the square: the reverse of FoldedSquare's face, after the turn.
      at[cube_face_facing(normal)] = s;
    }
    return at;
  }
  return std::nullopt;
}

}  // namespace folding
