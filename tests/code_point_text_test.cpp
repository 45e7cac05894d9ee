// Texts drawn by code points: UTF-8 read letter by letter, the built-in
// glyphs kept pixel for pixel, the second font's glyphs, and every
// translation's letters present.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "figures/code_point_glyphs.h"
#include "figures/translations.h"
#include "screen/font.h"
#include "screen/page.h"
#include "screen/primitives.h"

namespace {

using screen::font::next_code_point;

struct Decoding {
  std::string_view utf8;
  std::optional<char32_t> letter;
  std::size_t after;
};

TEST(CodePointText, ReadsUtf8LetterByLetterAndRefusesMalformedBytes) {
  const Decoding cases[] = {
      {"A", U'A', 1},
      {"\xc3\xa9", U'\u00e9', 2},              // é
      {"\xed\x95\x9c", U'\ud55c', 3},          // 한
      {"\xf0\x9d\x84\x9e", U'\U0001d11e', 4},  // a letter of plane 1
      {"\xc3", std::nullopt, 1},               // cut short
      {"\xc0\xaf", std::nullopt, 1},           // overlong '/'
      {"\xed\xa0\x80", std::nullopt, 1},       // a surrogate
      {"\x80", std::nullopt, 1},               // a trail byte alone
      {"\xc3\x41", std::nullopt, 1},           // a lead without its trail
  };
  for (const Decoding& c : cases) {
    std::size_t at = 0;
    EXPECT_EQ(next_code_point(c.utf8, at), c.letter) << c.utf8;
    EXPECT_EQ(at, c.after) << c.utf8;
  }
}

// The Japanese glyphs are the same pixels by either path: "OK○" in
// Shift_JIS and in UTF-8.
TEST(CodePointText, BuiltInLettersDrawTheShiftJisPixels) {
  screen::Page by_sjis;
  screen::Page by_code_point;
  screen::clear_page(by_sjis, 0);
  screen::clear_page(by_code_point, 0);
  screen::draw_symbol(by_sjis, "OK\x81\x9b", 10, 20, 2, 3, 5);
  screen::draw_code_points(by_code_point, "OK\xe2\x97\x8b",
                           figures::kCodePointGlyphs, 10, 20, 2, 3, 5);
  EXPECT_EQ(by_sjis.pixels, by_code_point.pixels);
  EXPECT_EQ(
      screen::code_point_width("OK\xe2\x97\x8b", figures::kCodePointGlyphs),
      screen::symbol_width("OK\x81\x9b"));
}

// A second-font letter draws its own rows, inside its cell; an unknown one
// draws the replacement glyph and counts as missing.
TEST(CodePointText, SecondFontLettersAndMissingOnes) {
  constexpr std::string_view kHangul = "\xed\x95\x9c";  // 한, 16 dots
  constexpr std::string_view kEAcute = "\xc3\xa9";      // é, 8 dots
  EXPECT_EQ(screen::code_point_width(kHangul, figures::kCodePointGlyphs), 16);
  EXPECT_EQ(screen::code_point_width(kEAcute, figures::kCodePointGlyphs), 8);
  EXPECT_EQ(screen::missing_code_points(kHangul, figures::kCodePointGlyphs), 0);
  screen::Page page;
  screen::clear_page(page, 0);
  screen::draw_code_points(page, kEAcute, figures::kCodePointGlyphs, 0, 0, 1, 1,
                           7);
  int inside = 0;
  for (int y = 0; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      const bool lit = page.pixels[y * screen::kPageWidth + x] != 0;
      if (lit && (x >= 8 || y >= 16)) ADD_FAILURE() << x << "," << y;
      inside += lit ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(screen::missing_code_points("\xf0\x9d\x84\x9e\xc3",
                                        figures::kCodePointGlyphs),
            2);
}

TEST(CodePointText, EveryTranslationHasAGlyphForEachLetter) {
  for (const figures::translations::Translation& row :
       figures::translations::kAll) {
    for (int language = 0; language < figures::translations::kCount;
         ++language) {
      EXPECT_EQ(screen::missing_code_points(row.utf8[language],
                                            figures::kCodePointGlyphs),
                0)
          << figures::translations::kLanguages[language] << ": "
          << row.utf8[language];
    }
  }
}

}  // namespace
