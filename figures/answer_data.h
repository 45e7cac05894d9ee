// The built-in answer data: per net, its four accepted cut patterns.
//
// Character k of a pattern is edge k of the cube figure, "1" cut. The four
// patterns of a net are the same cuts after quarter turns of the cube about
// the axis through its bottom (base) face and its top face.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace figures {

inline constexpr std::array<std::string_view, 11> kAnswerData = {
    "111100111000,111111000010,111100110100,111111000001",  // net 1
    "111000111001,110111001010,011100110110,101111000101",  // net 2
    "111100101001,111101001010,111100010110,111110000101",  // net 3
    "110100111001,011111001010,101100110110,111011000101",  // net 4
    "101000111011,110011001110,010100110111,001111001101",  // net 5
    "101100101011,111001001110,110100010111,011110001101",  // net 6
    "110110111000,011111100010,101101110100,111011010001",  // net 7
    "110110011010,011110100110,101101100101,111001011001",  // net 8
    "100110111010,011011100110,100101110101,011011011001",  // net 9
    "100111011010,011010110110,100111100101,011001111001",  // net 10
    "010110111001,001111101010,101001110110,110011010101",  // net 11
};

// Reads the answer data one item at a time, in stored order; reading never
// starts over. After the last item it gives empty items.
class AnswerReader {
 public:
  constexpr std::string_view next() {
    if (row_ >= kAnswerData.size()) return {};
    std::string_view row = kAnswerData[row_];
    std::size_t comma = row.find(',', offset_);
    std::string_view item = row.substr(offset_, comma - offset_);
    if (comma == std::string_view::npos) {
      ++row_;
      offset_ = 0;
    } else {
      offset_ = comma + 1;
    }
    return item;
  }

 private:
  std::size_t row_ = 0;
  std::size_t offset_ = 0;
};

}  // namespace figures
