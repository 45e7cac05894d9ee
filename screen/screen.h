// The screen runtime as the program sees it: the page, its operations, the
// mouse, the clock and the end, over whichever backend runs it.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen/assistive.h"
#include "screen/backend.h"
#include "screen/page.h"
#include "screen/primitives.h"
#include "screen/recorder.h"
#include "screen/touch_snap.h"

namespace screen {

// A text as drawn: where it went, and how many of its letters had no glyph.
struct DrawnText {
  int left, top, right, bottom;  // page pixels, corners included
  int missing_glyphs;
};

class Screen {
 public:
  explicit Screen(Backend& backend) : backend_(backend) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void DrawLine(float x1, float y1, float x2, float y2, int colour,
                LineMode mode, int fill_colour);
  void DrawCircle(float x, float y, float radius, int colour);
  void FillPolygon(std::span<const PolygonPoint> vertices, int colour);
  void PaintRegion(float x, float y, int paint_colour, int border_colour);
  void DrawSymbol(std::string_view sjis, float x, float y, float h_factor,
                  float v_factor, int colour);
  // A text of the program, as DrawSymbol draws Shift_JIS, in the texts'
  // encoding: Shift_JIS, or after UseCodePoints UTF-8.
  void DrawText(std::string_view text, float x, float y, float h_factor,
                float v_factor, int colour);
  // From now on, texts are UTF-8 drawn by code points from `font`, in place
  // of Shift_JIS (draw_code_points).
  void UseCodePoints(font::CodePointFont font) { code_points_ = font; }
  // The width a text is drawn at, at a factor of 1, in the texts' encoding.
  int TextWidth(std::string_view text) const;
  // Every text drawn from now on is added to `log` (nullptr: none is).
  void RecordTexts(std::vector<DrawnText>* log) { drawn_texts_ = log; }
  // A text (DrawText) from x 0 in text row `row` (y 16·row to 16·row + 15), in
  // the foreground colour set by SetColours.
  void PrintAtRow(int row, std::string_view sjis);
  // Six values, as the program passes them once at start: the background
  // (the colour ClearPage clears to), the text colour of PrintAtRow, and
  // four more that this runtime accepts and ignores.
  void SetColours(int background, int foreground, int, int, int, int);
  // Clears the whole page to the background colour.
  void ClearPage(int, int);

  int MouseButton();
  Key ReadKey() { return backend_.read_key(); }
  // The pointer of the last button state read; a tap near a small target
  // is read at the target (touch_snap.h).
  float MouseX();
  float MouseY();
  std::int32_t ClockSeconds();
  // The same clock as finely as the backend keeps it.
  std::chrono::nanoseconds ClockTime();
  // The program will draw by itself at this moment of ClockTime().
  void WakeAt(std::chrono::nanoseconds moment) { backend_.wake_at(moment); }
  [[noreturn]] void EndProgram();
  void ServiceEvents();

  // What the program tells an assistive technology, and what it asks; a
  // platform that says nothing leaves the default, which does nothing.
  void Announce(std::string_view utf8, Urgency urgency) {
    assistive_->announce(utf8, urgency);
  }
  void Describe(const ScreenDescription& screen) {
    assistive_->describe(screen);
  }
  std::optional<FocusRequest> ReadFocusRequest() {
    return assistive_->read_focus_request();
  }
  void set_assistive(Assistive& assistive) { assistive_ = &assistive; }

  // What the child did, for the class record; stamped with ClockTime. A
  // platform that keeps no record leaves the default, which does nothing.
  void Record(RecordedEvent event) {
    event.at = ClockTime();
    recorder_->record(event);
  }
  void set_recorder(Recorder& recorder) { recorder_ = &recorder; }

  // What a finger can hit; none until the main sets them.
  void set_touch_targets(const TouchTargets& targets) {
    touch_targets_ = targets;
  }

  const Page& page() const { return page_; }
  Page& page() { return page_; }
  int text_colour() const { return foreground_; }

 private:
  Pointer pointer() {
    return snap_touch(backend_.read_pointer(), touch_targets_);
  }

  Backend& backend_;
  Assistive silent_;
  Assistive* assistive_ = &silent_;
  Recorder unrecorded_;
  Recorder* recorder_ = &unrecorded_;
  TouchTargets touch_targets_;
  Page page_;
  int foreground_ = 7;
  int background_ = 0;
  font::CodePointFont code_points_;
  std::vector<DrawnText>* drawn_texts_ = nullptr;
};

}  // namespace screen
