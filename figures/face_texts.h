// The cube's faces by name, as said: one text a face, in the order of
// kCubeFaces (figures/cube_faces.h).
#pragma once

#include <array>

#include "figures/cube_faces.h"
#include "figures/texts.h"

namespace figures {

inline constexpr std::array<const Text*, kCubeFaces.size()> kFaceTexts = {
    &texts::kFaceTop,     // top
    &texts::kFaceBottom,  // bottom
    &texts::kFaceFront,   // front
    &texts::kFaceBack,    // back
    &texts::kFaceLeft,    // left
    &texts::kFaceRight,   // right
};

}  // namespace figures
