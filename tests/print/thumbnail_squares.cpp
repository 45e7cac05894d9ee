// Squares of the thumbnail boxes, on the large figure's grid.
#include "tests/print/thumbnail_squares.h"

#include <algorithm>

#include "figures/thumbnail_table.h"

namespace print_test {

namespace {

// Division rounding down, where C++ rounds towards zero. With squares of 20 px, offsets -1 and -20
// both give -1, and -21 gives -2.
int grid(int page_px, int origin_px) {
  const int offset = page_px - origin_px;
  const int s = figures::kThumbnailSquare;
  return offset >= 0 ? offset / s : -((-offset + s - 1) / s);
}

}  // namespace

std::vector<ThumbnailNet> thumbnail_nets() {
  std::vector<ThumbnailNet> nets;
  for (const figures::Thumbnail& t : figures::kThumbnails) {
    ThumbnailNet net;
    // An outline box may span several squares; its right and bottom edges are exclusive. The
    // contains check keeps a square covered by two boxes from being listed twice.
    for (const figures::PageBox& box : t.outlines)
      for (int c = grid(box.left, t.origin.x); c < grid(box.right, t.origin.x);
           ++c)
        for (int r = grid(box.top, t.origin.y);
             r < grid(box.bottom, t.origin.y); ++r)
          if (!print::contains(net.squares, {c, r}))
            net.squares.push_back({c, r});
    std::sort(net.squares.begin(), net.squares.end());
    // The top left corner of the fill is enough to name the base's cell.
    net.base = {grid(t.base_fill.left, t.origin.x),
                grid(t.base_fill.top, t.origin.y)};
    nets.push_back(net);
  }
  return nets;
}

// Square c spans c to c + 1, so its mirror image spans -c - 1 to -c and is named by its left edge.
// Mirroring reverses the columns, hence the new sort.
ThumbnailNet turned_over(const ThumbnailNet& net) {
  ThumbnailNet turned;
  for (print::Cell c : net.squares)
    turned.squares.push_back({-c.column - 1, c.row});
  std::sort(turned.squares.begin(), turned.squares.end());
  turned.base = {-net.base.column - 1, net.base.row};
  return turned;
}

std::vector<ThumbnailNet> cutout_nets() {
  std::vector<ThumbnailNet> nets;
  for (const ThumbnailNet& net : thumbnail_nets())
    nets.push_back(turned_over(net));
  return nets;
}

}  // namespace print_test
