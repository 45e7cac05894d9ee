// The replay script parser: what it accepts and how it names what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "tools/replay/script.h"

namespace {

using replay::Command;
using replay::parse_script;

// The fourteen lines give eleven entries, because the two comments and the blank line leave none
// but still take a number. The text also mixes in what a hand-written script may hold: leading
// spaces, a tab or two spaces between words, a \r before the newline, and a last line with no
// newline.
TEST(ReplayScript, ReadsEveryCommandWithItsArguments) {
  const auto script = parse_script(
      "# a comment\n"
      "\n"
      "click 270 100\n"
      "  press\t-5  32767\n"
      "release 0 0\r\n"
      "move 639 479\n"
      "wait 25\n"
      "page out/a.pgm\n"
      "png shot.png\n"
      "page-after 1000 rings.pgm\n"
      "png-after 0 now.png\n"
      "   # an indented comment\n"
      "vars\n"
      "close");
  // The message is streamed only when the check fails, so errors.front() is not reached on the
  // empty list of a good script. It does rely on a refused script having at least one error.
  ASSERT_TRUE(script.ok()) << script.errors.front().message;
  // This has to be fatal, since the checks below index up to l[10].
  ASSERT_EQ(script.lines.size(), 11u);
  const auto& l = script.lines;
  EXPECT_EQ(l[0].command, Command::Click);
  EXPECT_EQ(l[0].line_number, 3);
  EXPECT_EQ(l[0].x, 270);
  EXPECT_EQ(l[0].y, 100);
  EXPECT_EQ(l[1].command, Command::Press);
  EXPECT_EQ(l[1].x, -5);
  EXPECT_EQ(l[1].y, 32767);
  // This line ends in \r\n. Were the \r kept as part of Y, the line would be refused and the ok()
  // check above would fail.
  EXPECT_EQ(l[2].command, Command::Release);
  EXPECT_EQ(l[3].command, Command::Move);
  EXPECT_EQ(l[3].x, 639);
  EXPECT_EQ(l[3].y, 479);
  EXPECT_EQ(l[4].command, Command::Wait);
  EXPECT_EQ(l[4].seconds, 25);
  EXPECT_EQ(l[5].command, Command::Page);
  EXPECT_EQ(l[5].file, "out/a.pgm");
  EXPECT_EQ(l[6].command, Command::Png);
  EXPECT_EQ(l[6].file, "shot.png");
  EXPECT_EQ(l[7].command, Command::PageAfter);
  EXPECT_EQ(l[7].checks, 1000u);
  EXPECT_EQ(l[7].file, "rings.pgm");
  EXPECT_EQ(l[8].command, Command::PngAfter);
  EXPECT_EQ(l[8].checks, 0u);
  EXPECT_EQ(l[8].file, "now.png");
  EXPECT_EQ(l[9].command, Command::Vars);
  EXPECT_EQ(l[9].line_number, 13);
  EXPECT_EQ(l[10].command, Command::Close);
  EXPECT_EQ(l[10].line_number, 14);
}

// The pointer is reported in 16 bits: both ends of that range are
// positions, one past either end is refused (see kMalformed).
TEST(ReplayScript, AcceptsCoordinatesAtBothEndsOfTheSixteenBitRange) {
  struct Case {
    const char* line;
    int x, y;
  };
  // The four words that take a position each get a row, and both X and Y meet both ends of the
  // range.
  constexpr Case kCases[] = {
      {"move -32768 32767", -32768, 32767},
      {"click 32767 -32768", 32767, -32768},
      {"press -32768 -32768", -32768, -32768},
      {"release 32767 32767", 32767, 32767},
  };
  for (const Case& c : kCases) {
    const auto script = parse_script(c.line);
    ASSERT_TRUE(script.ok()) << c.line << ": " << script.errors.front().message;
    ASSERT_EQ(script.lines.size(), 1u) << c.line;
    EXPECT_EQ(script.lines[0].x, c.x) << c.line;
    EXPECT_EQ(script.lines[0].y, c.y) << c.line;
  }
}

// The third text covers a line of only blanks and a # with no space after it, at the end of a text
// without a newline. An empty script is a good one, not an error.
TEST(ReplayScript, EmptyAndCommentOnlyScriptsHaveNoLines) {
  for (const char* text : {"", "\n\n", "# only\n  \t\n#x"}) {
    const auto script = parse_script(text);
    EXPECT_TRUE(script.ok()) << text;
    EXPECT_TRUE(script.lines.empty()) << text;
  }
}

// The message is compared whole, without the script name and line number that replay::located puts
// in front. A change of wording in the parser therefore needs the same change in this table.
struct MalformedCase {
  const char* line;
  const char* message;
};

// Each line is placed third, after a comment and a blank line, so the
// reported number shows that those count as lines.
constexpr MalformedCase kMalformed[] = {
    {"clik 1 2", "unknown word \"clik\""},
    {"Click 1 2", "unknown word \"Click\""},
    {"12 34", "unknown word \"12\""},
    {"click", "click: missing X"},
    {"click 1", "click: missing Y"},
    {"release 1", "release: missing Y"},
    {"click 1 2 3", "click: unexpected \"3\" after Y"},
    {"click a 2", "click: X must be a whole number, not \"a\""},
    {"press 1 2.5", "press: Y must be a whole number, not \"2.5\""},
    {"move 1 +2", "move: Y must be a whole number, not \"+2\""},
    {"move 1 2x", "move: Y must be a whole number, not \"2x\""},
    {"move - 2", "move: X must be a whole number, not \"-\""},
    {"move 40000 0", "move: X must be between -32768 and 32767, not \"40000\""},
    {"move 32768 0", "move: X must be between -32768 and 32767, not \"32768\""},
    {"press -32769 0",
     "press: X must be between -32768 and 32767, not \"-32769\""},
    {"click 0 32768",
     "click: Y must be between -32768 and 32767, not \"32768\""},
    {"release 0 -32769",
     "release: Y must be between -32768 and 32767, not \"-32769\""},
    {"click 32769 0",
     "click: X must be between -32768 and 32767, not \"32769\""},
    {"click 0 -99999999999999999999",
     "click: Y must be between -32768 and 32767, not "
     "\"-99999999999999999999\""},
    {"wait", "wait: missing S"},
    {"wait -1", "wait: S must not be negative, not \"-1\""},
    {"wait 1.5", "wait: S must be a whole number, not \"1.5\""},
    {"wait 16777217", "wait: S must be at most 16777216, not \"16777217\""},
    {"wait 5 6", "wait: unexpected \"6\" after S"},
    {"page", "page: missing FILE"},
    {"page a.pgm b.pgm", "page: unexpected \"b.pgm\" after FILE"},
    {"png", "png: missing FILE"},
    {"page-after", "page-after: missing N"},
    {"page-after 10", "page-after: missing FILE"},
    {"page-after x f.pgm", "page-after: N must be a whole number, not \"x\""},
    {"page-after -3 f.pgm", "page-after: N must not be negative, not \"-3\""},
    {"page-after 99999999999999999999999 f.pgm",
     "page-after: N must be at most 10000000000, not "
     "\"99999999999999999999999\""},
    {"page-after 10000000001 f.pgm",
     "page-after: N must be at most 10000000000, not \"10000000001\""},
    {"png-after 9223372036854775808 f.png",
     "png-after: N must be at most 10000000000, not "
     "\"9223372036854775808\""},
    {"wait -01", "wait: S must not be negative, not \"-01\""},
    // Words are shown escaped and cut to 40 characters.
    {"clik\r\x01 1 2", R"(unknown word "clik\r\x01")"},
    {"click \x7f 2", R"(click: X must be a whole number, not "\x7f")"},
    {"abcdefghijabcdefghijabcdefghijabcdefghijXYZ",
     "unknown word \"abcdefghijabcdefghijabcdefghijabcdefghij...\""},
    {"展開図展開図展開図展開図展開図展開図展開図展開図展開図展開図展開図展開図"
     "展開図展開図",
     "unknown word "
     "\"展開図展開図展開図展開図展開図展開図展開図展開図展開図展開図展開図展開"
     "図展開図展"
     "...\""},
    {"page-after 5 f.pgm extra", "page-after: unexpected \"extra\" after FILE"},
    {"png-after 5", "png-after: missing FILE"},
    {"png-after 1e3 f.png", "png-after: N must be a whole number, not \"1e3\""},
    {"vars now", "vars: unexpected \"now\" (it takes nothing)"},
    {"close 1", "close: unexpected \"1\" (it takes nothing)"},
    {"click 1 2 # trailing comment", "click: unexpected \"#\" after Y"},
};

TEST(ReplayScript, RefusesMalformedLinesNamingTheProblem) {
  for (const MalformedCase& c : kMalformed) {
    // The line is a C string and ends at its first NUL, so a row with a NUL byte inside would be
    // cut short here. That case has its own test below, with an explicit length.
    const auto script = parse_script(std::string("# header\n\n") + c.line);
    // A line gives one error, for the first problem found: a bare "click" lacks both X and Y but
    // reports only X.
    ASSERT_EQ(script.errors.size(), 1u) << c.line;
    EXPECT_EQ(script.errors[0].line_number, 3) << c.line;
    EXPECT_EQ(script.errors[0].message, c.message) << c.line;
    EXPECT_TRUE(script.lines.empty()) << c.line;
  }
}

TEST(ReplayScript, ReportsEveryMalformedLineInOrder) {
  const auto script = parse_script(
      "click 1 2\n"
      "wiat 5\n"
      "vars\n"
      "page\n");
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(script.errors[0].line_number, 2);
  EXPECT_EQ(script.errors[1].line_number, 4);
  EXPECT_FALSE(script.ok());
}

TEST(ReplayScript, RefusesWaitsThatTakeTheClockPastWhatRealsHoldExactly) {
  // 16777000 + 216 is exactly 16777216, or 2 to the 24th, the last point up to which a
  // single-precision float holds every whole number. Reaching the limit is allowed, passing it is
  // not.
  auto at_limit = parse_script("wait 16777000\nwait 216\n");
  EXPECT_TRUE(at_limit.ok());
  // The refused wait moves nothing: the 216 seconds after it still fit, one
  // more does not.
  auto past = parse_script("wait 16777000\nwait 217\nwait 216\nwait 1\n");
  ASSERT_EQ(past.errors.size(), 2u);
  EXPECT_EQ(past.errors[0].line_number, 2);
  EXPECT_EQ(past.errors[0].message,
            "wait: the clock would pass 16777216 seconds");
  EXPECT_EQ(past.errors[1].line_number, 4);
  ASSERT_EQ(past.lines.size(), 2u);
  EXPECT_EQ(past.lines[1].seconds, 216);
}

// The sign is judged by the value, not by the minus in the text: -0 and -00 pass even where
// negative numbers are refused, while "-01" is refused in kMalformed.
TEST(ReplayScript, ZeroWithASignIsZero) {
  const auto script =
      parse_script("wait -0\npage-after -00 a.pgm\nmove -0 0\n");
  ASSERT_TRUE(script.ok()) << script.errors.front().message;
  EXPECT_EQ(script.lines[0].seconds, 0);
  EXPECT_EQ(script.lines[1].checks, 0u);
  EXPECT_EQ(script.lines[2].x, 0);
}

TEST(ReplayScript, AcceptsTheLargestPageAfter) {
  const auto script = parse_script("png-after 10000000000 a.png\n");
  ASSERT_TRUE(script.ok()) << script.errors.front().message;
  // The limit itself is accepted, and kMalformed refuses one more. At 10000000000 it does not fit
  // in 32 bits, so the field for the checks must be wider than that.
  EXPECT_EQ(script.lines[0].checks, replay::kChecksLimit);
}

TEST(ReplayScript, SkipsAByteOrderMarkAtTheStartOnly) {
  const auto marked = parse_script("\xef\xbb\xbfvars\n");
  ASSERT_TRUE(marked.ok()) << marked.errors.front().message;
  EXPECT_EQ(marked.lines.size(), 1u);
  const auto inside = parse_script("vars\n\xef\xbb\xbfvars\n");
  ASSERT_EQ(inside.errors.size(), 1u);
  EXPECT_EQ(inside.errors[0].line_number, 2);
}

TEST(ReplayScript, RefusesAFileNameWithANulByte) {
  // The length of 13 is given because a string built from the bare literal would stop at the NUL
  // and hold only "page a". It counts the NUL and the newline.
  const auto script = parse_script(std::string("page a\0b.pgm\n", 13));
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].message,
            "page: FILE must not hold a NUL byte, not \"a\\x00b.pgm\"");
}

TEST(ReplayScript, RefusesLinesLongerThanTheLimit) {
  // The "# " and the filler make exactly kLineLimit bytes without the newline, the longest line
  // accepted. The next line is five bytes over, for its "page ".
  const std::string longest = "# " + std::string(replay::kLineLimit - 2, 'x');
  const std::string longer = "page " + std::string(replay::kLineLimit, 'y');
  const auto script = parse_script(longest + "\n" + longer + "\nvars\n");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].line_number, 2);
  EXPECT_EQ(script.errors[0].message, "line is longer than 4096 bytes");
  // Only vars is kept: the long comment gives no entry, the refused line is dropped, and reading
  // picks up again at the line after it.
  EXPECT_EQ(script.lines.size(), 1u);
}

TEST(ReplayScript, MessagesNameScriptAndLine) {
  // The path is kept as given, directory included, in the file:line: message form that many
  // editors can jump to.
  EXPECT_EQ(replay::located("dir/script.txt", 3, "unknown word \"x\""),
            "dir/script.txt:3: unknown word \"x\"");
}

}  // namespace
