// The browser build's cut-down font holds every glyph a text draws, the
// font's own, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "figures/code_point_glyphs.h"
#include "figures/texts.h"
#include "figures/translations.h"
#include "screen/font.h"

namespace {

namespace cut {
// Both structs come before the include because the included tables, kSingleByteGlyphs and
// kDoubleByteGlyphs, are built from them. The enclosing namespace keeps those names apart from the
// full font in screen::font.
struct SingleByteGlyph {
  std::uint8_t code;
  std::uint8_t rows[screen::font::kGlyphHeight];
};
// Keyed by the JIS code, row byte high and cell byte low, while the texts hold Shift_JIS pairs;
// jis_of() converts before a lookup.
struct DoubleByteGlyph {
  std::uint16_t jis;
  std::uint16_t rows[screen::font::kGlyphHeight];
};
#include CUBENETS_FONT_SUBSET
}  // namespace cut

// Row 2, cell 14 of JIS X 0208, the glyph compared below with replacement_glyph().
constexpr std::uint16_t kGetaJis = 0x222e;

std::string hex(unsigned code) {
  char out[8];
  std::snprintf(out, sizeof out, "0x%04x", code);
  return out;
}

// Shift_JIS to JIS X 0208, as the code tables print it.
std::uint16_t jis_of(std::uint8_t lead, std::uint8_t trail) {
  // Each lead byte covers two JIS rows. Leads from 0xe0 use another offset because 0xa0 to 0xdf
  // are not lead bytes: 0x9f gives 0x2f and 0xe0 gives 0x30, so the rows stay contiguous.
  const int row_pair = lead - (lead >= 0xe0 ? 0xb0 : 0x70);
  // Trails from 0x9f belong to the even row of the pair: 0x81 0xac gives row 0x22 and cell 0xac -
  // 0x7e = 0x2e, so 0x222e.
  if (trail >= 0x9f) {
    return static_cast<std::uint16_t>((2 * row_pair) << 8 | (trail - 0x7e));
  }
  // The odd row skips trail 0x7f, hence the two offsets: 0x7e maps to 0x5f and 0x80 to 0x60. For
  // example, 0x83 0x41 gives 0x2522.
  return static_cast<std::uint16_t>((2 * row_pair - 1) << 8 |
                                    (trail - (trail >= 0x80 ? 0x20 : 0x1f)));
}

const cut::DoubleByteGlyph* kept(std::uint16_t jis) {
  for (const cut::DoubleByteGlyph& glyph : cut::kDoubleByteGlyphs) {
    if (glyph.jis == jis) return &glyph;
  }
  return nullptr;
}

// A letter a text draws: the Shift_JIS pair, and which text and column.
struct Letter {
  std::uint8_t lead;
  std::uint8_t trail;
  std::string where;
};

// Every double-byte letter any text draws, in either column or any
// language (whose letters may borrow the built-in font's glyphs).
std::vector<Letter> drawn_letters() {
  // Repeats are kept, so a failure can name the text that needs the letter.
  std::vector<Letter> letters;
  const auto shift_jis = [&](std::string_view text, const std::string& where) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto byte = static_cast<std::uint8_t>(text[at]);
      if (screen::font::is_lead_byte(byte) && at + 1 < text.size()) {
        letters.push_back(
            {byte, static_cast<std::uint8_t>(text[at + 1]), where});
        // Steps over the trail byte, which may itself lie in the lead range and would otherwise
        // start a false pair.
        ++at;
      }
    }
  };
  for (const figures::translations::Translation& row :
       figures::translations::kAll) {
    const std::string name(row.text->standard_utf8);
    shift_jis(row.text->standard, name);
    shift_jis(row.text->kana, name + " (kana)");
    for (int language = 0; language < figures::translations::kCount;
         ++language) {
      const std::string_view utf8 = row.utf8[language];
      for (std::size_t at = 0; at < utf8.size();) {
        // The loop has no step of its own: it relies on this call to move `at` forward, also when
        // no code point comes back.
        const auto code_point = screen::font::next_code_point(utf8, at);
        if (!code_point) continue;
        const screen::font::CodePointGlyph* glyph =
            screen::font::find_code_point(figures::kCodePointGlyphs,
                                          *code_point);
        // A code below 0x100 has no lead byte, so it asks nothing of the double-byte table.
        if (glyph == nullptr || glyph->sjis < 0x100) continue;
        letters.push_back(
            {static_cast<std::uint8_t>(glyph->sjis >> 8),
             static_cast<std::uint8_t>(glyph->sjis & 0xff),
             name + " (" +
                 std::string(figures::translations::kLanguages[language]) +
                 ")"});
      }
    }
  }
  return letters;
}

