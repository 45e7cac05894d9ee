// The built-in font: which Shift_JIS codes have glyphs, and the right ones.
#include "screen/font.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "figures/texts.h"

namespace {

using screen::font::double_byte_glyph;
using screen::font::is_lead_byte;
using screen::font::is_trail_byte;
using screen::font::kGlyphHeight;
using screen::font::replacement_glyph;
using screen::font::single_byte_glyph;

// The C library's Shift_JIS decoder, the reference the font is checked
// against; it knows nothing of the font's arithmetic.
class ShiftJisDecoder {
 public:
  // iconv_open takes the target encoding first and the source second. It can fail where the C
  // library lacks the converter, so each test asserts ready() before decoding.
  ShiftJisDecoder() : cd_(iconv_open("UTF-8", "SHIFT_JIS")) {}
  ~ShiftJisDecoder() {
    if (ready()) iconv_close(cd_);
  }
  // A copy would hold the same descriptor, and both destructors would close it.
  ShiftJisDecoder(const ShiftJisDecoder&) = delete;
  ShiftJisDecoder& operator=(const ShiftJisDecoder&) = delete;

  bool ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // UTF-8 of the bytes; nullopt when they are not whole Shift_JIS text.
  std::optional<std::string> decode(std::string_view sjis) {
    // A call with null buffers puts the converter back in its initial state, so a pair that failed
    // before cannot affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // iconv wants a pointer to non-const input and the view is const, hence the copy.
    std::string in(sjis);
    // Callers pass one or two bytes, which fit easily; longer text that overflowed the buffer
    // would make iconv fail and give nullopt.
    char out[64];
    char* in_pointer = in.data();
    std::size_t in_left = in.size();
    char* out_pointer = out;
    std::size_t out_left = sizeof out;
    // iconv returns -1 on an error, including a lead byte with no trail, and a positive count when
    // it had to substitute characters. Only 0 with all input consumed is accepted.
    if (iconv(cd_, &in_pointer, &in_left, &out_pointer, &out_left) != 0 ||
        in_left != 0) {
      return std::nullopt;
    }
    return std::string(out, out_pointer);
  }

  // True when the bytes are exactly one character.
  bool is_one_character(std::string_view sjis) {
    // Validity alone is not enough: 0x41 0x42 decodes cleanly, but to the two characters "AB".
    const auto utf8 = decode(sjis);
    return utf8 && code_points(*utf8) == 1;
  }

  static int code_points(std::string_view utf8) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts characters.
    // "三" is e4 b8 89, and only e4 counts.
    for (const char c : utf8) count += (c & 0xc0) != 0x80;
    return count;
  }

 private:
  iconv_t cd_;
};

std::string pair(int lead, int trail) {
  // The braces build the string from two characters, so a zero byte is kept and the length is
  // always 2.
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Expects values in 0..255. A negative char would print as eight digits, so callers holding chars
// mask them with 0xff first.
std::string hex_pair(int lead, int trail) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X", lead, trail);
  return text;
}

// Strokes seen from the side: how many separate runs of inked rows, or of
// inked columns, a glyph has. "三" has three runs of rows and one of columns.
struct Runs {
  int rows;
  int columns;
  bool operator==(const Runs&) const = default;
};

int count_runs(const std::vector<bool>& inked) {
  int runs = 0;
  for (std::size_t i = 0; i < inked.size(); ++i) {
    // A run is counted at its first inked entry, the one with no inked entry just before it: 1, 1,
    // 0, 1 gives two runs.
    runs += inked[i] && (i == 0 || !inked[i - 1]);
  }
  return runs;
}

template <typename Row>
Runs runs_of(const Row* glyph) {
  // The row type sets the cell width: 8 pixels for the single-byte glyphs, 16 for the double-byte
  // ones. The highest bit is the leftmost pixel.
  constexpr int width = 8 * sizeof(Row);
  std::vector<bool> rows(kGlyphHeight), columns(width);
  for (int y = 0; y < kGlyphHeight; ++y) {
    rows[y] = glyph[y] != 0;
    for (int x = 0; x < width; ++x) {
      if (glyph[y] >> (width - 1 - x) & 1) columns[x] = true;
    }
  }
  return {.rows = count_runs(rows), .columns = count_runs(columns)};
}

