// The built-in 16-dot bitmap font, looked up by Shift_JIS code.
#pragma once

#include <cstdint>
#include <span>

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

}  // namespace screen::font
