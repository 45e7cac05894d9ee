// The `vars` line: the program variables a script can look at, as text.
#pragma once

#include <string>

#include "game/program.h"

namespace replay {

// "II=<n> GP=<n> RW=<n> TIM=<n> STIM=<n> AN=<text> B=<12 digits>", each
// number rounded to the nearest whole number, each cut flag one digit.
std::string vars_line(const game::Program& program);

}  // namespace replay
