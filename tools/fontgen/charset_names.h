// What a JIS code is called elsewhere: its Unicode character and its Shift_JIS
// bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fontgen {

// One iconv conversion, opened once and reused.
class Converter {
 public:
  Converter(const char* to, const char* from);
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The converted bytes; nullopt when `input` is not valid in the source
  // charset or has no form in the target one.
  std::optional<std::string> operator()(std::string_view input);

 private:
  void* descriptor_;
};

// Names from the C library's own tables, independent of the font and of
// the program's Shift_JIS arithmetic.
class CharsetNames {
 public:
  CharsetNames();

  // UTF-8 of the JIS X 0208 character at `jis` (0x2121..0x7E7E).
  std::optional<std::string> utf8_of_double_byte(unsigned jis);
  // The Shift_JIS code of the JIS X 0208 character at `jis`.
  std::optional<unsigned> shift_jis_of_double_byte(unsigned jis);
  // UTF-8 of the JIS X 0201 character `code` (Roman or katakana).
  std::optional<std::string> utf8_of_single_byte(unsigned code);

 private:
  Converter euc_jp_to_utf8_;
  Converter euc_jp_to_shift_jis_;
  Converter shift_jis_to_utf8_;
};

}  // namespace fontgen
