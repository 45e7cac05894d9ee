// The seam for what the program tells an assistive technology, beside the
// backend's for what it draws: what happened (announce), what the screen
// shows and what on it can be clicked (describe), and the focus an
// assistive technology asks for (read_focus_request). Every call does
// nothing unless a platform says it: the page drawn stays the same.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace screen {

enum class Urgency {
  Polite,     // said when the listener is free: what the child did
  Assertive,  // said at once: that the answer is wrong, and why
};

// One thing on the screen that can be clicked, in the keyboard's order.
struct AccessibleTarget {
  enum class Role { Button, Toggle };
  std::string name;  // UTF-8
  Role role = Role::Button;
  bool pressed = false;  // a toggle's state: an edge that is cut
  // Where it is on the page, corners included.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // Inside it, where a click on it is made.
  int click_x = 0;
  int click_y = 0;
};

struct ScreenDescription {
  std::string name;  // UTF-8: what the screen shows
  std::span<const AccessibleTarget> targets;
  // The target the keyboard focus is on, once it shows.
  std::optional<std::size_t> focused;
};

// What an assistive technology asks: to move the focus to a target, or to
// click it.
struct FocusRequest {
  enum class Kind { Focus, Activate };
  Kind kind = Kind::Focus;
  std::size_t target = 0;
};

class Assistive {
 public:
  virtual ~Assistive() = default;

  virtual void announce(std::string_view /*utf8*/, Urgency /*urgency*/) {}
  // Called whenever the screen, a target's state or the focus changes.
  virtual void describe(const ScreenDescription& /*screen*/) {}
  // The oldest request not yet read.
  virtual std::optional<FocusRequest> read_focus_request() {
    return std::nullopt;
  }
};

}  // namespace screen
