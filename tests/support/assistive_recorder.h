// An assistive technology that keeps what the program tells it, and hands
// the program the focus requests a test queues.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/assistive.h"

namespace testing_support {

class AssistiveRecorder : public screen::Assistive {
 public:
  void announce(std::string_view utf8, screen::Urgency urgency) override {
    said.emplace_back(urgency, std::string(utf8));
  }
  void describe(const screen::ScreenDescription& screen) override {
    name = screen.name;
    names.push_back(screen.name);
    targets.assign(screen.targets.begin(), screen.targets.end());
    focused = screen.focused;
    if (focused && (moves.empty() || moves.back() != *focused))
      moves.push_back(*focused);
  }
  std::optional<screen::FocusRequest> read_focus_request() override {
    if (requests.empty()) return std::nullopt;
    const screen::FocusRequest request = requests.front();
    requests.pop_front();
    return request;
  }

  // The names of the last screen's targets, in the focus order.
  std::vector<std::string> target_names() const {
    std::vector<std::string> named;
    for (const screen::AccessibleTarget& t : targets) named.push_back(t.name);
    return named;
  }

  std::vector<std::pair<screen::Urgency, std::string>> said;
  std::string name;                // of the last screen described
  std::vector<std::string> names;  // of every screen described, in order
  std::vector<screen::AccessibleTarget> targets;  // of the last screen
  std::optional<std::size_t> focused;
  std::vector<std::size_t> moves;  // each target the focus moved to
  std::deque<screen::FocusRequest> requests;
};

}  // namespace testing_support
