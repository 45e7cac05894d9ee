// Reading page rows into open-pixel bits, and runs found in the bits.
#include "screen/fill_map.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {

// The bits start uninitialised, but the trailing () clears the read_ flags, so row() fills each
// row before its bits are used.
FillMap::FillMap(const Page& page, std::uint8_t border)
    : page_(page),
      border_(border),
      bits_(new std::uint64_t[std::size_t{kPageHeight} * kWordsPerRow]),
      read_(new bool[kPageHeight]()) {}

// Reached through row() once per row: a second read would reopen painted pixels that close() had
// cleared.
void FillMap::read_row(int y, std::uint64_t* bits) {
  const std::uint8_t* pixels =
      page_.pixels.data() + static_cast<std::size_t>(y) * kPageWidth;
  for (int w = 0; w < kWordsPerRow; ++w, pixels += 64) {
    std::uint64_t border_bits = 0;
#if defined(__SSE2__)
    const __m128i border = _mm_set1_epi8(static_cast<char>(border_));
    for (int part = 0; part < 4; ++part) {
      const __m128i sixteen =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16 * part));
      // One mask bit per pixel, the leftmost in bit 0, so part 3 fills bits 48 to 63.
      const auto mask = static_cast<std::uint32_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, border)));
      border_bits |= std::uint64_t{mask} << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i) {
      border_bits |= std::uint64_t{pixels[i] == border_} << i;
    }
#endif
    bits[w] = ~border_bits;
  }
  read_[y] = true;
}

int FillMap::run_start(int x, int y) {
  const std::uint64_t* bits = row(y);
  int w = x / 64;
  // The highest closed bit at or below x bounds the run: for x = 70 with pixel 66 closed, bit 2 of
  // word 1 gives 64 + 2 + 1 = 67.
  std::uint64_t closed = ~bits[w] & bits_to(x % 64);
  while (closed == 0 && w > 0) closed = ~bits[--w];
  if (closed == 0) return 0;
  return w * 64 + (63 - std::countl_zero(closed)) + 1;
}

int FillMap::run_end(int x, int y) {
  const std::uint64_t* bits = row(y);
  int w = x / 64;
  // Mirrors run_start with the lowest closed bit: for x = 70 and pixel 75 closed, 64 + 11 - 1 =
  // 74.
  std::uint64_t closed = ~bits[w] & bits_from(x % 64);
  while (closed == 0 && w < kWordsPerRow - 1) closed = ~bits[++w];
  if (closed == 0) return kPageWidth - 1;
  return w * 64 + std::countr_zero(closed) - 1;
}

void FillMap::close(int left, int right, int y) {
  std::uint64_t* bits = row(y);
  for (int w = left / 64; w <= right / 64; ++w) {
    // Both trims apply when the range lies in one word; 60 to 130 clears bits 60..63, a whole
    // word, then bits 0..2.
    std::uint64_t mask = ~std::uint64_t{0};
    if (w == left / 64) mask &= bits_from(left % 64);
    if (w == right / 64) mask &= bits_to(right % 64);
    bits[w] &= ~mask;
  }
}

}  // namespace screen
