// The built-in 16-dot bitmap font, looked up by Shift_JIS code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace screen::font {

inline constexpr int kGlyphHeight = 16;

// 16 rows of 8 pixels, most significant bit leftmost; nullptr when the byte
// has no glyph in the font.
const std::uint8_t* single_byte_glyph(std::uint8_t code);

// 16 rows of 16 pixels, most significant bit leftmost, for the double-byte
// Shift_JIS character lead/trail; nullptr when the pair is not a valid
// Shift_JIS pair or the font has no glyph for it.
const std::uint16_t* double_byte_glyph(std::uint8_t lead, std::uint8_t trail);

// The glyph drawn in place of a malformed or unknown double-byte character.
const std::uint16_t* replacement_glyph();

// True for bytes that start a double-byte Shift_JIS character.
constexpr bool is_lead_byte(std::uint8_t b) {
  return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}
constexpr bool is_trail_byte(std::uint8_t b) {
  return b >= 0x40 && b <= 0xfc && b != 0x7f;
}

// A letter of a text drawn by its code points (a language other than the
// Japanese of the Shift_JIS path): the built-in font's glyph of a Shift_JIS
// code, or rows of its own (from a second font). A language's letters come
// as a table sorted by code point, made when the program is built.
struct CodePointGlyph {
  char32_t code_point;
  std::uint16_t
      sjis;  // the built-in glyph's code (one byte below 0x100); 0: rows
  std::uint8_t width;                // 8 or 16 dots
  std::uint16_t rows[kGlyphHeight];  // MSB leftmost; 8 dots in the high byte
};
using CodePointFont = std::span<const CodePointGlyph>;

// The letter's glyph in the table, or nullptr.
const CodePointGlyph* find_code_point(CodePointFont font, char32_t code_point);

// Reads the UTF-8 letter at `at` and moves past it; nullopt (one byte
// passed) for a byte that starts no well-formed UTF-8 letter.
std::optional<char32_t> next_code_point(std::string_view utf8, std::size_t& at);

}  // namespace screen::font
