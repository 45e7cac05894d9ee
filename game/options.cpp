// The options' command-line words and page address values.
#include "game/options.h"

#include <string>

#include "figures/translations.h"

namespace game {

namespace {

// Turns command-line words and page address pairs into fields of Options. set_address_option
// rewrites a pair it knows as the matching word, so both routes share set_option and its range
// check. Values are parsed before anything is stored, so a refused word leaves Options as it was,
// and when an option is repeated the last value stands.
constexpr std::string_view kScanWord = "--scan=";
constexpr std::string_view kLangWord = "--lang=";

}  // namespace

std::optional<std::chrono::milliseconds> scan_period_of(std::string_view text) {
  // Digits with at most one point inside: no sign, exponent, "inf" or
  // "nan". Read in thousandths, the rest of the digits rounded.
  if (text.empty() || text.size() > 12 || text.front() == '.' ||
      text.back() == '.')
    return std::nullopt;
  long long thousandths = 0;
  int points = 0;
  int decimals = 0;
  bool round_up = false;
  for (const char c : text) {
    if (c == '.') {
      if (++points > 1) return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (points == 1 && decimals >= 3) {
      // The fourth decimal alone decides the rounding: "0.2496" reads as 249 and rounds up to 250,
      // just long enough to be accepted.
      if (decimals++ == 3) round_up = c >= '5';
      continue;
    }
    thousandths = thousandths * 10 + (c - '0');
    if (points == 1) ++decimals;
  }
  // Pads to three decimals: "1.5" has been read as 15 with one decimal and becomes 1500. The limit
  // of twelve characters keeps the product well inside a long long.
  for (; decimals < 3; ++decimals) thousandths *= 10;
  const std::chrono::milliseconds period{thousandths + (round_up ? 1 : 0)};
  if (period < kShortestScanPeriod || period > kLongestScanPeriod)
    return std::nullopt;
  return period;
}

bool set_option(std::string_view word, Options& options) {
  if (word == "--aids") {
    options.aids = Aids::On;
  } else if (word == "--fold-quiz") {
    options.game = Game::FoldQuiz;
  } else if (word == "--kana") {
    options.texts = Texts::Kana;
  } else if (word == "--reduced-motion") {
    options.motion = Motion::Reduced;
  } else if (word == "--scan") {
    options.scan = kScanPeriod;
  } else if (word.starts_with(kScanWord)) {
    const auto period = scan_period_of(word.substr(kScanWord.size()));
    if (!period) return false;
    options.scan = period;
  } else if (word.starts_with(kLangWord)) {
    const auto language = language_named(word.substr(kLangWord.size()));
    if (!language) return false;
    options.language = *language;
  } else {
    return false;
  }
  return true;
}

bool set_address_option(std::string_view name, std::string_view value,
                        Options& options) {
  // In an address "1" means the usual 1500 ms, whereas --scan=1 on the command line means one
  // second; an address can ask for that with "1.0".
  if (name == "scan")
    return value == "1"
               ? set_option("--scan", options)
               : set_option(std::string("--scan=") + std::string(value),
                            options);
  if (value != "1") return false;
  if (name == "aids") return set_option("--aids", options);
  if (name == "kana") return set_option("--kana", options);
  if (name == "quiz") return set_option("--fold-quiz", options);
  if (name == "reduced-motion") return set_option("--reduced-motion", options);
  return false;
}

// kJapanese is -1 and 0 is a valid index, so a caller must test for nullopt, not for the sign or
// zero.
std::optional<int> language_named(std::string_view name) {
  if (name == "ja") return kJapanese;
  for (int i = 0; i < figures::translations::kCount; ++i) {
    if (figures::translations::kLanguages[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace game
