// Escaping what would not show in a message line.
#include "screen/visible_text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace screen {

namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Characters a terminal does not show as themselves.
constexpr std::array<CodeRange, 9> kInvisible = {{
    {0x0080, 0x009f},  // C1 controls (U+009B is a terminal's CSI)
    {0x061c, 0x061c},  // Arabic letter mark
    {0x200b, 0x200f},  // zero-width space, joiners, left/right-to-left marks
    {0x2028, 0x2029},  // line and paragraph separators
    {0x202a, 0x202e},  // bidirectional embeddings and overrides
    {0x2060, 0x2064},  // word joiner and invisible operators
    {0x2066, 0x2069},  // bidirectional isolates
    {0xfeff, 0xfeff},  // zero-width no-break space (a byte-order mark)
    {0xfff9, 0xfffb},  // interlinear annotation marks
}};

bool invisible(char32_t code) {
  for (const CodeRange& range : kInvisible)
    if (code >= range.first && code <= range.last) return true;
  return false;
}

struct Decoded {
  char32_t code;
  std::size_t length;
};

// One UTF-8 character at the start of `text`; nothing when the bytes there
// are not one (a stray continuation byte, an overlong form, a surrogate,
// past U+10FFFF, or cut off).
std::optional<Decoded> decode(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead < 0x80) return Decoded{lead, 1};
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1fU, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0fU, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07U, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xc0U) != 0x80) return std::nullopt;
    code = (code << 6U) | (byte & 0x3fU);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
    return std::nullopt;
  return Decoded{code, length};
}

void append_hex(std::string& shown, std::uint32_t value, int digits) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    shown += kHex[(value >> static_cast<unsigned>(shift)) & 15U];
}

}  // namespace

std::string visible_text(std::string_view text, std::size_t limit) {
  std::string shown;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (characters == limit) {
      shown += "...";
      break;
    }
    ++characters;
    const std::optional<Decoded> character = decode(text.substr(i));
    if (!character) {
      shown += "\\x";
      append_hex(shown, static_cast<unsigned char>(text[i]), 2);
      ++i;
      continue;
    }
    const char32_t code = character->code;
    if (code == '\t') {
      shown += "\\t";
    } else if (code == '\r') {
      shown += "\\r";
    } else if (code < 0x20 || code == 0x7f) {
      shown += "\\x";
      append_hex(shown, code, 2);
    } else if (invisible(code)) {
      shown += "\\u";
      append_hex(shown, code, 4);
    } else {
      shown += text.substr(i, character->length);
    }
    i += character->length;
  }
  return shown;
}

}  // namespace screen
