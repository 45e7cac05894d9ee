// Message lines show every invisible character as an escape, and pass
// printable text, Japanese included, unchanged.
#include "screen/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using screen::visible_text;
using namespace std::string_view_literals;

struct Case {
  std::string_view name;
  // A view made from a plain literal ends at its first NUL, so the NUL case needs the sv suffix to
  // keep all three bytes. Literals such as "\x9b" "31m" are split because a hex escape swallows
  // every hex digit that follows it.
  std::string_view text;
  std::string_view shown;
};

// The texts hold bidirectional controls on purpose.
// NOLINTBEGIN(misc-misleading-bidirectional)
// clang-format off
constexpr Case kCases[] = {
    {"printable ascii",         "page a-b_c.pgm",             "page a-b_c.pgm"},
    {"backslash stays",         R"(a\x41)",                    R"(a\x41)"},
    {"japanese",                "--日本 立方体の展開図",      "--日本 立方体の展開図"},
    {"four-byte character",     "\xf0\x9f\x98\x80",           "\xf0\x9f\x98\x80"},
    {"nul",                     "a\0b"sv,                     R"(a\x00b)"},
    {"tab and return",          "a\tb\r",                     R"(a\tb\r)"},
    {"newline and escape",      "\n\x1b[2J",                  R"(\x0a\x1b[2J)"},
    {"last C0 control",         "\x1f",                       R"(\x1f)"},
    {"delete",                  "\x7f",                       R"(\x7f)"},
    {"C1 CSI as utf-8",         "\xc2\x9b" "31m",             R"(\u009b31m)"},
    {"first and last C1",       "\xc2\x80\xc2\x9f",           R"(\u0080\u009f)"},
    {"no-break space shows",    "\xc2\xa0",                   "\xc2\xa0"},
    {"lone C1 byte",            "\x9b" "31m",                 R"(\x9b31m)"},
    {"right-to-left override",  "\xe2\x80\xae" "fdp.exe",     R"(\u202efdp.exe)"},
    {"left-to-right embedding", "\xe2\x80\xaa",               R"(\u202a)"},
    {"isolates",                "\xe2\x81\xa6\xe2\x81\xa9",   R"(\u2066\u2069)"},
    {"marks",                   "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", R"(\u200e\u200f\u061c)"},
    {"zero width and bom",      "\xe2\x80\x8b\xef\xbb\xbf",   R"(\u200b\ufeff)"},
    {"annotation marks",        "\xef\xbf\xb9\xef\xbf\xbb",   R"(\ufff9\ufffb)"},
    {"line separator",          "\xe2\x80\xa8",               R"(\u2028)"},
    {"next to the bidi range",  "\xe2\x80\xa9\xe2\x80\xaf",   "\\u2029\xe2\x80\xaf"},
    {"stray continuation",      "a\x80" "b",                  R"(a\x80b)"},
    {"overlong slash",          "\xc0\xaf",                   R"(\xc0\xaf)"},
    {"overlong three bytes",    "\xe0\x80\xaf",               R"(\xe0\x80\xaf)"},
    {"surrogate",               "\xed\xa0\x80",               R"(\xed\xa0\x80)"},
    {"past U+10FFFF",           "\xf4\x90\x80\x80",           R"(\xf4\x90\x80\x80)"},
    {"cut off at the end",      "\xe6\x97",                   R"(\xe6\x97)"},
    {"cut off before ascii",    "\xe6" "a",                   R"(\xe6a)"},
    {"latin-1 byte",            "caf\xe9",                    R"(caf\xe9)"},
};
// clang-format on
// NOLINTEND(misc-misleading-bidirectional)

TEST(VisibleText, EscapesEveryInvisibleCharacterAndKeepsTheRest) {
  for (const Case& c : kCases)
    EXPECT_EQ(visible_text(c.text), c.shown) << c.name;
}

// This holds only while a backslash passes through unchanged. If it were doubled, the shown form
// of a lone 0x9b byte would grow on the second pass.
TEST(VisibleText, ShownTextIsFixed) {
  // Showing what was shown changes nothing: an escape is printable ASCII.
  for (const Case& c : kCases) {
    const std::string shown = visible_text(c.text);
    EXPECT_EQ(visible_text(shown), shown) << c.name;
  }
}

// The dots come on top of the limit and appear only when something was cut: "abc" at 3 stays
// whole, "abcdef" at 3 becomes "abc...", and empty text at 0 gets no dots.
TEST(VisibleText, LimitCountsCharactersAndEscapesOnce) {
  struct Limited {
    std::string_view text;
    // Counted in input characters, not bytes or output columns: at 2, the Japanese row keeps six
    // bytes, and \x01\x02 fills the limit with eight printed characters.
    std::size_t limit;
    std::string_view shown;
  };
  // NOLINTBEGIN(misc-misleading-bidirectional)
  // clang-format off
  constexpr Limited kLimited[] = {
      {"abcdef",                 3, "abc..."},
      {"abc",                    3, "abc"},
      {"日本語です",             2, "日本..."},
      {"\x01\x02\x03",           2, R"(\x01\x02...)"},
      {"\xe2\x80\xae" "ab",      2, R"(\u202ea...)"},
      {"\x9b\x9b\x9b",           1, R"(\x9b...)"},
      {"",                       0, ""},
      {"a",                      0, "..."},
  };
  // clang-format on
  // NOLINTEND(misc-misleading-bidirectional)
  for (const Limited& c : kLimited)
    EXPECT_EQ(visible_text(c.text, c.limit), c.shown)
        << c.text << " at " << c.limit;
}

}  // namespace
