// The built-in 16-dot font: Shift_JIS codes to glyphs of the generated table.
//
// Single bytes are JIS X 0201: space, Roman 0x21..0x7e (0x5c is the yen
// sign, 0x7e the overline, as Shift_JIS means them) and half-width katakana
// 0xa1..0xdf. Control codes and the bytes that are no single-byte character
// have no glyph. Double bytes are JIS X 0208 (the 1990 edition, 6879
// characters); the user-defined area (leads 0xf0..0xfc) and unassigned
// cells have no glyph, and in their place goes the replacement glyph, the
// geta mark.
#include "screen/font.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace screen::font {
namespace {

struct SingleByteGlyph {
  std::uint8_t code;
  std::uint8_t rows[kGlyphHeight];
};

struct DoubleByteGlyph {
  std::uint16_t jis;  // (0x20 + ku) << 8 | (0x20 + ten)
  std::uint16_t rows[kGlyphHeight];
};

// The glyphs sorted by code; a binary search over them is the index, so
// the table holds no empty cells and no separate index. The browser build
// names a table of only the glyphs its texts draw (CUBENETS_FONT_TABLE).
#ifdef CUBENETS_FONT_TABLE
#include CUBENETS_FONT_TABLE
#else
#include "screen/font_table.inc"
#endif

// Plain iterator algorithms rather than ranges, which the web build's
// standard library lacks.
template <typename Glyph, std::size_t Count, typename Key>
constexpr const Glyph* find_glyph(const Glyph (&table)[Count], Key Glyph::*key,
                                  unsigned code) {
  const Glyph* found =
      std::lower_bound(std::begin(table), std::end(table), code,
                       [key](const Glyph& glyph, unsigned wanted) {
                         return glyph.*key < wanted;
                       });
  return found != std::end(table) && found->*key == code ? found : nullptr;
}

template <typename Glyph, std::size_t Count, typename Key>
constexpr bool strictly_increasing(const Glyph (&table)[Count],
                                   Key Glyph::*key) {
  return std::adjacent_find(std::begin(table), std::end(table),
                            [key](const Glyph& left, const Glyph& right) {
                              return left.*key >= right.*key;
                            }) == std::end(table);
}
static_assert(strictly_increasing(kSingleByteGlyphs, &SingleByteGlyph::code));
static_assert(strictly_increasing(kDoubleByteGlyphs, &DoubleByteGlyph::jis));

// Shift_JIS packs two JIS rows (ku) into each lead byte: trails
// 0x40..0x9e (skipping 0x7f) are ten 1..94 of the odd row, trails
// 0x9f..0xfc ten 1..94 of the even row after it. The user-defined leads
// 0xf0..0xfc come out as rows 95..120, which the table does not have.
constexpr std::optional<std::uint16_t> jis_code(std::uint8_t lead,
                                                std::uint8_t trail) {
  if (!is_lead_byte(lead) || !is_trail_byte(trail)) return std::nullopt;
  int ku = 2 * (lead <= 0x9f ? lead - 0x81 : lead - 0xc1) + 1;
  int ten = 0;
  if (trail >= 0x9f) {
    ++ku;
    ten = trail - 0x9e;
  } else {
    ten = trail < 0x7f ? trail - 0x3f : trail - 0x40;
  }
  return static_cast<std::uint16_t>((0x20 + ku) << 8 | (0x20 + ten));
}

constexpr std::uint16_t kGetaMark = 0x222e;  // 〓
static_assert(find_glyph(kDoubleByteGlyphs, &DoubleByteGlyph::jis, kGetaMark) !=
              nullptr);

}  // namespace

const std::uint8_t* single_byte_glyph(std::uint8_t code) {
  const SingleByteGlyph* glyph =
      find_glyph(kSingleByteGlyphs, &SingleByteGlyph::code, code);
  return glyph != nullptr ? glyph->rows : nullptr;
}

const std::uint16_t* double_byte_glyph(std::uint8_t lead, std::uint8_t trail) {
  const std::optional<std::uint16_t> jis = jis_code(lead, trail);
  if (!jis) return nullptr;
  const DoubleByteGlyph* glyph =
      find_glyph(kDoubleByteGlyphs, &DoubleByteGlyph::jis, *jis);
  return glyph != nullptr ? glyph->rows : nullptr;
}

const CodePointGlyph* find_code_point(CodePointFont font, char32_t code_point) {
  const auto found =
      std::lower_bound(font.begin(), font.end(), code_point,
                       [](const CodePointGlyph& glyph, char32_t wanted) {
                         return glyph.code_point < wanted;
                       });
  return found != font.end() && found->code_point == code_point ? &*found
                                                                : nullptr;
}

std::optional<char32_t> next_code_point(std::string_view utf8,
                                        std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xe0) == 0xc0) {
    more = 1, code = lead & 0x1f, least = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    more = 2, code = lead & 0x0f, least = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    more = 3, code = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  std::size_t next = at;
  for (int i = 0; i < more; ++i, ++next) {
    if (next >= utf8.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(utf8[next]);
    if ((byte & 0xc0) != 0x80) return std::nullopt;
    code = code << 6 | (byte & 0x3f);
  }
  // Overlong forms, surrogates and codes past Unicode are no letters.
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
    return std::nullopt;
  at = next;
  return code;
}

const std::uint16_t* replacement_glyph() {
  return find_glyph(kDoubleByteGlyphs, &DoubleByteGlyph::jis, kGetaMark)->rows;
}

}  // namespace screen::font
