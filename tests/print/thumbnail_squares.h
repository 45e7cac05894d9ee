// A second reading of each net's squares: from the selection thumbnails,
// which are drawn from their own table, not from the large figures.
#pragma once

#include <vector>

#include "tools/print/net_shape.h"

namespace print_test {

struct ThumbnailNet {
  std::vector<print::Cell> squares;  // sorted
  print::Cell base;
};

// Net n is element n − 1.
std::vector<ThumbnailNet> thumbnail_nets();

}  // namespace print_test
