// The reference fill as the fuzz targets call it: built without their
// instrumentation (see reference_fill_plain.cpp).
#pragma once

#include <cstdint>

#include "screen/page.h"

namespace fuzz {

void plain_reference_fill(screen::Page& page, int x, int y, std::uint8_t paint,
                          std::uint8_t border);

}  // namespace fuzz
