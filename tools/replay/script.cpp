// Parsing replay scripts: words, numbers and files, checked line by line.
#include "tools/replay/script.h"

#include <array>
#include <charconv>
#include <optional>

#include "screen/visible_text.h"

namespace replay {

namespace {

// The kinds of argument a command can take. The kind picks the check in read_arg and the field of
// Line that receives the value; None marks an unused slot.
enum class Arg { None, Coordinate, Seconds, Checks, KeyName, File };

// One argument slot. Used slots must come before None slots, because arg_count's total also serves
// as the bound for indexing them.
struct ArgSyntax {
  Arg kind = Arg::None;
  std::string_view name;  // as messages call it
};
using ArgList = std::array<ArgSyntax, 2>;

// clang-format off
constexpr ArgList kNoArgs = {};
constexpr ArgList kPosition = {{{Arg::Coordinate, "X"}, {Arg::Coordinate, "Y"}}};
// The second slot is left at its default, None, which is how a command with one argument is told
// from one with two.
constexpr ArgList kSeconds = {{{Arg::Seconds, "S"}}};
constexpr ArgList kFile = {{{Arg::File, "FILE"}}};
constexpr ArgList kChecksAndFile = {{{Arg::Checks, "N"}, {Arg::File, "FILE"}}};
constexpr ArgList kKeyName = {{{Arg::KeyName, "NAME"}}};
// clang-format on

struct CommandSyntax {
  std::string_view word;
  Command command;
  ArgList args;
};

// clang-format off
constexpr std::array<CommandSyntax, 12> kCommands = {{
    {.word = "click",      .command = Command::Click,     .args = kPosition},
    {.word = "press",      .command = Command::Press,     .args = kPosition},
    {.word = "release",    .command = Command::Release,   .args = kPosition},
    {.word = "move",       .command = Command::Move,      .args = kPosition},
    {.word = "wait",       .command = Command::Wait,      .args = kSeconds},
    {.word = "page",       .command = Command::Page,      .args = kFile},
    {.word = "png",        .command = Command::Png,       .args = kFile},
    {.word = "page-after", .command = Command::PageAfter, .args = kChecksAndFile},
    {.word = "png-after",  .command = Command::PngAfter,  .args = kChecksAndFile},
    {.word = "key",        .command = Command::Key,       .args = kKeyName},
    {.word = "vars",       .command = Command::Vars,      .args = kNoArgs},
    {.word = "close",      .command = Command::Close,     .args = kNoArgs},
}};
// clang-format on

struct KeyWord {
  std::string_view word;
  screen::Key key;
};

// Matched exactly, case included, so "Tab" is refused. The order here is also the order in which
// the error message lists the names.
constexpr std::array<KeyWord, 9> kKeyWords = {{
    {"tab", screen::Key::Tab},
    {"backtab", screen::Key::BackTab},
    {"left", screen::Key::Left},
    {"right", screen::Key::Right},
    {"up", screen::Key::Up},
    {"down", screen::Key::Down},
    {"space", screen::Key::Space},
    {"enter", screen::Key::Enter},
    {"escape", screen::Key::Escape},
}};

std::string key_word_list() {
  std::string list;
  for (const KeyWord& k : kKeyWords)
    list += (list.empty() ? "" : ", ") + std::string(k.word);
  return list;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The words are views into the line, so they last only as long as the script text does; nothing is
// copied here.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    // Trailing blanks leave i equal to start, so no empty word is ever stored. That is what lets
    // parse_script look at the first character of the first word unchecked.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

const CommandSyntax* find_command(std::string_view word) {
  for (const CommandSyntax& syntax : kCommands)
    if (syntax.word == word) return &syntax;
  return nullptr;
}

// Whole decimal numbers only: an optional '-', then digits, nothing else.
template <typename Number>
std::optional<Number> whole_number(std::string_view word) {
  if (word.empty()) return std::nullopt;
  if (word.front() == '+') return std::nullopt;
  Number value{};
  // Digits too large for Number are still consumed to the end, and only the error code tells. Both
  // tests below are therefore needed: "12x" fails the first, an overflowing number the second.
  auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value);
  if (end != word.data() + word.size()) return std::nullopt;
  if (error != std::errc()) return std::nullopt;
  return value;
}

// "-0", "-00" are zero, not negative.
bool is_negative(std::string_view word) {
  // Looks for anything but a zero after the sign: "-05" is negative because of its 5, "-00" is
  // not. It expects a word that looks_whole has accepted.
  return word.size() > 1 && word.front() == '-' &&
         word.find_first_not_of('0', 1) != std::string_view::npos;
}

// Whole numbers that may carry a sign on zero ("-0"), read without it.
std::string_view unsigned_part(std::string_view word) {
  if (!word.empty() && word.front() == '-') word.remove_prefix(1);
  return word;
}

// Tests the form only, not the size, so a number too big for its type still passes and gets the
// range message instead of "must be a whole number".
bool looks_whole(std::string_view word) {
  if (!word.empty() && word.front() == '-') word.remove_prefix(1);
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

// A count, such as a wait's seconds or a page-after's checks: a whole number,
// not negative, at most `most`; the message when it is wrong.
template <typename Number>
std::optional<std::string> read_count(const std::string& prefix,
                                      std::string_view word, Number most,
                                      Number& count) {
  // The order picks the message: "x" is not whole, "-3" is negative, and a number that overflows
  // Number falls through to "at most".
  if (!looks_whole(word))
    return prefix + " must be a whole number, not " + quoted(word);
  if (is_negative(word))
    return prefix + " must not be negative, not " + quoted(word);
  // The sign is dropped because from_chars takes no minus for an unsigned type, so "-0" would
  // otherwise fail as a number of checks.
  std::optional<Number> value = whole_number<Number>(unsigned_part(word));
  if (!value || *value > most)
    return prefix + " must be at most " + std::to_string(most) + ", not " +
           quoted(word);
  count = *value;
  return std::nullopt;
}

// Reads one argument into the line; returns the message when it is wrong.
std::optional<std::string> read_arg(const CommandSyntax& syntax, int index,
                                    std::string_view word, Line& line) {
  // Every message of this argument starts with the command and the slot's name, such as "click:
  // X".
  std::string prefix =
      std::string(syntax.word) + ": " + std::string(syntax.args[index].name);
  switch (syntax.args[index].kind) {
    case Arg::Coordinate: {
      if (!looks_whole(word))
        return prefix + " must be a whole number, not " + quoted(word);
      std::optional<int> value = whole_number<int>(word);
      // An empty value here means overflow of int, since the form was checked above, so it shares
      // the range message.
      if (!value || *value < kCoordinateMin || *value > kCoordinateMax)
        return prefix + " must be between " + std::to_string(kCoordinateMin) +
               " and " + std::to_string(kCoordinateMax) + ", not " +
               quoted(word);
      (index == 0 ? line.x : line.y) = *value;
      return std::nullopt;
    }
    case Arg::Seconds:
      return read_count(prefix, word, kClockLimit, line.seconds);
    case Arg::Checks:
      return read_count(prefix, word, kChecksLimit, line.checks);
    case Arg::KeyName:
      for (const KeyWord& k : kKeyWords) {
        if (k.word != word) continue;
        line.key = k.key;
        return std::nullopt;
      }
      return prefix + " must be one of " + key_word_list() + ", not " +
             quoted(word);
    case Arg::File:
      // C file functions end a path at the first NUL, so such a name would reach a different file
      // from the one written in the script.
      if (word.find('\0') != std::string_view::npos)
        return prefix + " must not hold a NUL byte, not " + quoted(word);
      // Copied into a string of its own, so the parsed line does not depend on the script text
      // staying alive.
      line.file = std::string(word);
      return std::nullopt;
    case Arg::None:
      break;
  }
  return std::nullopt;
}

int arg_count(const CommandSyntax& syntax) {
  int count = 0;
  for (const ArgSyntax& arg : syntax.args)
    if (arg.kind != Arg::None) ++count;
  return count;
}

// Parses one command line; the message when it is malformed.
std::optional<std::string> parse_line(
    const std::vector<std::string_view>& words, Line& line) {
  // The caller must pass at least one word; the first is the command, and words[i + 1] is argument
  // i.
  const CommandSyntax* syntax = find_command(words.front());
  if (!syntax) return "unknown word " + quoted(words.front());
  line.command = syntax->command;
  int wanted = arg_count(*syntax);
  int given = static_cast<int>(words.size()) - 1;
  // Arguments are checked from left to right before any surplus is reported. "click 5" gives
  // "click: missing Y", and "wait x 6" complains about x, not about the 6.
  for (int i = 0; i < wanted; ++i) {
    if (i >= given)
      return std::string(syntax->word) + ": missing " +
             std::string(syntax->args[i].name);
    if (auto message = read_arg(*syntax, i, words[i + 1], line)) return message;
  }
  // For "wait 5 6", given is 2 and wanted is 1, so the message reads: wait: unexpected "6" after
  // S. The test for zero keeps args[wanted - 1] from being indexed at -1.
  if (given > wanted)
    return std::string(syntax->word) + ": unexpected " +
           quoted(words[wanted + 1]) +
           (wanted == 0
                ? std::string(" (it takes nothing)")
                : " after " + std::string(syntax->args[wanted - 1].name));
  return std::nullopt;
}

}  // namespace

std::string quoted(std::string_view text, std::size_t limit) {
  return "\"" + screen::visible_text(text, limit) + "\"";
}

// The reverse of find_command, using the same table. Each Command has a row there, so "?" is left
// for a value outside the enum.
std::string_view command_word(Command command) {
  for (const CommandSyntax& syntax : kCommands)
    if (syntax.command == command) return syntax.word;
  return "?";
}

// Only the script name is escaped here. The message goes in as it stands, so words from a script
// must already have gone through quoted().
std::string located(std::string_view script_name, int line_number,
                    std::string_view message) {
  return screen::visible_text(script_name) + ":" + std::to_string(line_number) +
         ": " + std::string(message);
}

// Goes on after a bad line, so one pass collects the errors of the whole script. A refused line is
// left out of lines, which is then incomplete unless ok() holds.
ParsedScript parse_script(std::string_view text) {
  ParsedScript script;
  // 64 bits wide, so adding a wait to the clock cannot overflow before the sum is compared with
  // the limit.
  std::int64_t clock = 0;
  int line_number = 0;
  std::size_t start = 0;
  // A byte-order mark, as some editors write it, is not part of the text.
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    start = kByteOrderMark.size();
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // Steps over the newline. After a last line without one, start ends up past the size and the
    // loop stops; a final newline does not add an empty line.
    start = end + 1;
    // Counted before any line is skipped, so blank, comment and refused lines keep the numbers in
    // step with the file.
    ++line_number;
    // Dropped before the length test, so a carriage return does not count towards the limit.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.size() > kLineLimit) {
      script.errors.push_back(
          {line_number,
           "line is longer than " + std::to_string(kLineLimit) + " bytes"});
      continue;
    }

    std::vector<std::string_view> words = split_words(raw);
    if (words.empty() || words.front().front() == '#') continue;

    Line line;
    line.line_number = line_number;
    if (auto message = parse_line(words, line)) {
      script.errors.push_back({line_number, *message});
      continue;
    }
    // Each wait was already held to the limit by itself; this holds their sum. With the clock at
    // 16777000, "wait 300" is refused and "wait 216" after it still fits, landing exactly on
    // 16777216.
    if (line.command == Command::Wait) {
      // A refused wait does not move the clock of the lines after it.
      if (clock + line.seconds > kClockLimit) {
        script.errors.push_back({line_number, "wait: the clock would pass " +
                                                  std::to_string(kClockLimit) +
                                                  " seconds"});
        continue;
      }
      clock += line.seconds;
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

}  // namespace replay
