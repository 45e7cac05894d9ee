// The headless page as the window's painter scales it onto a screen, for the
// browser tests to compare the canvas with.
//
//   scaled_page PAGE WIDTH HEIGHT crisp|fill OUT
//
// PAGE: a 640 × 480 PGM of colour indices (the replay tool's page file);
// WIDTH × HEIGHT: the screen in device pixels. Writes OUT, raw RGBA bytes of
// the whole screen with its black bars, and prints the placement as
// "x y width height".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/page_changes.h"
#include "screen/page_fit.h"
#include "screen/page_painter.h"
#include "screen/palette.h"

namespace {

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "scaled_page: %s\n", message.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) fail("usage: scaled_page PAGE WIDTH HEIGHT crisp|fill OUT");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) fail(std::string("cannot read ") + argv[1]);
  const std::vector<char> pgm{std::istreambuf_iterator<char>(in), {}};
  const std::string header = "P5\n640 480\n15\n";
  screen::PagePixels page{};
  if (pgm.size() != header.size() + page.size() ||
      std::string(pgm.data(), header.size()) != header)
    fail("the page is not a 640 × 480 PGM of colour indices");
  std::copy(pgm.begin() + static_cast<long>(header.size()), pgm.end(),
            page.begin());
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    fail("WIDTH and HEIGHT must be 1 to 16384");
  const auto scaling = screen::parse_scaling(argv[4]);
  if (!scaling) fail("the placement must be crisp or fill");

  screen::PixelColours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const screen::Rgb& rgb = screen::kPalette[i];
    // R, G, B, A bytes in memory, as a canvas holds them.
    colours[i] = 0xff000000u | std::uint32_t{rgb.b} << 16 |
                 std::uint32_t{rgb.g} << 8 | std::uint32_t{rgb.r};
  }
  const screen::PagePlacement placement =
      screen::place_page({width, height}, *scaling);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height,
                                    0xff000000u);
  screen::PagePainter painter;
  painter.paint(page, true, colours, 0xff000000u, placement,
                {pixels.data(), width * 4, width, height});
  std::ofstream out(argv[5], std::ios::binary);
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size() * 4));
  out.close();
  if (!out) fail(std::string("cannot write ") + argv[5]);
  std::printf("%d %d %d %d\n", placement.x, placement.y, placement.width,
              placement.height);
  return 0;
}
