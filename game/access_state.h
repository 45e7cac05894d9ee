// What the program last told an assistive technology about the screen,
// beside the variables, so that it says it again only when it changed.
#pragma once

#include <cstddef>
#include <optional>

namespace game {

struct AccessState {
  enum class Shown { Nothing, Selection, Puzzle, Quiz };
  Shown shown = Shown::Nothing;
  bool stale = true;  // a target's state changed since it was described
  std::optional<std::size_t> focused;  // as last described
};

}  // namespace game
