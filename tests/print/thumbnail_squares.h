// A second reading of each net's squares: from the selection thumbnails,
// which are drawn from their own table, not from the large figures.
#pragma once

#include <vector>

#include "tools/print/folding_names.h"

namespace print_test {

struct ThumbnailNet {
  std::vector<print::Cell> squares;  // sorted
  print::Cell base;
};

// Net n is element n − 1.
std::vector<ThumbnailNet> thumbnail_nets();

// The net turned over, as its cut-out sheet prints it: column c becomes
// −c − 1.
ThumbnailNet turned_over(const ThumbnailNet& net);

// Every net turned over.
std::vector<ThumbnailNet> cutout_nets();

}  // namespace print_test
