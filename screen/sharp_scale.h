// The page at a fractional scale: sharp scaling, and area averaging below
// the page's own size.
//
// Sharp scaling enlarges each page pixel by nearest neighbour to the whole
// number just above the target scale and reduces that smoothly (by area)
// to the target. An enlargement by a whole number only repeats pixels, so
// the result is the page reduced by area straight to the target: a screen
// pixel shows the page pixels under it in proportion to how much of it
// each covers. Above the page's size a screen pixel spans at most two page
// pixels each way, so every page pixel covers the same area to within one
// screen pixel and only the one screen pixel an edge between page pixels
// runs through is blended. Below the page's size the same averaging lets a
// one-pixel line fade instead of dropping out.
//
// Colours are blended byte by byte in the framebuffer's own format (any
// 32-bit format of four 8-bit channels), with weights in 1/256.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/framebuffer.h"
#include "screen/page_changes.h"
#include "screen/page_fit.h"

namespace screen {

// The page pixels one output pixel of an axis shows, with their weights.
struct AxisTaps {
  int count_max = 0;       // taps stored per output pixel
  std::vector<int> first;  // the first page pixel
  std::vector<int> count;  // how many page pixels from `first`
  // count_max weights per output pixel, in 1/256, adding up to 256.
  std::vector<std::uint16_t> weights;

  int size() const { return static_cast<int>(first.size()); }
  const std::uint16_t* weights_of(int output) const {
    return weights.data() + static_cast<std::size_t>(output) * count_max;
  }
};

// The taps of `output_extent` pixels showing `page_extent` page pixels.
AxisTaps axis_taps(int output_extent, int page_extent);

// The output pixels, relative to the placement, that page pixels
// [page_start, page_end) contribute to: [first, end).
struct OutputSpan {
  int first = 0;
  int end = 0;
};
OutputSpan output_span(int page_start, int page_end, int output_extent,
                       int page_extent);

// Draws the page at fractional placements. What depends only on the
// placement and the colours (the taps, and the colour of every pair of
// neighbouring page pixels at every weight the row uses) is worked out once
// and kept until either changes.
class SharpScaler {
 public:
  // Draws every framebuffer pixel that the page pixels of `rect` contribute
  // to, and returns that framebuffer rectangle. Parts outside the
  // framebuffer are left out.
  PixelRect draw(const PagePixels& page, PixelRect rect,
                 const PixelColours& colours, const PagePlacement& placement,
                 Framebuffer target);

 private:
  void prepare(const PagePlacement& placement, const PixelColours& colours);
  void prepare_groups();
  // Output columns [first, end) of one page row, scaled along the row, to
  // the same columns of `row` (at least those; a row has kGroup slack).
  void scale_row(const std::uint8_t* source, int first, int end,
                 std::uint32_t* row);
  // Along the row by groups of kWidth colours, one copy per page pixel of
  // [first_pixel, last_pixel]: `pairs` holds each one's pair with its right
  // neighbour.
  template <int kWidth>
  void copy_groups(const std::uint8_t* pairs, int first_pixel, int last_pixel,
                   std::uint32_t* row) const;

  bool prepared_ = false;
  PagePlacement placement_;
  PixelColours colours_{};
  AxisTaps across_;
  AxisTaps down_;
  // At a scale of at least 1, per output column: its first page pixel in
  // the low 16 bits, above them the slot of its weight in pair_colours_.
  std::vector<std::uint32_t> columns_;
  // 256 colours per weight slot: the pair (left | right << 4) blended.
  std::vector<std::uint32_t> pair_colours_;
  // Where the row repeats a few patterns (most screens), per page pixel i
  // the output columns whose first page pixel is i, all made of the pair
  // (i, i + 1): their count in the low 8 bits, the pattern above them;
  // per pattern and pair, group_width_ colours, of which the count are
  // used. Four up to a scale of 4 (a small table, short copies); eight up
  // to 8, past the 6 of a 5120 × 2880 screen.
  static constexpr int kGroup = 8;  // the widest
  int group_width_ = 0;
  std::vector<std::uint32_t> groups_;
  std::vector<int> group_start_;  // the first output column of each group
  std::vector<std::uint32_t> group_colours_;
  // Room for the page rows one draw scales along the row, a slot each;
  // which row a slot holds is known only within that draw (see draw()).
  int row_stride_ = 0;  // per slot: the width and slack
  std::vector<std::uint32_t> scaled_;
  std::vector<const std::uint32_t*> sources_;
};

}  // namespace screen
