// Lifting the edge table's end points onto the unit cube.
#include "game/folding/cube_corners.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "figures/cube_faces.h"

namespace folding {

namespace {

// Inverts the figure's projection by trying the eight corners of the unit cube, which gives each
// edge in the figure's table its two ends in space. The other lookups rest on that list: an edge's
// number from its ends, the corners at z = 0, the face lying in a given plane. Nothing is cached,
// so each call rebuilds the list.
constexpr int kEdgePx = 100;
constexpr int kRecedePx = 50;  // across and up, per unit of depth

// (1, 0, 1) goes to dx = 100 + 0 - 50 = 50 and dy = 150 - 100 - 0 = 50. No two corners share an
// offset: dx (-50, 0, 50 or 100) settles x and y, and dy then settles z.
constexpr figures::Offset shown_at(Point3 p) {
  return {kEdgePx * p.x + kRecedePx * p.y - kRecedePx,
          kEdgePx + kRecedePx - kEdgePx * p.z - kRecedePx * p.y};
}

// Smaller end first, so that edges compare equal whichever way round their ends were given.
CubeEdge ordered(Point3 a, Point3 b) {
  if (b < a) std::swap(a, b);
  return {a, b};
}

}  // namespace

std::optional<Point3> corner_shown_at(figures::Offset offset) {
  for (int x = 0; x <= 1; ++x)
    for (int y = 0; y <= 1; ++y)
      for (int z = 0; z <= 1; ++z) {
        const figures::Offset o = shown_at({x, y, z});
        if (o.dx == offset.dx && o.dy == offset.dy) return Point3{x, y, z};
      }
  return std::nullopt;
}

std::vector<NumberedEdge> numbered_edges() {
  std::vector<NumberedEdge> edges;
  for (const figures::Edge& e : figures::kEdges) {
    const std::optional<Point3> a = corner_shown_at(e.from);
    const std::optional<Point3> b = corner_shown_at(e.to);
    if (!a || !b)
      throw std::logic_error("an edge of the cube figure is off the cube");
    // Table order is kept, and cube_face_facing relies on it: edge k must stand at index k - 1.
    edges.push_back({e.number, ordered(*a, *b)});
  }
  return edges;
}

std::vector<figures::Offset> base_face_corners() {
  std::vector<figures::Offset> corners;
  for (const NumberedEdge& e : numbered_edges())
    if (e.edge.a.z == 0 && e.edge.b.z == 0)
      for (Point3 p : {e.edge.a, e.edge.b}) {
        const figures::Offset o = shown_at(p);
        if (std::none_of(corners.begin(), corners.end(),
                         [&](figures::Offset c) {
                           return c.dx == o.dx && c.dy == o.dy;
                         }))
          corners.push_back(o);
      }
  // Round the face: by angle about its centre.
  double cx = 0, cy = 0;
  for (figures::Offset c : corners) {
    cx += c.dx / static_cast<double>(corners.size());
    cy += c.dy / static_cast<double>(corners.size());
  }
  // About the centre (25, 125), with dy growing downwards, rising angles give (0, 100), (100,
  // 100), (50, 150), (-50, 150): clockwise from the back left.
  std::sort(corners.begin(), corners.end(),
            [&](figures::Offset a, figures::Offset b) {
              return std::atan2(a.dy - cy, a.dx - cx) <
                     std::atan2(b.dy - cy, b.dx - cx);
            });
  return corners;
}

int edge_number_of(const CubeEdge& edge) {
  for (const NumberedEdge& e : numbered_edges())
    if (e.edge == ordered(edge.a, edge.b)) return e.number;
  return 0;
}

int cube_face_facing(Point3 outward) {
  if (std::abs(outward.x) + std::abs(outward.y) + std::abs(outward.z) != 1)
    return -1;
  // The face's corners lie where the coordinate along the normal is 1 for
  // a normal pointing up its axis, 0 for one pointing down.
  const int sum = outward.x + outward.y + outward.z;
  const int plane = sum > 0 ? 1 : 0;
  const std::vector<NumberedEdge> edges = numbered_edges();
  for (int f = 0; f < static_cast<int>(figures::kCubeFaces.size()); ++f) {
    bool on_plane = true;
    // Multiplying by sum cancels the normal's sign: for (0, 0, -1) it leaves plain z, compared
    // with plane 0.
    for (int number : figures::kCubeFaces[f].edges)
      for (Point3 p : {edges[number - 1].edge.a, edges[number - 1].edge.b})
        on_plane = on_plane && sum * (outward.x * p.x + outward.y * p.y +
                                      outward.z * p.z) ==
                                   plane;
    if (on_plane) return f;
  }
  return -1;
}

}  // namespace folding
