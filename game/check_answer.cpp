// CheckAnswer: the current cuts as a cut pattern, compared with the answers.
#include <string>

#include "game/program.h"

namespace game {

namespace {

// The last character of the decimal text of a cut flag: its digit.
char last_digit(float flag) {
  std::string text = std::to_string(static_cast<long long>(flag));
  return text.back();
}

}  // namespace

void Program::CheckAnswer() {
  AN.clear();
  RW = 0;
  for (J = 1; J <= 12; J += 1) AN += last_digit(B[static_cast<int>(J)]);
  int net = static_cast<int>(II);
  if (net < 1 || net > 11) return;  // no net chosen: nothing can match
  for (J = 1; J <= 4; J += 1) {
    if (AN == RI[net][static_cast<int>(J)]) RW = 1;
  }
}

}  // namespace game
