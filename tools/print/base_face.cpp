// The base face's tint and its 45° hatching, clipped to the face.
#include "tools/print/base_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/print/sheet_style.h"
#include "tools/print/sheet_text.h"

namespace print {

namespace {

void face_path(cairo_t* cr, std::span<const Point2> corners) {
  cairo_move_to(cr, corners[0].x, corners[0].y);
  for (const Point2& p : corners.subspan(1)) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

}  // namespace

void fill_base_face(cairo_t* cr, std::span<const Point2> corners,
                    std::span<const PageBox> clear) {
  cairo_save(cr);
  face_path(cr, corners);
  use_colour(cr, kBaseFace);
  cairo_fill(cr);

  // The face less the clear boxes: each box turns the rule inside out.
  face_path(cr, corners);
  for (const PageBox& b : clear)
    cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);

  double left = corners[0].x, right = left;
  double top = corners[0].y, bottom = top;
  for (const Point2& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Lines x − y = c, c on multiples of the step, so that every face on a
  // page is hatched in step.
  const double step = kHatchSpacingMm * std::numbers::sqrt2;
  use_colour(cr, kBaseHatch);
  cairo_set_line_width(cr, kHatchLineMm);
  for (double c = std::floor((left - bottom) / step) * step; c <= right - top;
       c += step) {
    cairo_move_to(cr, top + c, top);
    cairo_line_to(cr, bottom + c, bottom);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace print
