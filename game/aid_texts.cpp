// Putting numbers into the aids' texts.
#include "game/aid_texts.h"

namespace game {

std::string with_number(std::string_view sjis, int number) {
  std::string text;
  for (const char c : sjis) {
    if (c == '#')
      text += std::to_string(number);
    else
      text += c;
  }
  return text;
}

}  // namespace game
