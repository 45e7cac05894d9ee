// Fuzz target: every page primitive with arbitrary arguments.
//
// The input is read as a stream of calls: one byte chooses the primitive,
// the next bytes are its arguments as raw floats (so NaN, infinities,
// denormals, huge and negative values all occur) and colour bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "screen/page.h"
#include "screen/primitives.h"

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  float real() {
    float value = 0;
    std::uint8_t raw[sizeof value] = {};
    for (auto& b : raw) b = byte();
    std::memcpy(&value, raw, sizeof value);
    return value;
  }
  std::string_view bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string_view s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static auto page = std::make_unique<screen::Page>();
  Reader in(data, size);
  for (int call = 0; call < 16 && !in.empty(); ++call) {
    switch (in.byte() % 7) {
      case 0: {
        float x1 = in.real(), y1 = in.real(), x2 = in.real(), y2 = in.real();
        int colour = static_cast<std::int8_t>(in.byte());
        auto mode = static_cast<screen::LineMode>(in.byte() % 3);
        screen::draw_line(*page, x1, y1, x2, y2, colour, mode, in.byte());
        break;
      }
      case 1: {
        float x = in.real(), y = in.real(), r = in.real();
        screen::draw_circle(*page, x, y, r, in.byte());
        break;
      }
      case 2: {
        float x = in.real(), y = in.real();
        screen::paint_region(*page, x, y, in.byte(), in.byte());
        break;
      }
      case 3: {
        float x = in.real(), y = in.real(), h = in.real(), v = in.real();
        int colour = in.byte();
        screen::draw_symbol(*page, in.bytes(in.byte() % 32), x, y, h, v,
                            colour);
        break;
      }
      case 4:
        screen::clear_page(*page, in.byte());
        break;
      case 6: {
        std::vector<screen::PolygonPoint> vertices(in.byte() % 12);
        for (auto& v : vertices) v = {in.real(), in.real()};
        screen::fill_polygon(*page, vertices, in.byte());
        break;
      }
      default: {
        // Small whole-number coordinates near the page, where most
        // drawing actually lands.
        float x1 =
            static_cast<float>(static_cast<std::int16_t>(in.byte() * 3 - 64));
        float y1 =
            static_cast<float>(static_cast<std::int16_t>(in.byte() * 2 - 16));
        float x2 =
            static_cast<float>(static_cast<std::int16_t>(in.byte() * 3 - 64));
        float y2 =
            static_cast<float>(static_cast<std::int16_t>(in.byte() * 2 - 16));
        screen::draw_line(*page, x1, y1, x2, y2, in.byte(),
                          screen::LineMode::Line, 0);
        screen::paint_region(*page, x2, y1, in.byte(), in.byte());
        break;
      }
    }
  }
  // Every pixel stays a colour index 0..15: no bit above the low four.
  std::uint64_t high_bits = 0;
  for (std::size_t i = 0; i < page->pixels.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, &page->pixels[i], sizeof word);
    high_bits |= word;
  }
  if (high_bits & 0xf0f0f0f0f0f0f0f0ull) __builtin_trap();
  return 0;
}
