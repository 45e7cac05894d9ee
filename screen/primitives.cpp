// Lines, boxes, circles, flood fill and text on a Page, all clipped.
#include "screen/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "screen/fill_map.h"
#include "screen/font.h"

namespace screen {

namespace {

constexpr int kLastX = kPageWidth - 1;
constexpr int kLastY = kPageHeight - 1;

std::uint8_t colour_index(int colour) {
  return static_cast<std::uint8_t>(colour & (kColourCount - 1));
}

// The one clipping pixel setter.
void put_pixel(Page& page, std::int64_t x, std::int64_t y, std::uint8_t c) {
  if (x < 0 || x > kLastX || y < 0 || y > kLastY) return;
  page.pixels[static_cast<std::size_t>(y * kPageWidth + x)] = c;
}

// The clipped fast path: a filled box, corners inclusive, in any order.
void fill_box(Page& page, std::int64_t x1, std::int64_t y1, std::int64_t x2,
              std::int64_t y2, std::uint8_t c) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max<std::int64_t>(x1, 0);
  y1 = std::max<std::int64_t>(y1, 0);
  x2 = std::min<std::int64_t>(x2, kLastX);
  y2 = std::min<std::int64_t>(y2, kLastY);
  if (x1 > x2 || y1 > y2) return;
  for (std::int64_t y = y1; y <= y2; ++y) {
    std::memset(&page.pixels[static_cast<std::size_t>(y * kPageWidth + x1)], c,
                static_cast<std::size_t>(x2 - x1 + 1));
  }
}

// Steps along the major axis; the minor coordinate is t·d/n rounded half up,
// which is exactly what Bresenham's algorithm plots. Only the steps whose
// major coordinate lies on the page are visited, so a line reaching far off
// the page costs no more than one across it.
void plot_line(Page& page, std::int64_t x1, std::int64_t y1, std::int64_t x2,
               std::int64_t y2, std::uint8_t c) {
  std::int64_t dx = x2 - x1;
  std::int64_t dy = y2 - y1;
  bool x_major = std::llabs(dx) >= std::llabs(dy);
  std::int64_t major_start = x_major ? x1 : y1;
  std::int64_t major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
  std::int64_t minor_start = x_major ? y1 : x1;
  std::int64_t minor_delta = x_major ? dy : dx;
  std::int64_t minor_step = minor_delta < 0 ? -1 : 1;
  std::int64_t minor_size = std::llabs(minor_delta);
  std::int64_t n = std::llabs(x_major ? dx : dy);
  std::int64_t last = x_major ? kLastX : kLastY;

  std::int64_t t_lo = 0;
  std::int64_t t_hi = n;
  if (major_step > 0) {
    t_lo = std::max(t_lo, -major_start);
    t_hi = std::min(t_hi, last - major_start);
  } else {
    t_lo = std::max(t_lo, major_start - last);
    t_hi = std::min(t_hi, major_start);
  }
  for (std::int64_t t = t_lo; t <= t_hi; ++t) {
    std::int64_t major = major_start + major_step * t;
    std::int64_t minor =
        n == 0
            ? minor_start
            : minor_start + minor_step * ((2 * t * minor_size + n) / (2 * n));
    if (x_major) {
      put_pixel(page, major, minor, c);
    } else {
      put_pixel(page, minor, major, c);
    }
  }
}

}  // namespace

std::optional<int> to_pixel(float value) {
  if (std::isnan(value)) return std::nullopt;
  if (value >= static_cast<float>(kCoordinateLimit)) return kCoordinateLimit;
  if (value <= -static_cast<float>(kCoordinateLimit)) return -kCoordinateLimit;
  return static_cast<int>(std::lround(value));
}

void draw_line(Page& page, float x1, float y1, float x2, float y2, int colour,
               LineMode mode, int fill_colour) {
  ++page.version;
  auto px1 = to_pixel(x1), py1 = to_pixel(y1);
  auto px2 = to_pixel(x2), py2 = to_pixel(y2);
  if (!px1 || !py1 || !px2 || !py2) return;
  std::int64_t ax = *px1, ay = *py1, bx = *px2, by = *py2;
  switch (mode) {
    case LineMode::Line:
      plot_line(page, ax, ay, bx, by, colour_index(colour));
      break;
    case LineMode::Box: {
      std::uint8_t c = colour_index(colour);
      fill_box(page, ax, ay, bx, ay, c);
      fill_box(page, ax, by, bx, by, c);
      fill_box(page, ax, ay, ax, by, c);
      fill_box(page, bx, ay, bx, by, c);
      break;
    }
    case LineMode::FilledBox:
      fill_box(page, ax, ay, bx, by, colour_index(fill_colour));
      break;
  }
}

