// Formatting the vars line from the program variables.
#include "tools/replay/vars_line.h"

#include <cmath>

namespace replay {

namespace {

// Builds one line of text from selected program variables, rounding each number to the nearest
// whole one, with halves away from zero.
std::string whole(float value) {
  return std::to_string(std::llround(static_cast<double>(value)));
}

}  // namespace

std::string vars_line(const game::Program& program) {
  std::string flags;
  // The flags are read from index 1 to 12 and joined without separators.
  for (int edge = 1; edge <= 12; ++edge) flags += whole(program.B[edge]);
  return "II=" + whole(program.II) + " GP=" + whole(program.GP) +
         " RW=" + whole(program.RW) + " TIM=" + whole(program.TIM) +
         " STIM=" + whole(program.STIM) + " AN=" + program.AN + " B=" + flags;
}

}  // namespace replay
