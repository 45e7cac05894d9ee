// Fuzz target: every page primitive with arbitrary arguments, each flood
// fill checked against the plain reference fill.
//
// The first byte is the colour the page starts in; then come at most
// kMaxCalls calls. One byte chooses the primitive and the form of its
// arguments: raw floats (NaN, infinities, denormals, huge and negative
// values all occur) or whole numbers from one byte each, near the page,
// where most drawing lands. Colour bytes follow. Each input starts from a
// fresh page, so a finding replays from its input alone.
//
// Checks, beyond the sanitizers: a fill paints exactly what the reference
// fill paints on the same page (never outside the region its border colour
// bounds, never less than all of it), and a line or box with both corners on
// the page has its colour at both, and so has every vertex of a polygon.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/page.h"
#include "screen/primitives.h"
#include "tests/fuzz/reference_fill_plain.h"

namespace {

// Few calls and at most two fills an input: a fill and its reference can
// each cover the whole page, and short inputs are what the fuzzer mutates
// best.
constexpr int kMaxCalls = 8;
constexpr int kMaxFills = 2;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  float real() {
    float value = 0;
    std::uint8_t raw[sizeof value] = {};
    for (auto& b : raw) b = byte();
    std::memcpy(&value, raw, sizeof value);
    return value;
  }
  std::string_view bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string_view s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A coordinate in one of the two forms: a raw float, or a whole number from
// one byte spread a little past the page on both sides (x -64..701, y
// -16..494, a radius 0..255).
struct Arguments {
  Reader& in;
  bool raw;
  float x() { return raw ? in.real() : in.byte() * 3.0f - 64; }
  float y() { return raw ? in.real() : in.byte() * 2.0f - 16; }
  float size() { return raw ? in.real() : in.byte(); }
};

std::uint8_t colour_of(int colour) {
  return static_cast<std::uint8_t>(colour & (screen::kColourCount - 1));
}

void expect_colour(const screen::Page& page, float x, float y, int colour) {
  const std::optional<int> px = screen::to_pixel(x), py = screen::to_pixel(y);
  if (!px || !py || !screen::Page::on_page(*px, *py)) return;
  if (page.at(*px, *py) != colour_of(colour)) __builtin_trap();
}

void fill_and_check(screen::Page& page, screen::Page& expected, float x,
                    float y, int paint, int border) {
  expected = page;
  screen::paint_region(page, x, y, paint, border);
  const std::optional<int> px = screen::to_pixel(x), py = screen::to_pixel(y);
  if (px && py) {
    fuzz::plain_reference_fill(expected, *px, *py, colour_of(paint),
                               colour_of(border));
  }
  if (page.pixels != expected.pixels) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static auto page = std::make_unique<screen::Page>();
  static auto expected = std::make_unique<screen::Page>();
  Reader in(data, size);
  screen::clear_page(*page, in.byte());
  int fills = 0;
  for (int call = 0; call < kMaxCalls && !in.empty(); ++call) {
    const std::uint8_t op = in.byte();
    Arguments a{.in = in, .raw = (op & 0x80) != 0};
    switch (op % 7) {
      case 0: {
        const float x1 = a.x(), y1 = a.y(), x2 = a.x(), y2 = a.y();
        const int colour = static_cast<std::int8_t>(in.byte());
        const auto mode = static_cast<screen::LineMode>(in.byte() % 3);
        const int fill_colour = in.byte();
        screen::draw_line(*page, x1, y1, x2, y2, colour, mode, fill_colour);
        // A NaN anywhere draws nothing at all.
        if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) ||
            std::isnan(y2))
          break;
        const int drawn =
            mode == screen::LineMode::FilledBox ? fill_colour : colour;
        expect_colour(*page, x1, y1, drawn);
        expect_colour(*page, x2, y2, drawn);
        break;
      }
      case 1: {
        const float x = a.x(), y = a.y(), r = a.size();
        screen::draw_circle(*page, x, y, r, in.byte());
        break;
      }
      case 2: {
        const float x = a.x(), y = a.y();
        const int paint = in.byte(), border = in.byte();
        if (fills++ < kMaxFills)
          fill_and_check(*page, *expected, x, y, paint, border);
        break;
      }
      case 3: {
        const float x = a.x(), y = a.y();
        const float h = a.raw ? in.real() : in.byte() % 8;
        const float v = a.raw ? in.real() : in.byte() % 8;
        const int colour = in.byte();
        screen::draw_symbol(*page, in.bytes(in.byte() % 32), x, y, h, v,
                            colour);
        break;
      }
      case 4:
        screen::clear_page(*page, in.byte());
        break;
      case 6: {
        std::vector<screen::PolygonPoint> vertices(in.byte() % 6);
        for (auto& v : vertices) v = {a.x(), a.y()};
        const int colour = in.byte();
        screen::fill_polygon(*page, vertices, colour);
        // Every vertex on the page takes the colour, NaN aside.
        bool number = true;
        for (const auto& v : vertices)
          number = number && !std::isnan(v.x) && !std::isnan(v.y);
        if (number)
          for (const auto& v : vertices) expect_colour(*page, v.x, v.y, colour);
        break;
      }
      default: {
        // A line across a region, then a fill beside it: borders with
        // gaps, diagonals and page edges.
        const float x1 = a.x(), y1 = a.y(), x2 = a.x(), y2 = a.y();
        const int colour = in.byte();
        screen::draw_line(*page, x1, y1, x2, y2, colour, screen::LineMode::Line,
                          0);
        const int paint = in.byte();
        if (fills++ < kMaxFills)
          fill_and_check(*page, *expected, x2, y1, paint, colour);
        break;
      }
    }
  }
  return 0;
}
