// The screen runtime's operations, forwarded to the primitives and backend.
#include "screen/screen.h"

#include <cmath>

#include "screen/program_ended.h"

namespace screen {

// The mode picks which colour counts: Line and Box draw in `colour` and ignore `fill_colour`,
// FilledBox does the reverse.
void Screen::DrawLine(float x1, float y1, float x2, float y2, int colour,
                      LineMode mode, int fill_colour) {
  draw_line(page_, x1, y1, x2, y2, colour, mode, fill_colour);
}

void Screen::DrawCircle(float x, float y, float radius, int colour) {
  draw_circle(page_, x, y, radius, colour);
}

void Screen::FillPolygon(std::span<const PolygonPoint> vertices, int colour) {
  fill_polygon(page_, vertices, colour);
}

void Screen::PaintRegion(float x, float y, int paint_colour,
                         int border_colour) {
  paint_region(page_, x, y, paint_colour, border_colour);
}

void Screen::DrawSymbol(std::string_view sjis, float x, float y, float h_factor,
                        float v_factor, int colour) {
  draw_symbol(page_, sjis, x, y, h_factor, v_factor, colour);
}

// Rows count from 0 and are one 16-pixel glyph cell high, so row 2 starts at y = 32. Going through
// DrawText keeps the encoding choice and the text log the same as for other text.
void Screen::PrintAtRow(int row, std::string_view sjis) {
  DrawText(sjis, 0, static_cast<float>(16 * row), 1, 1, foreground_);
}

// Must branch on `code_points_` exactly as DrawText does, or measured widths and logged boxes
// would no longer match what is drawn.
int Screen::TextWidth(std::string_view text) const {
  return code_points_.empty() ? symbol_width(text)
                              : code_point_width(text, code_points_);
}

void Screen::DrawText(std::string_view text, float x, float y, float h_factor,
                      float v_factor, int colour) {
  if (code_points_.empty()) {
    draw_symbol(page_, text, x, y, h_factor, v_factor, colour);
  } else {
    draw_code_points(page_, text, code_points_, x, y, h_factor, v_factor,
                     colour);
  }
  if (drawn_texts_ == nullptr) return;
  // lround takes halves away from zero, as to_pixel does for the drawing, so the logged box starts
  // on the pixel where the text starts.
  const int left = static_cast<int>(std::lround(x));
  const int top = static_cast<int>(std::lround(y));
  const int h = static_cast<int>(std::lround(h_factor));
  const int v = static_cast<int>(std::lround(v_factor));
  // Right and bottom are inclusive, hence the - 1: three single-byte letters at x = 10 with factor
  // 2 span 48 pixels, 10 to 57.
  drawn_texts_->push_back(
      {.left = left,
       .top = top,
       .right = left + h * TextWidth(text) - 1,
       .bottom = top + v * font::kGlyphHeight - 1,
       .missing_glyphs =
           code_points_.empty() ? 0 : missing_code_points(text, code_points_)});
}

// Affects later PrintAtRow and ClearPage calls only; pixels already on the page keep their
// colours.
void Screen::SetColours(int background, int foreground, int, int, int, int) {
  foreground_ = foreground & 15;
  background_ = background & 15;
}

void Screen::ClearPage(int, int) { clear_page(page_, background_); }

int Screen::MouseButton() { return backend_.read_button(); }

float Screen::MouseX() { return static_cast<float>(pointer().x); }
float Screen::MouseY() { return static_cast<float>(pointer().y); }

std::int32_t Screen::ClockSeconds() { return backend_.clock_seconds(); }

std::chrono::nanoseconds Screen::ClockTime() { return backend_.clock_time(); }

// The backend has to be ended first, because the throw leaves at once and control never returns to
// the caller.
void Screen::EndProgram() {
  backend_.end();
  throw ProgramEnded{};
}

void Screen::ServiceEvents() { backend_.service_events(page_); }

}  // namespace screen
