// What the learning aids keep between routines, beside the program's
// variables: the nets solved in this sitting and the pages under what the
// aids draw for a while.
#pragma once

#include <array>
#include <optional>

#include "screen/page_area.h"

namespace game {

struct AidState {
  std::array<bool, 12> solved{};  // solved[n]: net n was solved
  // Under the reason for the last wrong answer, until the next click.
  std::optional<screen::PageArea> under_reason;
  // Under the solving time, while the rating is shown.
  std::optional<screen::PageArea> under_time;
};

}  // namespace game
