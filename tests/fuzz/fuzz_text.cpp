// Fuzz target: text drawing with arbitrary bytes at arbitrary places.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "screen/page.h"
#include "screen/primitives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static auto page = std::make_unique<screen::Page>();
  if (size < 4) return 0;
  // Position and factors from the first bytes, small so text lands on the page.
  float x = static_cast<float>(static_cast<std::int8_t>(data[0])) * 5;
  float y = static_cast<float>(data[1]) * 2;
  float h = static_cast<float>(data[2] % 6);
  float v = static_cast<float>(data[3] % 9);
  // Copy the text into a buffer of exactly its size so that a read past its
  // end is caught by the address sanitizer.
  auto text = std::make_unique<char[]>(size - 4);
  std::memcpy(text.get(), data + 4, size - 4);
  screen::draw_symbol(*page, std::string_view(text.get(), size - 4), x, y, h, v,
                      data[0]);
  return 0;
}
