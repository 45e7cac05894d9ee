// Reads net figures back from a page: which squares are drawn, which is the
// base, which pixels a text covers.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "screen/page.h"
#include "screen/primitives.h"

namespace testing_support {

using Square = std::pair<int, int>;  // (column, row)
using SquareSet = std::set<Square>;
using PixelSet = std::set<std::pair<int, int>>;

// "(0,0) (0,1) (-1,2)" as written in the program's figure descriptions.
inline SquareSet parse_squares(std::string_view text) {
  SquareSet squares;
  int c = 0, r = 0, used = 0;
  std::string s(text);
  const char* p = s.c_str();
  while (std::sscanf(p, " (%d,%d)%n", &c, &r, &used) == 2) {
    squares.insert({c, r});
    p += used;
  }
  return squares;
}

// Where a figure of `size` px squares with its square (0, 0) at `origin` may
// have squares: columns -1..3, rows 0..2.
struct FigureGrid {
  int origin_x;
  int origin_y;
  int size;
};

// A side counts as drawn when every pixel between its two corners has a
// colour other than the background and `text_colour` (so a label crossing it
// does not count), or when the pixels beside it on one side all have
// `base_colour` (the base face's sides are erased after the paint but the
// painted face still shows where they are).
inline bool side_seen(const screen::Page& page, int x1, int y1, int x2, int y2,
                      int text_colour, int base_colour) {
  const int dx = x1 == x2 ? 0 : 1, dy = y1 == y2 ? 0 : 1;
  bool drawn = true, base_before = true, base_after = true;
  for (int x = x1 + dx, y = y1 + dy; x < x2 || y < y2; x += dx, y += dy) {
    const int c = page.at(x, y);
    if (c == 0 || c == text_colour) drawn = false;
    if (page.at(x - dy, y - dx) != base_colour) base_before = false;
    if (page.at(x + dy, y + dx) != base_colour) base_after = false;
  }
  return drawn || base_before || base_after;
}

// The squares whose four sides are all drawn.
inline SquareSet squares_seen(const screen::Page& page, FigureGrid g,
                              int text_colour, int base_colour) {
  SquareSet squares;
  for (int r = 0; r <= 2; ++r) {
    for (int c = -1; c <= 3; ++c) {
      const int l = g.origin_x + g.size * c, t = g.origin_y + g.size * r;
      const int rt = l + g.size, b = t + g.size;
      if (side_seen(page, l, t, rt, t, text_colour, base_colour) &&
          side_seen(page, l, b, rt, b, text_colour, base_colour) &&
          side_seen(page, l, t, l, b, text_colour, base_colour) &&
          side_seen(page, rt, t, rt, b, text_colour, base_colour))
        squares.insert({c, r});
    }
  }
  return squares;
}

// The squares whose centre pixel has the base colour.
inline SquareSet base_seen(const screen::Page& page, FigureGrid g,
                           int base_colour) {
  SquareSet bases;
  for (int r = 0; r <= 2; ++r)
    for (int c = -1; c <= 3; ++c)
      if (page.at(g.origin_x + g.size * c + g.size / 2,
                  g.origin_y + g.size * r + g.size / 2) == base_colour)
        bases.insert({c, r});
  return bases;
}

// True when every square can be reached from every other across shared sides.
inline bool joined_by_sides(const SquareSet& squares) {
  if (squares.empty()) return false;
  SquareSet reached{*squares.begin()}, frontier = reached;
  while (!frontier.empty()) {
    SquareSet next;
    for (auto [c, r] : frontier)
      for (Square n : {Square{c - 1, r}, Square{c + 1, r}, Square{c, r - 1},
                       Square{c, r + 1}})
        if (squares.count(n) && !reached.count(n)) {
          reached.insert(n);
          next.insert(n);
        }
    frontier = next;
  }
  return reached == squares;
}

// The pixels that a text covers when drawn alone on a clear page.
inline PixelSet text_pixels(std::string_view sjis, int x, int y, int h_factor,
                            int v_factor) {
  screen::Page page;
  screen::draw_symbol(page, sjis, static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(h_factor),
                      static_cast<float>(v_factor), 1);
  PixelSet pixels;
  for (int py = 0; py < screen::kPageHeight; ++py)
    for (int px = 0; px < screen::kPageWidth; ++px)
      if (page.at(px, py) != 0) pixels.insert({px, py});
  return pixels;
}

// The pixels of one colour within a rectangle (corners included).
inline PixelSet pixels_of_colour(const screen::Page& page, int colour, int left,
                                 int top, int right, int bottom) {
  PixelSet pixels;
  for (int py = top; py <= bottom; ++py)
    for (int px = left; px <= right; ++px)
      if (page.at(px, py) == colour) pixels.insert({px, py});
  return pixels;
}

}  // namespace testing_support