void draw_circle(Page& page, float cx, float cy, float radius, int colour) {
  ++page.version;
  auto pcx = to_pixel(cx), pcy = to_pixel(cy), pr = to_pixel(radius);
  if (!pcx || !pcy || !pr || *pr < 0) return;
  std::int64_t x0 = *pcx, y0 = *pcy, r = *pr;
  // Skip circles that cannot touch the page: wholly beside it, or so large
  // that the page lies wholly inside them.
  if (x0 + r < 0 || x0 - r > kLastX || y0 + r < 0 || y0 - r > kLastY) return;
  std::int64_t far_x = std::max(std::llabs(x0), std::llabs(x0 - kLastX));
  std::int64_t far_y = std::max(std::llabs(y0), std::llabs(y0 - kLastY));
  if (r > 2 && (far_x * far_x + far_y * far_y) < (r - 2) * (r - 2)) return;
  std::uint8_t c = colour_index(colour);
  // Integer midpoint circle. Each step plots the eight symmetric points;
  // on the axes (y = 0) and the diagonals (x = y) the eight collapse to
  // four, which are plotted once each.
  std::int64_t x = r, y = 0, err = 1 - x;
  while (x >= y) {
    if (y == 0) {
      put_pixel(page, x0 + x, y0, c);
      put_pixel(page, x0 - x, y0, c);
      put_pixel(page, x0, y0 + x, c);
      put_pixel(page, x0, y0 - x, c);
    } else if (x == y) {
      put_pixel(page, x0 + x, y0 + y, c);
      put_pixel(page, x0 - x, y0 + y, c);
      put_pixel(page, x0 + x, y0 - y, c);
      put_pixel(page, x0 - x, y0 - y, c);
    } else {
      put_pixel(page, x0 + x, y0 + y, c);
      put_pixel(page, x0 - x, y0 + y, c);
      put_pixel(page, x0 + x, y0 - y, c);
      put_pixel(page, x0 - x, y0 - y, c);
      put_pixel(page, x0 + y, y0 + x, c);
      put_pixel(page, x0 - y, y0 + x, c);
      put_pixel(page, x0 + y, y0 - x, c);
      put_pixel(page, x0 - y, y0 - x, c);
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void paint_region(Page& page, float x, float y, int paint_colour,
                  int border_colour) {
  ++page.version;
  auto px = to_pixel(x), py = to_pixel(y);
  if (!px || !py || !Page::on_page(*px, *py)) return;
  const std::uint8_t paint = colour_index(paint_colour);
  const std::uint8_t border = colour_index(border_colour);
  auto& pixels = page.pixels;
  if (pixels[*py * kPageWidth + *px] == border) return;

  // Scanline seed fill. The region is every pixel 4-connected to the start
  // that is not of the border colour, whatever colour it has now; the fill
  // map (not the paint colour) tells what is done, so pixels that already
  // had the paint colour do not cut the region short.
  FillMap open(page, border);
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds;
  seeds.push_back({*px, *py});
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    if (!open.open(s.x, s.y)) continue;
    const int left = open.run_start(s.x, s.y);
    const int right = open.run_end(s.x, s.y);
    std::memset(&pixels[s.y * kPageWidth + left], paint, right - left + 1);
    open.close(left, right, s.y);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny > kLastY) continue;
      open.for_each_run(left, right, ny, [&](int nx) {
        seeds.push_back({nx, ny});
      });
    }
  }
}

namespace {

// Where the next letter of a text goes, and how its dots are drawn: each
// dot a box of the enlargement's size.
struct TextPen {
  Page& page;
  std::int64_t x, top, h, v;
  std::uint8_t colour;

  static std::optional<TextPen> start(Page& page, float x, float y,
                                      float h_factor, float v_factor,
                                      int colour) {
    auto px = to_pixel(x), py = to_pixel(y);
    auto ph = to_pixel(h_factor), pv = to_pixel(v_factor);
    if (!px || !py || !ph || !pv || *ph < 1 || *pv < 1) return std::nullopt;
    return TextPen{page, *px, *py, *ph, *pv, colour_index(colour)};
  }

  // A glyph of `width` dots, its leftmost dot at bit width - 1 of each row
  // once shifted right by `shift`; the pen moves past it.
  template <typename Rows>
  void draw(Rows rows, int width, int shift = 0) {
    for (int r = 0; r < font::kGlyphHeight; ++r) {
      const unsigned bits = static_cast<unsigned>(rows[r]) >> shift;
      for (int col = 0; col < width; ++col) {
        if (bits & (1u << (width - 1 - col))) {
          std::int64_t bx = x + col * h, by = top + r * v;
          fill_box(page, bx, by, bx + h - 1, by + v - 1, colour);
        }
      }
    }
  }
  void advance(int dots) { x += dots * h; }
  bool past_the_page() const { return x > kLastX; }
};

}  // namespace

