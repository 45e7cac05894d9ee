// The options the program starts with. Without any, it is the plain game.
#pragma once

#include <string_view>

namespace game {

// Learning aids: why a wrong cut is wrong, the cube opening after a right
// one, the nets solved so far and the solving time.
enum class Aids { Off, On };
// Which column of the text table the program shows.
enum class Texts { Standard, Kana };

struct Options {
  Aids aids = Aids::Off;
  Texts texts = Texts::Standard;
};

// Sets the option a command-line word names, "--aids" or "--kana"; false
// when the word names none.
bool set_option(std::string_view word, Options& options);

// For usage lines.
inline constexpr std::string_view kOptionHelp =
    "  --aids  learning aids: why a cut is wrong, the cube opening, the nets\n"
    "          solved and the solving time\n"
    "  --kana  every text in hiragana and katakana\n";

}  // namespace game
