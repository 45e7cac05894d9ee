// The `vars` line: the program variables a script can look at, as text.
#pragma once

#include <string>

#include "app/program.h"

namespace replay {

// "II=<n> GP=<n> RW=<n> TIM=<n> STIM=<n> AN=<text> B=<12 digits>", each
// number rounded to the nearest whole number, each cut flag one digit.
std::string vars_line(const app::Program& program);

}  // namespace replay
