// The options the program starts with. Without any, it is the plain game.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace game {

// Learning aids: why a wrong cut is wrong, the cube opening after a right
// one, the nets solved so far and the solving time.
enum class Aids { Off, On };
// Which column of the text table the program shows.
enum class Texts { Standard, Kana };
// Reduced: the cube opening is a few still steps instead of a movement.
enum class Motion { Full, Reduced };
// The folding quiz instead of the cutting puzzle: which point, edge and face
// of the picked net meet when it is folded.
enum class Game { Cutting, FoldQuiz };

// One-switch scanning: the focus ring steps by itself every period, and
// one switch (Space, Enter, a click or a tap anywhere) clicks where it is.
inline constexpr std::chrono::milliseconds kScanPeriod{1500};
inline constexpr std::chrono::milliseconds kShortestScanPeriod{250};
inline constexpr std::chrono::milliseconds kLongestScanPeriod{60000};

// The language of the texts: Japanese, or an index of
// figures::translations::kLanguages.
inline constexpr int kJapanese = -1;

struct Options {
  Aids aids = Aids::Off;
  Texts texts = Texts::Standard;
  Motion motion = Motion::Full;
  // The scanning period; none without scanning.
  std::optional<std::chrono::milliseconds> scan;
  int language = kJapanese;
  Game game = Game::Cutting;
};

// Sets the option a command-line word names, "--aids", "--fold-quiz",
// "--kana", "--lang=NAME", "--reduced-motion", "--scan" or "--scan=SECONDS";
// false when the word names none (or no language) or its value is out of range.
bool set_option(std::string_view word, Options& options);

// The same options from a page address's name=value pairs: aids=1, kana=1,
// quiz=1, reduced-motion=1, scan=1 (the usual period) or scan=SECONDS; false
// for a name or value it does not know.
bool set_address_option(std::string_view name, std::string_view value,
                        Options& options);

// "1.5" as a scanning period, within the shortest and longest.
std::optional<std::chrono::milliseconds> scan_period_of(std::string_view text);

// For usage lines.
inline constexpr std::string_view kOptionHelp =
    "  --aids            learning aids: why a cut is wrong, the cube opening,\n"
    "                    the nets solved and the solving time\n"
    "  --fold-quiz       the folding quiz: which point, edge and face meet\n"
    "                    when the picked net is folded into the cube\n"
    "  --kana            every text in hiragana and katakana\n"
    "  --lang=ja|en|pseudo\n"
    "                    the language of the texts (ja, as without it;\n"
    "                    pseudo: longer texts in many scripts, for testing)\n"
    "  --reduced-motion  the cube opening in three still steps, not moving\n"
    "  --scan[=SECONDS]  one-switch play: the focus ring steps by itself\n"
    "                    (every 1.5 s, or SECONDS from 0.25 to 60) and Space,\n"
    "                    Enter or a click anywhere clicks where it is\n";

// The language a --lang or ?lang= value names: kJapanese for "ja", nullopt
// for none known.
std::optional<int> language_named(std::string_view name);

}  // namespace game
