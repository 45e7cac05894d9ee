// Drawing the icon's net with the page primitives, then reading it out.
#include "platform/icon_picture.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "figures/thumbnail_table.h"
#include "screen/page.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace icon {
namespace {

using figures::kThumbnailSquare;
using screen::LineMode;

// A palette index the icon never draws with (the program draws with it
// nowhere either): what is left of it is the transparent surround.
constexpr int kSurround = 1;
constexpr int kSquareInside = 0;

const figures::Thumbnail& icon_thumbnail() {
  return figures::kThumbnails[kIconNet - 1];
}

// A thumbnail box in grid squares from the thumbnail's origin.
struct GridBox {
  int left, top, right, bottom;
};

GridBox in_squares(const figures::PageBox& box) {
  const figures::PagePoint origin = icon_thumbnail().origin;
  const auto squares = [](int pixels) {
    if (pixels % kThumbnailSquare != 0) {
      throw std::logic_error("a thumbnail box is off its square grid");
    }
    return pixels / kThumbnailSquare;
  };
  return {squares(box.left - origin.x), squares(box.top - origin.y),
          squares(box.right - origin.x), squares(box.bottom - origin.y)};
}

// The base fill is a square's inside shrunk by one pixel.
GridBox base_square() {
  const figures::PageBox& fill = icon_thumbnail().base_fill;
  return in_squares(
      {fill.left - 1, fill.top - 1, fill.right + 1, fill.bottom + 1});
}

}  // namespace

IconLayout icon_layout(int size) {
  int columns = 0;
  int rows = 0;
  for (const figures::PageBox& box : icon_thumbnail().outlines) {
    const GridBox squares = in_squares(box);
    columns = std::max(columns, squares.right);
    rows = std::max(rows, squares.bottom);
  }
  const int margin = size / 16;
  const int square = (size - 1 - 2 * margin) / std::max(columns, rows);
  const int line = 2 * (square / 24) + 1;
  return {.square = square,
          .line = line,
          .left = (size - (columns * square + 1)) / 2,
          .top = (size - (rows * square + 1)) / 2,
          .columns = columns,
          .rows = rows};
}

IconImage draw_icon(int size) {
  if (size < 16 || size > 256) {
    throw std::invalid_argument(
        "an icon size from 16 to 256 was expected, not " +
        std::to_string(size));
  }
  const IconLayout layout = icon_layout(size);
  const int half = layout.line / 2;
  const auto x_of = [&](int squares) {
    return static_cast<float>(layout.left + squares * layout.square);
  };
  const auto y_of = [&](int squares) {
    return static_cast<float>(layout.top + squares * layout.square);
  };

  // Large: only its top-left corner is used.
  auto page = std::make_unique<screen::Page>();
  screen::clear_page(*page, kSurround);
  // The squares' black insides, out to the outer edge of their outlines.
  for (const figures::PageBox& box : icon_thumbnail().outlines) {
    const GridBox b = in_squares(box);
    screen::draw_line(*page, x_of(b.left) - half, y_of(b.top) - half,
                      x_of(b.right) + half, y_of(b.bottom) + half,
                      kSquareInside, LineMode::FilledBox, kSquareInside);
  }
  const GridBox base = base_square();
  screen::draw_line(*page, x_of(base.left), y_of(base.top), x_of(base.right),
                    y_of(base.bottom), figures::kThumbnailBaseColour,
                    LineMode::FilledBox, figures::kThumbnailBaseColour);
  // The thumbnail's box outlines, thickened on both sides of each line.
  for (const figures::PageBox& box : icon_thumbnail().outlines) {
    const GridBox b = in_squares(box);
    for (int d = -half; d <= half; ++d) {
      screen::draw_line(*page, x_of(b.left) + d, y_of(b.top) + d,
                        x_of(b.right) - d, y_of(b.bottom) - d,
                        figures::kThumbnailOutlineColour, LineMode::Box, 0);
    }
  }

  IconImage image{.size = size, .pixels = {}};
  image.pixels.reserve(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int index = page->at(x, y);
      const screen::Rgb& rgb = screen::kPalette[index];
      image.pixels.push_back(index == kSurround
                                 ? Rgba{0, 0, 0, 0}
                                 : Rgba{rgb.r, rgb.g, rgb.b, 255});
    }
  }
  return image;
}

}  // namespace icon
