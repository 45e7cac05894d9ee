// The options the program starts with. Without any, it is the plain game.
#pragma once

#include <optional>
#include <string_view>

namespace game {

// Learning aids: why a wrong cut is wrong, the cube opening after a right
// one, the nets solved so far and the solving time.
enum class Aids { Off, On };
// Which column of the text table the program shows.
enum class Texts { Standard, Kana };

// The language of the texts: Japanese, or an index of
// figures::translations::kLanguages.
inline constexpr int kJapanese = -1;

struct Options {
  Aids aids = Aids::Off;
  Texts texts = Texts::Standard;
  int language = kJapanese;
};

// Sets the option a command-line word names, "--aids", "--kana" or
// "--lang=NAME"; false when the word names none (or no language).
bool set_option(std::string_view word, Options& options);

// For usage lines.
inline constexpr std::string_view kOptionHelp =
    "  --aids  learning aids: why a cut is wrong, the cube opening, the nets\n"
    "          solved and the solving time\n"
    "  --kana  every text in hiragana and katakana\n"
    "  --lang=ja|en|pseudo\n"
    "          the language of the texts (ja, as without it; pseudo:\n"
    "          longer texts in many scripts, for testing)\n";

// The language a --lang or ?lang= value names: kJapanese for "ja", nullopt
// for none known.
std::optional<int> language_named(std::string_view name);

}  // namespace game
