// Whether the eye sees a point of the opening cube or a face of one of its
// frames stands in front of it.
#pragma once

#include <vector>

#include "game/cube_opening.h"

namespace game {

// Seen unless a face of `faces` (CubeOpening::frame) crosses the line from
// CubeOpening::kEye to `point` before it; a point on a face's own side or
// corner is not hidden by that face.
bool seen_by_eye(const std::vector<OpeningFace>& faces, SpacePoint point);

}  // namespace game
