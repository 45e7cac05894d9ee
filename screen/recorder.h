// The seam for the class record, beside the assistive one: the program says
// what the child did (a sitting began, an answer, the sitting ended); where
// it is kept, and the time written with it, are the platform's. Every call
// does nothing unless a platform keeps a record: the page drawn stays the
// same.
#pragma once

#include <chrono>
#include <string_view>

namespace screen {

struct RecordedEvent {
  enum class Kind { Start, Answer, End };
  Kind kind = Kind::Start;
  // An answer's: the net 1..11, its cut edges as the record writes them
  // ("1 3 12"), the verdict code and the whole seconds since the puzzle
  // began.
  int net = 0;
  std::string_view cuts{};
  std::string_view verdict{};
  int seconds = 0;
  // When, on the runtime's clock (Screen's ClockTime).
  std::chrono::nanoseconds at{0};
};

class Recorder {
 public:
  virtual ~Recorder() = default;

  virtual void record(const RecordedEvent& /*event*/) {}
};

}  // namespace screen