TEST(FontSubset, HoldsTheFontsGlyphOfEveryLetterATextDraws) {
  const std::vector<Letter> letters = drawn_letters();
  // Without any letters the loop below would pass without checking a thing.
  ASSERT_FALSE(letters.empty());
  for (const Letter& letter : letters) {
    const std::uint16_t* full =
        screen::font::double_byte_glyph(letter.lead, letter.trail);
    ASSERT_NE(full, nullptr) << letter.where;
    const cut::DoubleByteGlyph* glyph = kept(jis_of(letter.lead, letter.trail));
    ASSERT_NE(glyph, nullptr)
        << "no glyph for Shift_JIS " << hex(letter.lead << 8 | letter.trail)
        << " of " << letter.where;
    EXPECT_TRUE(
        std::equal(std::begin(glyph->rows), std::end(glyph->rows), full))
        << "Shift_JIS " << hex(letter.lead << 8 | letter.trail) << " of "
        << letter.where << " is not the font's glyph";
  }
}

TEST(FontSubset, KeepsTheReplacementGlyphAndEverySingleByteGlyph) {
  const cut::DoubleByteGlyph* geta = kept(kGetaJis);
  ASSERT_NE(geta, nullptr);
  const std::uint16_t* full = screen::font::replacement_glyph();
  EXPECT_TRUE(std::equal(std::begin(geta->rows), std::end(geta->rows), full));
  // Counts the codes for which the full font has a glyph. As each is also found in the subset,
  // equal totals at the end rule out extra or repeated entries.
  int single = 0;
  for (int code = 0; code < 0x100; ++code) {
    const std::uint8_t* rows =
        screen::font::single_byte_glyph(static_cast<std::uint8_t>(code));
    if (rows == nullptr) continue;
    ++single;
    const auto found = std::find_if(
        std::begin(cut::kSingleByteGlyphs), std::end(cut::kSingleByteGlyphs),
        [&](const cut::SingleByteGlyph& glyph) { return glyph.code == code; });
    ASSERT_NE(found, std::end(cut::kSingleByteGlyphs)) << code;
    EXPECT_TRUE(
        std::equal(std::begin(found->rows), std::end(found->rows), rows))
        << code;
  }
  EXPECT_EQ(std::size(cut::kSingleByteGlyphs),
            static_cast<std::size_t>(single));
}

TEST(FontSubset, LeavesOutEveryGlyphNoTextDraws) {
  // Seeded with the replacement glyph, which is kept even if no text draws it.
  std::set<std::uint16_t> drawn = {kGetaJis};
  for (const Letter& letter : drawn_letters()) {
    drawn.insert(jis_of(letter.lead, letter.trail));
  }
  for (const cut::DoubleByteGlyph& glyph : cut::kDoubleByteGlyphs) {
    EXPECT_TRUE(drawn.contains(glyph.jis))
        << "JIS " << hex(glyph.jis) << " is kept but no text draws it";
  }
  // The set counts a letter once however many texts share it, so a repeated table entry makes the
  // sizes differ when no drawn letter is absent.
  EXPECT_EQ(std::size(cut::kDoubleByteGlyphs), drawn.size());
}

}  // namespace
