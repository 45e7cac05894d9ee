// The options' command-line words.
#include "game/options.h"

#include "figures/translations.h"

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
  constexpr std::string_view kLang = "--lang=";
  if (word.starts_with(kLang)) {
    const std::optional<int> language =
        language_named(word.substr(kLang.size()));
    if (!language) return false;
    options.language = *language;
    return true;
  }
  return false;
}

std::optional<int> language_named(std::string_view name) {
  if (name == "ja") return kJapanese;
  for (int i = 0; i < figures::translations::kCount; ++i) {
    if (figures::translations::kLanguages[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace game
