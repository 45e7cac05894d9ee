// The filled polygon: scanline spans of the inside, then the edges' own
// pixels, all in exact integer arithmetic.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "screen/primitives.h"

namespace screen {

namespace {

struct Vertex {
  std::int64_t x, y;
};

// x where an edge crosses a row: whole + fraction / denominator, with
// 0 <= fraction < denominator. Rounded vertices lie within ±2^20, so every
// product compared below stays far inside 64 bits.
struct Crossing {
  std::int64_t whole;
  std::int64_t fraction;
  std::int64_t denominator;

  bool operator<(const Crossing& other) const {
    if (whole != other.whole) return whole < other.whole;
    return fraction * other.denominator < other.fraction * denominator;
  }
  std::int64_t floor() const { return whole; }
  std::int64_t ceil() const { return whole + (fraction > 0 ? 1 : 0); }
};

std::int64_t floor_div(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

void fill_span(Page& page, std::int64_t y, std::int64_t x1, std::int64_t x2,
               std::uint8_t colour) {
  x1 = std::max<std::int64_t>(x1, 0);
  x2 = std::min<std::int64_t>(x2, kPageWidth - 1);
  if (x1 > x2) return;
  std::memset(&page.pixels[static_cast<std::size_t>(y * kPageWidth + x1)],
              colour, static_cast<std::size_t>(x2 - x1 + 1));
}

// The whole t of [lo, hi] for which start + step·t lies in [0, last].
void clip_steps(std::int64_t start, std::int64_t step, std::int64_t last,
                std::int64_t& lo, std::int64_t& hi) {
  if (step == 0) {
    if (start < 0 || start > last) hi = lo - 1;
    return;
  }
  std::int64_t a = step > 0 ? -start : start - last;  // step·t >= a
  std::int64_t b = step > 0 ? last - start : start;   // step·t <= b
  const std::int64_t s = std::llabs(step);
  lo = std::max(lo, -floor_div(-a, s));
  hi = std::min(hi, floor_div(b, s));
}

// Every pixel whose position lies exactly on the segment.
void plot_lattice_points(Page& page, Vertex a, Vertex b, std::uint8_t colour) {
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  const std::int64_t steps = std::gcd(std::llabs(dx), std::llabs(dy));
  const std::int64_t sx = steps == 0 ? 0 : dx / steps;
  const std::int64_t sy = steps == 0 ? 0 : dy / steps;
  std::int64_t lo = 0;
  std::int64_t hi = steps;
  clip_steps(a.x, sx, kPageWidth - 1, lo, hi);
  clip_steps(a.y, sy, kPageHeight - 1, lo, hi);
  for (std::int64_t t = lo; t <= hi; ++t)
    page.pixels[static_cast<std::size_t>((a.y + sy * t) * kPageWidth + a.x +
                                         sx * t)] = colour;
}

}  // namespace

void fill_polygon(Page& page, std::span<const PolygonPoint> vertices,
                  int colour) {
  ++page.version;
  std::vector<Vertex> corners;
  corners.reserve(vertices.size());
  for (const PolygonPoint& p : vertices) {
    const auto x = to_pixel(p.x), y = to_pixel(p.y);
    if (!x || !y) return;
    corners.push_back({*x, *y});
  }
  if (corners.empty()) return;
  const auto c = static_cast<std::uint8_t>(colour & (kColourCount - 1));
  const std::size_t n = corners.size();

  // The inside, row by row: an edge crosses the rows from its upper end
  // up to but not including its lower end, so a vertex between two edges
  // is counted once, and the spans between pairs of crossings are filled
  // with the crossings' own pixels included.
  std::int64_t top = corners[0].y, bottom = corners[0].y;
  for (const Vertex& v : corners) {
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  top = std::max<std::int64_t>(top, 0);
  bottom = std::min<std::int64_t>(bottom, kPageHeight - 1);
  std::vector<Crossing> crossings;
  for (std::int64_t y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      Vertex a = corners[i];
      Vertex b = corners[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      // x = a.x + (y - a.y)·(b.x - a.x) / (b.y - a.y)
      const std::int64_t denominator = b.y - a.y;
      const std::int64_t numerator = (y - a.y) * (b.x - a.x);
      const std::int64_t whole = floor_div(numerator, denominator);
      crossings.push_back(
          {a.x + whole, numerator - whole * denominator, denominator});
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      fill_span(page, y, crossings[i].ceil(), crossings[i + 1].floor(), c);
  }

  // The edges themselves, horizontal ones and lower ends included.
  for (std::size_t i = 0; i < n; ++i)
    plot_lattice_points(page, corners[i], corners[(i + 1) % n], c);
}

}  // namespace screen
