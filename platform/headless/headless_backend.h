// A backend without a window: the caller feeds mouse and clock and sees
// every event check. Used by tests and tools; it never sleeps.
//
// It has no check-in schedule (screen/check_in.h): its clock only moves when
// the caller moves it, so there is nothing to pace or present, and its input
// is applied at polls, so no click can come during a pause.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "screen/backend.h"

namespace screen {

class HeadlessBackend : public Backend {
 public:
  // Called at the start of every button poll, before the state is read, so
  // a driver can apply the next input there. May throw ProgramEnded.
  std::function<void(HeadlessBackend&)> on_button_read;
  // Called at every event check, after it was counted. May throw.
  std::function<void(HeadlessBackend&)> on_service;

  void service_events(const Page& page) override;
  int read_button() override;
  Pointer read_pointer() override { return pointer_; }
  std::int32_t clock_seconds() override {
    return static_cast<std::int32_t>(
        std::chrono::floor<std::chrono::seconds>(time_).count());
  }
  std::chrono::nanoseconds clock_time() override { return time_; }
  void end() override { ended_ = true; }

  void set_button(bool down) { button_ = down; }
  void set_pointer(int x, int y) { pointer_ = {x, y}; }
  void set_clock(std::int32_t seconds) {
    time_ = std::chrono::seconds{seconds};
  }
  void advance_clock(std::int32_t seconds) {
    time_ += std::chrono::seconds{seconds};
  }
  void advance_time(std::chrono::nanoseconds by) { time_ += by; }

  bool button() const { return button_; }
  bool ended() const { return ended_; }
  std::uint64_t service_count() const { return service_count_; }
  std::uint64_t button_reads() const { return button_reads_; }
  // The page as of the last event check (the program checks before every
  // poll, so this is the page the user would be looking at).
  const Page* page() const { return page_; }

 private:
  const Page* page_ = nullptr;
  Pointer pointer_;
  std::chrono::nanoseconds time_{0};
  bool button_ = false;
  bool ended_ = false;
  std::uint64_t service_count_ = 0;
  std::uint64_t button_reads_ = 0;
};

}  // namespace screen
