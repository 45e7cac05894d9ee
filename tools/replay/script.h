// The replay script: its lines as values, and the parser that reads them.
//
// One command a line; a line whose first non-blank character is '#' and a
// blank line are ignored. Words are separated by blanks or tabs, a trailing
// carriage return is dropped. Numbers are whole decimal numbers; a FILE is
// one word (no blanks), taken relative to the working directory. The full
// language is described in docs/replay.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key.h"

namespace replay {

enum class Command {
  Click,      // press at (x, y) at one poll, release at (x, y) at the next
  Press,      // button down with the pointer at (x, y)
  Release,    // button up with the pointer at (x, y)
  Move,       // pointer to (x, y), button unchanged
  Wait,       // the clock advances by `seconds`
  Page,       // PGM of the page at the next poll
  Png,        // PNG of the page at the next poll
  PageAfter,  // PGM of the page after `checks` more event checks
  PngAfter,   // PNG of the page after `checks` more event checks
  Key,        // a key pressed, read by the program's next key poll
  Vars,       // the vars line on standard output at the next poll
  Close,      // the window is closed
};

struct Line {
  Command command = Command::Close;
  int line_number = 0;  // 1-based, counting comments and blank lines
  int x = 0;
  int y = 0;
  std::int32_t seconds = 0;
  std::uint64_t checks = 0;
  screen::Key key = screen::Key::None;
  std::string file;
};

// The pointer is reported in 16 bits, so positions are held to that range;
// positions off the page are allowed (a pointer outside the window).
inline constexpr int kCoordinateMin = -32768;
inline constexpr int kCoordinateMax = 32767;
// The program holds clock readings in single-precision reals, exact up to
// 2^24; the waits of a script may not take the clock past that.
inline constexpr std::int32_t kClockLimit = 1 << 24;
// The longest run of event checks a page-after may wait for: far beyond any
// real game (a whole hold is a million checks), short enough to finish.
inline constexpr std::uint64_t kChecksLimit = 10'000'000'000;
// A script is read whole, so its size is bounded; at most this many bytes,
// in lines of at most kLineLimit bytes. The size bound also keeps line
// numbers far below the range of an int.
inline constexpr std::size_t kScriptSizeLimit = 16 * 1024 * 1024;
inline constexpr std::size_t kLineLimit = 4096;
// A word quoted in a message is cut to this many characters.
inline constexpr std::size_t kQuotedLimit = 40;

struct ScriptError {
  int line_number = 0;
  std::string message;  // without the "script:line: " prefix
};

struct ParsedScript {
  std::vector<Line> lines;
  std::vector<ScriptError> errors;  // every malformed line, in order
  bool ok() const { return errors.empty(); }
};

ParsedScript parse_script(std::string_view text);

// A word as messages show it: in quotes, every invisible character escaped
// (\x00, \r, \x9b, \u202e: screen/visible_text.h), cut to `limit`
// characters (file names are shown whole).
std::string quoted(std::string_view text, std::size_t limit = kQuotedLimit);

// "script.txt:3: message", the form every line-related message takes; the
// script's name shown with its invisible characters escaped.
std::string located(std::string_view script_name, int line_number,
                    std::string_view message);

// The command word as written in scripts, for messages.
std::string_view command_word(Command command);

}  // namespace replay
