// Page files: PGM written directly, PNG through libpng's simplified API.
#include "tools/replay/page_files.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/output_file/output_file.h"
#include "screen/palette.h"

namespace replay {

namespace {

// A device such as /dev/full is written in place, as ">" would.
constexpr platform::Devices kDevices = platform::Devices::WrittenInPlace;

// Both writers end here with one finished block of bytes. Only the result of finish() is looked
// at, so that is the reason callers pass on.
std::optional<std::string> write_bytes(const std::string& path,
                                       const void* data, std::size_t size) {
  platform::OutputFile output(path, kDevices);
  output.write(data, size);
  return output.finish();
}

}  // namespace

std::optional<std::string> write_pgm(const std::string& path,
                                     const screen::Page& page) {
  // The 15 is the PGM maximum value. Being below 256 it means one byte per sample, so the indices
  // can follow the header unchanged.
  std::string bytes = "P5\n" + std::to_string(screen::kPageWidth) + " " +
                      std::to_string(screen::kPageHeight) + "\n15\n";
  bytes.append(page.pixels.begin(), page.pixels.end());
  return write_bytes(path, bytes.data(), bytes.size());
}

std::optional<std::string> write_png(const std::string& path,
                                     const screen::Page& page) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(page.pixels.size() * 3);
  for (std::uint8_t index : page.pixels) {
    // The mask keeps the table index within 0 to 15: a stray 18 would be drawn as colour 2.
    const screen::Rgb& colour = screen::kPalette[index & 15];
    rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = screen::kPageWidth;
  image.height = screen::kPageHeight;
  image.format = PNG_FORMAT_RGB;

  // Made whole in memory first, so the file sees only plain writes.
  std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
  // Goes in as the buffer's capacity and comes back as the bytes used, so only that much of the
  // buffer is written out.
  png_alloc_size_t size = png.size();
  const bool made =
      png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(),
                                screen::kPageWidth * 3, nullptr) != 0;
  // The text is copied out first and the image released before the early return, so success and
  // failure both pass through the release.
  const std::string message = image.message;
  png_image_free(&image);
  if (!made) return "libpng: " + message;
  return write_bytes(path, png.data(), size);
}

std::optional<std::string> check_writable(const std::string& path) {
  return platform::check_output(platform::output_target(path, kDevices));
}

}  // namespace replay
