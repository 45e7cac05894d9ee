// Block drawing of the page, over plain memory.
#include "screen/page_blit.h"

#include <algorithm>
#include <cstring>

#include "screen/sharp_scale.h"

namespace screen {
namespace {

// Page rows are packed without padding, so width alone gives the offset. Framebuffer rows must go
// through frame_row instead, because their pitch may be larger than their width.
const std::uint8_t* row_of(const PagePixels& pixels, int y) {
  return pixels.data() + static_cast<std::size_t>(y) * kPageWidth;
}

// One page row of `rect` as blocks `Scale` pixels wide, then copied to the
// block's other rows. Pixels go two page pixels at a time through a table of
// all 256 pairs, each entry the 2 × Scale framebuffer pixels they become.
template <int Scale>
void draw_blocks_fixed(const PagePixels& page, PixelRect rect,
                       const PixelColours& colours, int origin_x, int origin_y,
                       Framebuffer target) {
  using Pair = std::array<std::uint32_t, 2 * Scale>;
  // The low four bits of the index are the left pixel, the high four the right one. At Scale 2,
  // entry 0x21 holds colour 1 twice, then colour 2 twice.
  std::array<Pair, 256> pairs;
  for (int i = 0; i < 256; ++i) {
    for (int k = 0; k < Scale; ++k) {
      pairs[i][k] = colours[i & 15];
      pairs[i][Scale + k] = colours[i >> 4];
    }
  }
  const std::size_t bytes =
      static_cast<std::size_t>(rect.width) * Scale * sizeof(std::uint32_t);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* source = row_of(page, y) + rect.x;
    std::uint32_t* first =
        frame_row(target, origin_y + y * Scale) + origin_x + rect.x * Scale;
    std::uint32_t* out = first;
    int x = 0;
    for (; x + 1 < rect.width; x += 2, out += 2 * Scale) {
      // Masking to four bits keeps the index below 256 whatever byte the page holds.
      const int pair = (source[x] & 15) | (source[x + 1] & 15) << 4;
      std::memcpy(out, pairs[pair].data(), sizeof(Pair));
    }
    // An odd width leaves one pixel over. Only the first half of its entry is copied, so nothing
    // is written to the right of the rectangle.
    if (x < rect.width) {
      std::memcpy(out, pairs[source[x] & 15].data(), Scale * 4);
    }
    // The finished row is the source for the rest of the block, so colours are looked up once per
    // page row. At Scale 1 this loop does nothing.
    for (int k = 1; k < Scale; ++k) {
      std::memcpy(frame_row(target, origin_y + y * Scale + k) + origin_x +
                      rect.x * Scale,
                  first, bytes);
    }
  }
}

// Any other whole scale, pixel by pixel.
void draw_blocks_any(const PagePixels& page, PixelRect rect,
                     const PixelColours& colours, int origin_x, int origin_y,
                     Framebuffer target, int scale) {
  const std::size_t bytes =
      static_cast<std::size_t>(rect.width) * scale * sizeof(std::uint32_t);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* source = row_of(page, y) + rect.x;
    std::uint32_t* first =
        frame_row(target, origin_y + y * scale) + origin_x + rect.x * scale;
    std::uint32_t* out = first;
    for (int x = 0; x < rect.width; ++x, out += scale) {
      std::fill_n(out, scale, colours[source[x] & 15]);
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(frame_row(target, origin_y + y * scale + k) + origin_x +
                      rect.x * scale,
                  first, bytes);
    }
  }
}

}  // namespace

PixelRect draw_page(const PagePixels& page, PixelRect rect,
                    const PixelColours& colours, const PagePlacement& placement,
                    Framebuffer target) {
  // This scaler lives for a single call, so nothing it prepares carries over to the next draw.
  SharpScaler scaler;
  return draw_page(page, rect, colours, placement, target, scaler);
}

PixelRect draw_page(const PagePixels& page, PixelRect rect,
                    const PixelColours& colours, const PagePlacement& placement,
                    Framebuffer target, SharpScaler& scaler) {
  const int s = placement.whole_scale;
  // A whole_scale of zero or less marks a fractional placement, which goes to the scaler before
  // any of the clipping below.
  if (s <= 0) return scaler.draw(page, rect, colours, placement, target);
  rect = intersect(rect, {0, 0, kPageWidth, kPageHeight});
  // Only page pixels whose blocks lie wholly in the framebuffer are drawn;
  // the placement always fits, so this only guards against a wrong one.
  const PixelRect fits{(std::max(0, -placement.x) + s - 1) / s,
                       (std::max(0, -placement.y) + s - 1) / s,
                       (target.width - placement.x) / s -
                           (std::max(0, -placement.x) + s - 1) / s,
                       (target.height - placement.y) / s -
                           (std::max(0, -placement.y) + s - 1) / s};
  // The near edge rounds up and the far edge down, so partly visible blocks drop out. With s = 2,
  // placement.x = -3 and a target 1000 wide, columns 2 to 500 remain: column 2 starts at
  // framebuffer x 1, and column 500 ends at 998. If nothing fits, intersect returns an empty
  // rectangle.
  rect = intersect(rect, fits);
  if (rect.empty()) return {};
  const int x = placement.x;
  const int y = placement.y;
  // The scale becomes a template argument here, giving the block copies a size fixed at compile
  // time. Larger scales take the general loop.
  switch (s) {
    case 1:
      draw_blocks_fixed<1>(page, rect, colours, x, y, target);
      break;
    case 2:
      draw_blocks_fixed<2>(page, rect, colours, x, y, target);
      break;
    case 3:
      draw_blocks_fixed<3>(page, rect, colours, x, y, target);
      break;
    case 4:
      draw_blocks_fixed<4>(page, rect, colours, x, y, target);
      break;
    default:
      draw_blocks_any(page, rect, colours, x, y, target, s);
      break;
  }
  // The result is in framebuffer pixels and covers the clipped rectangle, not the one asked for.
  // At s = 2 and placement (0, 40), page rectangle {10, 20, 3, 2} gives {20, 80, 6, 4}.
  return {placement.x + rect.x * s, placement.y + rect.y * s, rect.width * s,
          rect.height * s};
}

void fill_framebuffer(Framebuffer target, std::uint32_t value) {
  // Filling row by row leaves any padding between width and pitch untouched.
  for (int y = 0; y < target.height; ++y) {
    std::fill_n(frame_row(target, y), target.width, value);
  }
}

}  // namespace screen
