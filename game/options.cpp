// The options' command-line words.
#include "game/options.h"

namespace game {

bool set_option(std::string_view word, Options& options) {
  if (word == "--aids") {
    options.aids = Aids::On;
    return true;
  }
  if (word == "--kana") {
    options.texts = Texts::Kana;
    return true;
  }
  return false;
}

}  // namespace game
