// The screen runtime's operations, forwarded to the primitives and backend.
#include "screen/screen.h"

#include "screen/program_ended.h"

namespace screen {

// Keeps one page in memory that the drawing calls change, while mouse, clock and event calls go to
// the backend. The backend is handed the page only in ServiceEvents. SetColours stores the two
// colours that later PrintAtRow and ClearPage calls use.
void Screen::DrawLine(float x1, float y1, float x2, float y2, int colour,
                      LineMode mode, int fill_colour) {
  draw_line(page_, x1, y1, x2, y2, colour, mode, fill_colour);
}

void Screen::DrawCircle(float x, float y, float radius, int colour) {
  draw_circle(page_, x, y, radius, colour);
}

void Screen::PaintRegion(float x, float y, int paint_colour,
                         int border_colour) {
  paint_region(page_, x, y, paint_colour, border_colour);
}

void Screen::DrawSymbol(std::string_view sjis, float x, float y, float h_factor,
                        float v_factor, int colour) {
  draw_symbol(page_, sjis, x, y, h_factor, v_factor, colour);
}

void Screen::PrintAtRow(int row, std::string_view sjis) {
  // Row 2 starts at y = 32. Only glyph pixels are drawn, so earlier text shows through unless
  // cleared.
  draw_symbol(page_, sjis, 0, static_cast<float>(16 * row), 1, 1, foreground_);
}

void Screen::SetColours(int background, int foreground, int, int, int, int) {
  // Only the low four bits are kept: 17 becomes 1.
  foreground_ = foreground & 15;
  background_ = background & 15;
}

void Screen::ClearPage(int, int) { clear_page(page_, background_); }

int Screen::MouseButton() { return backend_.read_button(); }

float Screen::MouseX() { return static_cast<float>(backend_.read_pointer().x); }
float Screen::MouseY() { return static_cast<float>(backend_.read_pointer().y); }

std::int32_t Screen::ClockSeconds() { return backend_.clock_seconds(); }

std::chrono::nanoseconds Screen::ClockTime() { return backend_.clock_time(); }

void Screen::EndProgram() {
  // Must come before the throw, which leaves at once and keeps the [[noreturn]] promise.
  backend_.end();
  throw ProgramEnded{};
}

void Screen::ServiceEvents() { backend_.service_events(page_); }

}  // namespace screen
