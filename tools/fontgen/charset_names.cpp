// Unicode and Shift_JIS names of JIS codes through the C library's iconv.
#include "charset_names.h"

#include <iconv.h>

#include <stdexcept>

namespace fontgen {

Converter::Converter(const char* to, const char* from)
    : descriptor_(iconv_open(to, from)) {
  // iconv_open reports failure as (iconv_t)-1, not null. Throwing here means the destructor does
  // not run, so the invalid descriptor is never passed to iconv_close.
  if (descriptor_ == reinterpret_cast<void*>(iconv_t(-1))) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from +
                             " to " + to);
  }
}

Converter::~Converter() { iconv_close(static_cast<iconv_t>(descriptor_)); }

std::optional<std::string> Converter::operator()(std::string_view input) {
  const auto cd = static_cast<iconv_t>(descriptor_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
  // iconv takes a pointer to non-const input and advances it, so it works on a copy.
  std::string in(input);
  char output[32];
  char* in_pointer = in.data();
  std::size_t in_left = in.size();
  char* out_pointer = output;
  std::size_t out_left = sizeof output;
  // A non-zero count means iconv substituted a character rather than
  // converting it; that is no name either.
  const std::size_t irreversible =
      iconv(cd, &in_pointer, &in_left, &out_pointer, &out_left);
  // An error returns (size_t)-1, which is non-zero too, so invalid input, an incomplete character
  // and output beyond the 32 bytes all end here as nullopt.
  if (irreversible != 0 || in_left != 0) return std::nullopt;
  return std::string(output, out_pointer);
}

namespace {

// EUC-JP is the two JIS bytes with their top bits set: 0x2422 becomes 0xA4 0xA2.
std::string euc_jp_bytes(unsigned jis) {
  return {static_cast<char>(0x80 | (jis >> 8)),
          static_cast<char>(0x80 | (jis & 0xff))};
}

}  // namespace

CharsetNames::CharsetNames()
    : euc_jp_to_utf8_("UTF-8", "EUC-JP"),
      euc_jp_to_shift_jis_("SHIFT_JIS", "EUC-JP"),
      shift_jis_to_utf8_("UTF-8", "SHIFT_JIS") {}

std::optional<std::string> CharsetNames::utf8_of_double_byte(unsigned jis) {
  return euc_jp_to_utf8_(euc_jp_bytes(jis));
}

std::optional<unsigned> CharsetNames::shift_jis_of_double_byte(unsigned jis) {
  const auto bytes = euc_jp_to_shift_jis_(euc_jp_bytes(jis));
  if (!bytes || bytes->size() != 2) return std::nullopt;
  // Without the casts to unsigned char, a byte above 0x7F could be sign-extended and spoil the
  // code. Bytes 0x82 and 0xA0 give 0x82A0.
  return static_cast<unsigned>(static_cast<unsigned char>((*bytes)[0])) << 8 |
         static_cast<unsigned char>((*bytes)[1]);
}

// Goes through Shift_JIS because katakana are single bytes there; EUC-JP would need a prefix byte
// before them.
std::optional<std::string> CharsetNames::utf8_of_single_byte(unsigned code) {
  return shift_jis_to_utf8_(std::string(1, static_cast<char>(code)));
}

}  // namespace fontgen