template <typename Row>
int ink(const Row* glyph) {
  int pixels = 0;
  for (int y = 0; y < kGlyphHeight; ++y) {
    // row & (row - 1) clears the lowest set bit, so the loop runs once per inked pixel: 1011,
    // 1010, 1000, 0 is three.
    for (Row row = glyph[y]; row != 0; row &= row - 1) ++pixels;
  }
  return pixels;
}

// Lowest inked row, or -1 for a blank glyph.
int bottom_row(const std::uint8_t* glyph) {
  for (int y = kGlyphHeight - 1; y >= 0; --y) {
    if (glyph[y] != 0) return y;
  }
  return -1;
}

TEST(Font, DoubleByteGlyphExistsExactlyWhereShiftJisHasACharacter) {
  ShiftJisDecoder decoder;
  ASSERT_TRUE(decoder.ready());
  // Mismatches are collected over all 65536 pairs, so a failure reports their number and the first
  // one instead of a flood of messages.
  std::vector<std::string> wrong;
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const bool expected = decoder.is_one_character(pair(lead, trail));
      const bool found = double_byte_glyph(lead, trail) != nullptr;
      if (found != expected) {
        wrong.push_back(hex_pair(lead, trail) +
                        (expected ? " has no glyph" : " has a glyph"));
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pairs wrong, first "
                             << (wrong.empty() ? "" : wrong.front());
}

TEST(Font, DistinctPairsGiveDistinctGlyphs) {
  // The set holds addresses, not bitmaps, so two characters may look alike as long as each has its
  // own table entry.
  std::set<const std::uint16_t*> glyphs;
  int found = 0;
  for (int lead = 0x81; lead <= 0xfc; ++lead) {
    for (int trail = 0x40; trail <= 0xfc; ++trail) {
      if (const auto* glyph = double_byte_glyph(lead, trail)) {
        glyphs.insert(glyph);
        ++found;
      }
    }
  }
  // Without this floor the next check would pass with no glyphs found at all.
  EXPECT_GT(found, 6000);
  EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(found));
}

// Characters whose strokes can be counted, spread over the code space: the
// first cell, both sides of the 0x7f gap in the trails (817c, 8180), the
// even row of a lead byte (81ac, 93f1) and kanji of several leads.
struct KnownCharacter {
  std::string_view sjis;
  std::string_view unicode;
  int row_runs;
  int column_runs;
};
// Runs come from the glyph's shadow on each axis. "÷" gives dot, bar and dot as three runs of
// rows, but one run of columns because the dots stand over the bar; "川" gives one run of rows and
// three of columns.
constexpr KnownCharacter kKnownCharacters[] = {
    {.sjis = "\x81\x40", .unicode = "　", .row_runs = 0, .column_runs = 0},
    {.sjis = "\x81\x5b", .unicode = "ー", .row_runs = 1, .column_runs = 1},
    {.sjis = "\x81\x62", .unicode = "｜", .row_runs = 1, .column_runs = 1},
    {.sjis = "\x81\x7c", .unicode = "−", .row_runs = 1, .column_runs = 1},
    {.sjis = "\x81\x80", .unicode = "÷", .row_runs = 3, .column_runs = 1},
    {.sjis = "\x81\x81", .unicode = "＝", .row_runs = 2, .column_runs = 1},
    {.sjis = "\x81\xac", .unicode = "〓", .row_runs = 2, .column_runs = 1},
    {.sjis = "\x88\xea", .unicode = "一", .row_runs = 1, .column_runs = 1},
    {.sjis = "\x8e\x4f", .unicode = "三", .row_runs = 3, .column_runs = 1},
    {.sjis = "\x93\xf1", .unicode = "二", .row_runs = 2, .column_runs = 1},
    {.sjis = "\x90\xec", .unicode = "川", .row_runs = 1, .column_runs = 3},
};

TEST(Font, KnownCharactersHaveTheirStrokes) {
  ShiftJisDecoder decoder;
  ASSERT_TRUE(decoder.ready());
  for (const KnownCharacter& known : kKnownCharacters) {
    SCOPED_TRACE(std::string(known.unicode));
    // Checks the table entry itself first, so a mistyped code is not blamed on the font.
    ASSERT_EQ(decoder.decode(known.sjis), std::string(known.unicode));
    const auto* glyph = double_byte_glyph(known.sjis[0], known.sjis[1]);
    ASSERT_NE(glyph, nullptr);
    const Runs runs = runs_of(glyph);
    EXPECT_EQ(runs.rows, known.row_runs);
    EXPECT_EQ(runs.columns, known.column_runs);
  }
}

