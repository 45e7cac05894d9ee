// The built-in font against its source: the glyph the program looks up for
// each character is the one the Shinonome font draws for it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bitmap_font.h"
#include "screen/font.h"

namespace {

using screen::font::double_byte_glyph;
using screen::font::kGlyphHeight;
using screen::font::replacement_glyph;
using screen::font::single_byte_glyph;

using Rows = std::array<std::uint32_t, kGlyphHeight>;

// The font's glyphs by the code of its own encoding; fails the test naming
// the file when the font is missing or unreadable.
::testing::AssertionResult read_font(const char* path, const char* registry,
                                     int cell_width,
                                     std::map<unsigned, Rows>& glyphs) {
  if (!std::filesystem::exists(path)) {
    return ::testing::AssertionFailure()
           << "missing " << path
           << ": install the Debian package xfonts-shinonome";
  }
  try {
    for (const fontgen::CellGlyph& glyph :
         fontgen::read_bitmap_font(path, registry, cell_width).glyphs) {
      glyphs[glyph.code] = glyph.rows;
    }
  } catch (const std::exception& error) {
    return ::testing::AssertionFailure() << error.what();
  }
  return ::testing::AssertionSuccess();
}

template <typename Row>
Rows rows_of(const Row* glyph) {
  Rows rows{};
  for (int y = 0; y < kGlyphHeight; ++y) rows[y] = glyph[y];
  return rows;
}

std::string hex(unsigned code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", code);
  return text;
}

// The JIS X 0208 code of a double-byte Shift_JIS character, by way of the C
// library's EUC-JP converter (EUC-JP is JIS with the high bits set), so that
// the program's own Shift_JIS arithmetic is not its own reference.
class JisFromShiftJis {
 public:
  JisFromShiftJis() : cd_(iconv_open("EUC-JP", "SHIFT_JIS")) {}
  ~JisFromShiftJis() {
    if (ready()) iconv_close(cd_);
  }
  JisFromShiftJis(const JisFromShiftJis&) = delete;
  JisFromShiftJis& operator=(const JisFromShiftJis&) = delete;

  bool ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // nullopt when the pair is not one JIS X 0208 character.
  std::optional<unsigned> operator()(int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8];
    char* in_pointer = in;
    std::size_t in_left = sizeof in;
    char* out_pointer = reinterpret_cast<char*>(out);
    std::size_t out_left = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in_pointer, &in_left, &out_pointer, &out_left) != 0 ||
        in_left != 0 || sizeof out - out_left != 2 || out[0] < 0xa1 ||
        out[1] < 0xa1) {
      return std::nullopt;
    }
    return (out[0] - 0x80u) << 8 | (out[1] - 0x80u);
  }

 private:
  iconv_t cd_;
};

TEST(FontSource, EverySingleByteCharacterHasTheFontsGlyph) {
  std::map<unsigned, Rows> font;
  ASSERT_TRUE(read_font(CUBENETS_SINGLE_BYTE_FONT, "JISX0201", 8, font));
  // Roman 0x20..0x7e and the half-width katakana 0xa1..0xdf, at their own
  // codes in the JIS X 0201 font.
  std::vector<unsigned> codes;
  for (unsigned code = 0x20; code <= 0x7e; ++code) codes.push_back(code);
  for (unsigned code = 0xa1; code <= 0xdf; ++code) codes.push_back(code);
  for (const unsigned code : codes) {
    const std::uint8_t* glyph = single_byte_glyph(code);
    ASSERT_NE(glyph, nullptr) << hex(code);
    ASSERT_EQ(font.count(code), 1u) << "the font has no glyph " << hex(code);
    EXPECT_EQ(rows_of(glyph), font[code])
        << hex(code) << " is not the font's glyph";
  }
}

TEST(FontSource, EveryDoubleByteCharacterHasTheFontsGlyph) {
  std::map<unsigned, Rows> font;
  ASSERT_TRUE(read_font(CUBENETS_DOUBLE_BYTE_FONT, "JISX0208", 16, font));
  JisFromShiftJis jis_of;
  ASSERT_TRUE(jis_of.ready());
  int compared = 0;
  std::vector<std::string> wrong;
  for (int lead = 0x81; lead <= 0xfc; ++lead) {
    for (int trail = 0x40; trail <= 0xfc; ++trail) {
      const std::optional<unsigned> jis = jis_of(lead, trail);
      if (!jis) continue;
      const std::uint16_t* glyph = double_byte_glyph(lead, trail);
      const auto in_font = font.find(*jis);
      ++compared;
      if (glyph == nullptr || in_font == font.end() ||
          rows_of(glyph) != in_font->second) {
        wrong.push_back(hex(lead << 8 | trail) + " (JIS " + hex(*jis) + ")");
      }
    }
  }
  EXPECT_EQ(compared, 6879) << "characters of JIS X 0208:1990";
  EXPECT_TRUE(wrong.empty())
      << wrong.size() << " characters differ from the "
      << "font, first " << (wrong.empty() ? "" : wrong.front());
}

TEST(FontSource, ReplacementGlyphIsTheFontsGetaMark) {
  std::map<unsigned, Rows> font;
  ASSERT_TRUE(read_font(CUBENETS_DOUBLE_BYTE_FONT, "JISX0208", 16, font));
  ASSERT_EQ(font.count(0x222e), 1u);
  EXPECT_EQ(rows_of(replacement_glyph()), font[0x222e]);
}

}  // namespace
