// Drawing primitives over a Page: lines, boxes, circles, polygons, flood
// fill, text.
//
// Rules shared by every primitive:
// - Coordinates arrive as single-precision reals. Each is rounded to the
//   nearest whole number (halves away from zero) and clamped to
//   ±kCoordinateLimit, far outside the page; a coordinate that is not a
//   number (NaN) makes the call draw nothing.
// - Everything off the page is clipped silently; nothing wraps.
// - A colour outside 0..15 is reduced to its low four bits.
// - End points of lines and corners of boxes are inclusive.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "screen/font.h"
#include "screen/page.h"

namespace screen {

inline constexpr int kCoordinateLimit = 1 << 20;

// Rounds and clamps one coordinate by the rules above; nullopt for NaN.
std::optional<int> to_pixel(float value);

enum class LineMode {
  Line = 0,       // solid 1-pixel line, both ends drawn
  Box = 1,        // box outline with corners (x1, y1) and (x2, y2)
  FilledBox = 2,  // filled box in the fill colour, corners in any order
};

void draw_line(Page& page, float x1, float y1, float x2, float y2, int colour,
               LineMode mode, int fill_colour);

// A closed 1-pixel outline from the integer midpoint algorithm; each point is
// plotted once. A radius of 0 is one pixel; a negative radius draws nothing.
void draw_circle(Page& page, float cx, float cy, float radius, int colour);

struct PolygonPoint {
  float x;
  float y;
};

// Fills a polygon: every pixel whose position lies inside it or on one of
// its edges, so edges and corners are included as a box's are (the polygon
// of a box's four corners fills the box's pixels) and two polygons sharing an
// edge leave no gap. A polygon that crosses itself is filled by the even-odd
// rule. Vertices are rounded like coordinates, and the pixels are decided
// exactly from the rounded vertices. Edges that run horizontally,
// vertically or at 45° cover the pixels draw_line gives them; on other
// slopes a pixel counts only when it is on the edge or inside. One vertex
// fills one pixel; none, or a vertex that is not a number, fills nothing.
void fill_polygon(Page& page, std::span<const PolygonPoint> vertices,
                  int colour);

// Fills the 4-connected region of the start point up to pixels of the border
// colour, painting over every other colour. A start off the page or on a
// border-colour pixel paints nothing.
void paint_region(Page& page, float x, float y, int paint_colour,
                  int border_colour);

// Draws Shift_JIS text with its top-left corner at (x, y). A single-byte
// character is an 8 × 16 cell, a double-byte one 16 × 16; each glyph pixel
// becomes an h_factor × v_factor block. Only glyph pixels are drawn. Factors
// are rounded like coordinates; a factor below 1 draws nothing. A lead byte
// without a valid trail byte draws the replacement glyph in a double-byte
// cell and the next byte starts a new character.
void draw_symbol(Page& page, std::string_view sjis, float x, float y,
                 float h_factor, float v_factor, int colour);

// The width in pixels that draw_symbol advances over `sjis` at a horizontal
// factor of 1: 8 for each single-byte character, 16 for each double-byte one
// (and for each lead byte without a valid trail byte).
int symbol_width(std::string_view sjis);

// Draws UTF-8 text letter by letter from `font` (see font::CodePointGlyph),
// as draw_symbol draws Shift_JIS: the same cells, factors and rounding. A
// letter the table lacks, or a byte that starts no UTF-8 letter, draws the
// replacement glyph in a 16-dot cell.
void draw_code_points(Page& page, std::string_view utf8,
                      font::CodePointFont font, float x, float y,
                      float h_factor, float v_factor, int colour);

// The width draw_code_points advances over `utf8` at a factor of 1.
int code_point_width(std::string_view utf8, font::CodePointFont font);

// How many letters of `utf8` the table has no glyph for (each drawn as the
// replacement glyph).
int missing_code_points(std::string_view utf8, font::CodePointFont font);

// Sets every pixel to the colour.
void clear_page(Page& page, int colour);

}  // namespace screen