TEST(Font, ReplacementGlyphIsTheGetaMark) {
  ASSERT_NE(replacement_glyph(), nullptr);
  // Compares addresses: the replacement must be the table's own entry for 81ac, not a lookalike.
  EXPECT_EQ(replacement_glyph(), double_byte_glyph(0x81, 0xac));
}

TEST(Font, InvalidOrUnassignedPairsHaveNoGlyph) {
  struct Case {
    std::uint8_t lead, trail;
    const char* why;
  };
  // Each lead byte covers two rows of 94 cells, the even one starting at trail 0x9f. So 81ad is
  // row 2, cell 0xad - 0x9f + 1 = 15, and lead 0x85 begins row (0x85 - 0x81)·2 + 1 = 9.
  constexpr Case kCases[] = {
      {0x81, 0x3f, "trail below the range"},
      {0x81, 0x7f, "trail 0x7f"},
      {0x81, 0xfd, "trail above the range"},
      {0x80, 0x40, "0x80 is no lead"},
      {0xa0, 0x40, "0xa0 is no lead"},
      {0xb1, 0x40, "half-width katakana is no lead"},
      {0x41, 0x42, "two single bytes"},
      {0x81, 0xad, "unassigned cell of row 2"},
      {0x85, 0x40, "unassigned row 9"},
      {0xea, 0xa5, "after the last kanji"},
      {0xf0, 0x40, "user-defined area"},
      {0xfc, 0xfc, "user-defined area, last pair"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(double_byte_glyph(c.lead, c.trail), nullptr) << c.why;
  }
}

TEST(Font, LeadAndTrailBytesAreClassified) {
  struct Case {
    std::uint8_t byte;
    bool lead, trail;
  };
  // The bytes sit on both sides of each range's ends: leads are 0x81..0x9f and 0xe0..0xfc, trails
  // 0x40..0x7e and 0x80..0xfc.
  constexpr Case kCases[] = {
      {0x00, false, false}, {0x3f, false, false}, {0x40, false, true},
      {0x7e, false, true},  {0x7f, false, false}, {0x80, false, true},
      {0x81, true, true},   {0x9f, true, true},   {0xa0, false, true},
      {0xa1, false, true},  {0xdf, false, true},  {0xe0, true, true},
      {0xef, true, true},   {0xf0, true, true},   {0xfc, true, true},
      {0xfd, false, false}, {0xff, false, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(is_lead_byte(c.byte), c.lead) << int(c.byte);
    EXPECT_EQ(is_trail_byte(c.byte), c.trail) << int(c.byte);
  }

  // Against the decoder: whatever starts a character is a lead byte, and
  // the trail bytes are exactly those that end one.
  ShiftJisDecoder decoder;
  ASSERT_TRUE(decoder.ready());
  std::array<bool, 256> starts{}, ends{};
  for (int lead = 0x80; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      if (decoder.is_one_character(pair(lead, trail))) {
        starts[lead] = ends[trail] = true;
      }
    }
  }
  for (int b = 0; b < 256; ++b) {
    // Checked in one direction only, because a lead byte may have no assigned characters, as in
    // the user-defined area from 0xf0.
    if (starts[b]) {
      EXPECT_TRUE(is_lead_byte(b)) << b;
    }
    EXPECT_EQ(is_trail_byte(b), ends[b]) << b;
  }
}

TEST(Font, SingleByteGlyphExistsExactlyForPrintableCharacters) {
  ShiftJisDecoder decoder;
  ASSERT_TRUE(decoder.ready());
  for (int code = 0; code < 256; ++code) {
    const auto utf8 = decoder.decode(std::string(1, static_cast<char>(code)));
    // The decoder also accepts control characters, so those below 0x20 and 0x7f are excluded by
    // hand. A lone lead byte decodes to nullopt and so must have no glyph.
    const bool printable = utf8 && ShiftJisDecoder::code_points(*utf8) == 1 &&
                           code >= 0x20 && code != 0x7f;
    EXPECT_EQ(single_byte_glyph(code) != nullptr, printable) << code;
  }
}

TEST(Font, SingleByteGlyphsShareOneBaseline) {
  const auto bottom = [](char c) {
    const auto* glyph = single_byte_glyph(c);
    // -2 keeps an absent glyph apart from a blank one, which is -1; the space must exist and be
    // blank.
    return glyph ? bottom_row(glyph) : -2;
  };
  EXPECT_EQ(bottom(' '), -1);
  const int baseline = bottom('A');
  // Besides placing the baseline in the lower half, this stops the test if 'A' is absent or blank,
  // since the comparisons below would then mean nothing.
  ASSERT_GT(baseline, kGlyphHeight / 2);
  for (const char c : std::string_view("Hx1."))
    EXPECT_EQ(bottom(c), baseline) << c;
  for (const char c : std::string_view("gpy"))
    EXPECT_GT(bottom(c), baseline) << c;
  EXPECT_EQ(runs_of(single_byte_glyph('A')), (Runs{.rows = 1, .columns = 1}));
  EXPECT_EQ(runs_of(single_byte_glyph('=')), (Runs{.rows = 2, .columns = 1}));
}

TEST(Font, GlyphsHavePlausibleInk) {
  const auto plausible = [](int pixels, int cell) {
    // Allows roughly 5 to 60 percent of the cell, in integer arithmetic: 5 to 60 pixels for a cell
    // of 100. Empty and nearly solid glyphs both fail.
    return pixels >= cell / 20 && pixels <= cell * 3 / 5;
  };
  for (const std::uint8_t code : std::initializer_list<std::uint8_t>{
           'A', 'g', 0xb1 /* ｱ */, 0xdf /* ﾟ */}) {
    const auto* glyph = single_byte_glyph(code);
    ASSERT_NE(glyph, nullptr) << int(code);
    EXPECT_PRED2(plausible, ink(glyph), 8 * kGlyphHeight) << int(code);
  }
  // 889f and eaa4 are the first and last kanji of the table, so a shift at either end is likely to
  // show here.
  for (const std::string_view sjis :
       {"\x88\x9f" /* 亜 */, "\x82\xa0" /* あ */, "\x83\x41" /* ア */,
        "\xea\xa4" /* 熙 */}) {
    const auto* glyph = double_byte_glyph(sjis[0], sjis[1]);
    ASSERT_NE(glyph, nullptr) << hex_pair(sjis[0] & 0xff, sjis[1] & 0xff);
    EXPECT_PRED2(plausible, ink(glyph), 16 * kGlyphHeight);
  }
}

TEST(Font, EveryCharacterOfTheProgramsTextsHasAGlyph) {
  for (const figures::Text* text : figures::texts::kAll) {
    for (const std::string_view sjis : {text->standard, text->kana}) {
      for (std::size_t i = 0; i < sjis.size(); ++i) {
        // Stored as unsigned so that bytes from 0x80 up do not turn negative where char is signed.
        const std::uint8_t byte = sjis[i];
        if (is_lead_byte(byte)) {
          // This must stop the test before the next byte is read, as a lead byte at the end of the
          // text has no trail.
          ASSERT_LT(i + 1, sjis.size()) << "text ends inside a character";
          // Advancing i consumes the trail. Otherwise the 0x41 of 8341 would be looked up again as
          // the letter A.
          const std::uint8_t trail = sjis[++i];
          const auto* glyph = double_byte_glyph(byte, trail);
          EXPECT_NE(glyph, nullptr) << hex_pair(byte, trail);
          // A geta mark written on purpose in a text would fail here too, since it shares the
          // replacement's glyph.
          EXPECT_NE(glyph, replacement_glyph()) << hex_pair(byte, trail);
        } else {
          EXPECT_NE(single_byte_glyph(byte), nullptr) << int(byte);
        }
      }
    }
  }
}

// The generated list holds every row of the table.
TEST(Font, TextListCoversEveryTextOfTheProgram) {
  std::ifstream file(CUBENETS_SOURCE_DIR "/figures/texts.tsv");
  ASSERT_TRUE(file) << "figures/texts.tsv not found";
  long rows = 0;
  // Blank lines and lines starting with # are not rows; every other line must match one entry of
  // kAll.
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') ++rows;
  EXPECT_EQ(rows, static_cast<long>(std::size(figures::texts::kAll)));
}

}  // namespace
