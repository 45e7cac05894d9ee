// The shared folding model's names, as the sheets use them.
#pragma once

#include "game/folding/cube_corners.h"
#include "game/folding/net_folding.h"
#include "game/folding/net_shape.h"

namespace print {

using folding::BadNetTable;
using folding::base_face_corners;
using folding::Cell;
using folding::contains;
using folding::corner_shown_at;
using folding::cube_edge_of;
using folding::CubeEdge;
using folding::FacePlacement;
using folding::fold;
using folding::Folding;
using folding::GluePair;
using folding::kFigureSquare;
using folding::mirrored;
using folding::neighbour;
using folding::NetShape;
using folding::numbered_edges;
using folding::NumberedEdge;
using folding::opposite;
using folding::Point3;
using folding::shape_of;
using folding::Side;
using folding::SquareSide;

}  // namespace print
