// The cube figure's corners back in space: which corner of the unit cube
// each end point of the edge table shows.
//
// The figure is an oblique view with 100 px edges: x to the right, depth
// (y) drawn 50 px right and 50 px up per edge, height (z) drawn upwards;
// the front bottom left corner (0, 0, 0) is at offset (−50, 150).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "figures/edge_table.h"
#include "game/folding/net_folding.h"

namespace folding {

// Which corner of {0, 1}³ an edge-table offset shows; empty when none.
std::optional<Point3> corner_shown_at(figures::Offset offset);

// Edge numbers of the cube figure, by the corners they join.
struct NumberedEdge {
  int number;
  CubeEdge edge;  // in figure space
};

std::vector<NumberedEdge> numbered_edges();

// The edges of the face z = 0, the base face, in order round it.
std::vector<figures::Offset> base_face_corners();

// The number of the figure's edge between two corners; 0 when they are no
// edge's ends.
int edge_number_of(const CubeEdge& edge);

// The face of figures::kCubeFaces whose outward normal this is (a unit
// vector along an axis); -1 for any other vector.
int cube_face_facing(Point3 outward);

}  // namespace folding
