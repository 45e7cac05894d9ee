// Placing the glue tabs: every choice of side per pair is tried.
#include "tools/print/glue_tabs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace print {

namespace {

// Separating axes: the gap between the shapes' shadows on the normal of
// one of their sides. Convex shapes are apart by at least the largest gap.
double largest_gap(const Quad& a, const Quad& b) {
  // A result below 0 means that the shadows overlapped on every axis tried.
  double best = -std::numeric_limits<double>::infinity();
  for (const Quad* shape : {&a, &b}) {
    for (std::size_t i = 0; i < shape->size(); ++i) {
      const Point2 p = (*shape)[i];
      const Point2 q = (*shape)[(i + 1) % shape->size()];
      // The side turned by a right angle. It is not of unit length, so span() divides by `length`
      // to give distances in squares, which clash() can compare with its gap.
      const double nx = q.y - p.y;
      const double ny = p.x - q.x;
      const double length = std::hypot(nx, ny);
      // A side whose ends coincide has no direction, and dividing by its length would give NaN.
      if (length == 0) continue;
      auto span = [&](const Quad& s) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const Point2& c : s) {
          const double d = (c.x * nx + c.y * ny) / length;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
      };
      const auto [alo, ahi] = span(a);
      const auto [blo, bhi] = span(b);
      // The shapes may lie either way round on the axis: shadows 0 to 1 and 1.25 to 2 give 0.25
      // and −2, so the gap is 0.25.
      best = std::max(best, std::max(blo - ahi, alo - bhi));
    }
  }
  return best;
}

// Slack for rounding: shapes that share a side have a gap of about 0, which must not count as an
// overlap.
constexpr double kTouching = 1e-9;

bool fits(const NetShape& shape, const std::vector<GlueTab>& tabs) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // The tab's own square is tested too; it only touches the tab, which a gap of 0 allows.
    for (Cell square : shape.squares)
      if (clash(tabs[i].outline, square_outline(square), 0)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (clash(tabs[i].outline, tabs[j].outline, kTabGap)) return false;
  }
  return true;
}

}  // namespace

// The side's ends go clockwise round the square as seen, with y growing downwards, then the outer
// corners lead back. For square (0, 0), a top tab with depth and inset 0.25 is (0, 0), (1, 0),
// (0.75, −0.25), (0.25, −0.25).
Quad tab_outline(const SquareSide& s, TabShape t) {
  const double x = s.square.column;
  const double y = s.square.row;
  const double d = t.depth;
  const double i = t.inset;
  switch (s.side) {
    case Side::Top:
      return {{{x, y}, {x + 1, y}, {x + 1 - i, y - d}, {x + i, y - d}}};
    case Side::Right:
      return {{{x + 1, y},
               {x + 1, y + 1},
               {x + 1 + d, y + 1 - i},
               {x + 1 + d, y + i}}};
    case Side::Bottom:
      return {{{x + 1, y + 1},
               {x, y + 1},
               {x + i, y + 1 + d},
               {x + 1 - i, y + 1 + d}}};
    case Side::Left:
      return {{{x, y + 1}, {x, y}, {x - d, y + i}, {x - d, y + 1 - i}}};
  }
  return {};
}

bool clash(const Quad& a, const Quad& b, double gap) {
  // largest_gap() can fall short of the true distance where two corners face each other, so the
  // test errs towards a clash.
  return largest_gap(a, b) < gap - kTouching;
}

Extent extent_of(const NetShape& shape, const std::vector<GlueTab>& tabs) {
  // Starts inside out, so that the first point taken sets all four sides.
  Extent e{std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity()};
  auto take = [&e](const Quad& q) {
    for (const Point2& p : q) {
      e.left = std::min(e.left, p.x);
      e.top = std::min(e.top, p.y);
      e.right = std::max(e.right, p.x);
      e.bottom = std::max(e.bottom, p.y);
    }
  };
  for (Cell square : shape.squares) take(square_outline(square));
  for (const GlueTab& tab : tabs) take(tab.outline);
  return e;
}

std::vector<GlueTab> choose_tabs(const NetShape& shape,
                                 const std::vector<GluePair>& pairs) {
  std::vector<GlueTab> best;
  std::tuple<double, double> best_size{};
  // Each bit of a mask picks the side for one pair. Seven pairs give 128 masks; mask 5, binary
  // 101, takes the second side for pairs 0 and 2 and the first side for the others.
  const unsigned choices = 1u << pairs.size();
  for (unsigned mask = 0; mask < choices; ++mask) {
    std::vector<GlueTab> tabs;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const SquareSide& side =
          (mask >> k & 1u) ? pairs[k].second : pairs[k].first;
      tabs.push_back({side, static_cast<int>(k), tab_outline(side)});
    }
    if (!fits(shape, tabs)) continue;
    const Extent e = extent_of(shape, tabs);
    const std::tuple<double, double> size{e.width(), e.height()};
    // Tuples compare width first and height on a tie. Among equal sizes the lowest mask stays, so
    // the choice is repeatable.
    if (best.empty() || size < best_size) {
      best = std::move(tabs);
      best_size = size;
    }
  }
  // An empty `pairs` ends here as well, since its one choice holds no tabs.
  if (best.empty()) throw BadNetTable("no way to place the glue tabs apart");
  return best;
}

}  // namespace print
