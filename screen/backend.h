// The narrow seam between the screen runtime and a platform: present the
// page, read the mouse and the keys, read the clock, service events, end.
#pragma once

#include <chrono>
#include <cstdint>

#include "screen/key.h"
#include "screen/page.h"

namespace screen {

struct Pointer {
  int x = 0;  // page pixels; may lie off the page (letterbox, outside)
  int y = 0;
  bool touch = false;  // put there by a finger, not by a mouse or pen
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Handles pending platform events, presents the page when it has changed
  // and paces the program. Called in every iteration of every wait and
  // pause. Throws ProgramEnded when the user closed the window.
  virtual void service_events(const Page& page) = 0;

  // One poll of the mouse button: non-zero while held. A press and release
  // that both happened since the last poll are still reported as a press to
  // at least one poll before the release.
  virtual int read_button() = 0;

  // The pointer position that belongs to the last button state reported,
  // and whether a finger or a mouse put it there.
  virtual Pointer read_pointer() = 0;

  // One poll of the keyboard: the oldest key pressed and not yet read, or
  // Key::None. Keys pressed while the program does not poll are treated as
  // the backend treats clicks then.
  virtual Key read_key() = 0;

  // Whole seconds of a monotonic clock that starts with the program.
  virtual std::int32_t clock_seconds() = 0;

  // The same clock as finely as the backend keeps it, for what the program
  // times below a second.
  virtual std::chrono::nanoseconds clock_time() = 0;

  // Releases the platform (closes the window). Called once, by EndProgram.
  virtual void end() = 0;

  // The program will draw again at this moment of clock_time() by itself,
  // without input (one-switch scanning): a backend that blocks while the
  // program waits for input wakes by then. The latest call counts.
  virtual void wake_at(std::chrono::nanoseconds /*moment*/) {}
};

}  // namespace screen
