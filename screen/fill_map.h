// The pixels a flood fill may still paint, one bit each, row by row.
//
// A pixel is open while it is not of the border colour and the fill has not
// painted it yet. Rows are read from the page when the fill first reaches
// them, 16 pixels at a time where the processor allows; from then on runs of
// open pixels are found 64 at a time in the bits. So a fill costs little
// more than the pixels it paints, and a small fill reads only its own rows.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>

#include "screen/page.h"

namespace screen {

class FillMap {
 public:
  static constexpr int kWordsPerRow = kPageWidth / 64;
  static_assert(kPageWidth % 64 == 0, "rows are whole words");

  FillMap(const Page& page, std::uint8_t border);

  bool open(int x, int y) { return (row(y)[x / 64] >> (x % 64) & 1) != 0; }
  // The run of open pixels through (x, y), which must be open: its first
  // and last x.
  int run_start(int x, int y);
  int run_end(int x, int y);
  // The pixels from `left` to `right` (inclusive) of row y are painted.
  void close(int left, int right, int y);
  // Calls seed(x) once for each run of open pixels in `left`..`right` of
  // row y, with x the run's first pixel in that range.
  template <typename Seed>
  void for_each_run(int left, int right, int y, Seed seed);

 private:
  std::uint64_t* row(int y) {
    std::uint64_t* bits = &bits_[static_cast<std::size_t>(y) * kWordsPerRow];
    if (!read_[y]) read_row(y, bits);
    return bits;
  }
  void read_row(int y, std::uint64_t* bits);

  const Page& page_;
  std::uint8_t border_;
  std::unique_ptr<std::uint64_t[]> bits_;  // rows not read yet: undefined
  std::unique_ptr<bool[]> read_;
};

// Bits from..63 of a word (from in 0..63).
constexpr std::uint64_t bits_from(int from) {
  return ~std::uint64_t{0} << from;
}
// Bits 0..to of a word (to in 0..63).
constexpr std::uint64_t bits_to(int to) {
  return ~std::uint64_t{0} >> (63 - to);
}

template <typename Seed>
void FillMap::for_each_run(int left, int right, int y, Seed seed) {
  const std::uint64_t* bits = row(y);
  for (int w = left / 64; w <= right / 64; ++w) {
    std::uint64_t word = bits[w];
    if (w == left / 64) word &= bits_from(left % 64);
    if (w == right / 64) word &= bits_to(right % 64);
    // A run that began in the word before was reported there.
    if (w > left / 64 && (bits[w - 1] >> 63 & 1) != 0) {
      word &= word + 1;  // drop the run at bit 0
    }
    while (word != 0) {
      const std::uint64_t lowest = word & (~word + 1);
      seed(w * 64 + std::countr_zero(word));
      word &= word + lowest;  // drop the lowest run
    }
  }
}

}  // namespace screen