void draw_symbol(Page& page, std::string_view sjis, float x, float y,
                 float h_factor, float v_factor, int colour) {
  ++page.version;
  std::optional<TextPen> started =
      TextPen::start(page, x, y, h_factor, v_factor, colour);
  if (!started) return;
  TextPen& pen = *started;

  std::size_t i = 0;
  while (i < sjis.size()) {
    // Text that has run off the right of the page draws nothing more.
    if (pen.past_the_page()) break;
    const auto lead = static_cast<std::uint8_t>(sjis[i]);
    if (font::is_lead_byte(lead)) {
      const std::uint16_t* glyph = nullptr;
      if (i + 1 < sjis.size() &&
          font::is_trail_byte(static_cast<std::uint8_t>(sjis[i + 1]))) {
        glyph = font::double_byte_glyph(lead,
                                        static_cast<std::uint8_t>(sjis[i + 1]));
        i += 2;
      } else {
        i += 1;  // the next byte starts a new character
      }
      if (!glyph) glyph = font::replacement_glyph();
      if (glyph) pen.draw(glyph, 16);
      pen.advance(16);
    } else {
      const std::uint8_t* glyph = font::single_byte_glyph(lead);
      if (glyph) pen.draw(glyph, 8);
      pen.advance(8);
      i += 1;
    }
  }
}

namespace {

// The built-in glyph, 8 or 16 dots wide, of a code-point letter that has one.
struct BuiltIn {
  const std::uint8_t* narrow = nullptr;
  const std::uint16_t* wide = nullptr;
};
BuiltIn built_in_glyph(const font::CodePointGlyph& glyph) {
  if (glyph.sjis < 0x100)
    return {.narrow =
                font::single_byte_glyph(static_cast<std::uint8_t>(glyph.sjis))};
  return {.wide = font::double_byte_glyph(
              static_cast<std::uint8_t>(glyph.sjis >> 8),
              static_cast<std::uint8_t>(glyph.sjis & 0xff))};
}

}  // namespace

void draw_code_points(Page& page, std::string_view utf8,
                      font::CodePointFont font, float x, float y,
                      float h_factor, float v_factor, int colour) {
  ++page.version;
  std::optional<TextPen> started =
      TextPen::start(page, x, y, h_factor, v_factor, colour);
  if (!started) return;
  TextPen& pen = *started;

  std::size_t i = 0;
  while (i < utf8.size()) {
    if (pen.past_the_page()) break;
    const std::optional<char32_t> letter = font::next_code_point(utf8, i);
    const font::CodePointGlyph* glyph =
        letter ? font::find_code_point(font, *letter) : nullptr;
    if (glyph == nullptr) {
      pen.draw(font::replacement_glyph(), 16);
      pen.advance(16);
      continue;
    }
    const BuiltIn built_in =
        glyph->sjis != 0 ? built_in_glyph(*glyph) : BuiltIn{};
    if (built_in.narrow != nullptr) {
      pen.draw(built_in.narrow, 8);
    } else if (built_in.wide != nullptr) {
      pen.draw(built_in.wide, 16);
    } else {
      pen.draw(glyph->rows, glyph->width, 16 - glyph->width);
    }
    pen.advance(glyph->width);
  }
}

int code_point_width(std::string_view utf8, font::CodePointFont font) {
  int width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> letter = font::next_code_point(utf8, i);
    const font::CodePointGlyph* glyph =
        letter ? font::find_code_point(font, *letter) : nullptr;
    width += glyph != nullptr ? glyph->width : 16;
  }
  return width;
}

int missing_code_points(std::string_view utf8, font::CodePointFont font) {
  int missing = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> letter = font::next_code_point(utf8, i);
    if (!letter || font::find_code_point(font, *letter) == nullptr) ++missing;
  }
  return missing;
}

int symbol_width(std::string_view sjis) {
  int width = 0;
  std::size_t i = 0;
  while (i < sjis.size()) {
    const auto lead = static_cast<std::uint8_t>(sjis[i]);
    if (font::is_lead_byte(lead)) {
      const bool paired =
          i + 1 < sjis.size() &&
          font::is_trail_byte(static_cast<std::uint8_t>(sjis[i + 1]));
      i += paired ? 2 : 1;
      width += 16;
    } else {
      i += 1;
      width += 8;
    }
  }
  return width;
}

void clear_page(Page& page, int colour) {
  ++page.version;
  page.pixels.fill(colour_index(colour));
}

}  // namespace screen
