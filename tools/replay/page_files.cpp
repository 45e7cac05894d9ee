// Page files: PGM written directly, PNG through libpng's simplified API.
#include "tools/replay/page_files.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "screen/palette.h"

namespace replay {

namespace {

std::string reason_of(int error) { return std::strerror(error); }

// Closes the file and folds a failed close (where buffered data is finally
// written) into the result.
std::optional<std::string> finish(std::FILE* file,
                                  std::optional<std::string> failure) {
  if (!failure && (std::fflush(file) != 0 || std::ferror(file)))
    failure = reason_of(errno);
  if (std::fclose(file) != 0 && !failure) failure = reason_of(errno);
  return failure;
}

}  // namespace

std::optional<std::string> write_pgm(const std::string& path,
                                     const screen::Page& page) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return reason_of(errno);
  std::optional<std::string> failure;
  const std::string header = "P5\n" + std::to_string(screen::kPageWidth) + " " +
                             std::to_string(screen::kPageHeight) + "\n15\n";
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size() ||
      std::fwrite(page.pixels.data(), 1, page.pixels.size(), file) !=
          page.pixels.size())
    failure = reason_of(errno);
  return finish(file, failure);
}

std::optional<std::string> write_png(const std::string& path,
                                     const screen::Page& page) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(page.pixels.size() * 3);
  for (std::uint8_t index : page.pixels) {
    const screen::Rgb& colour = screen::kPalette[index & 15];
    rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = screen::kPageWidth;
  image.height = screen::kPageHeight;
  image.format = PNG_FORMAT_RGB;

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return reason_of(errno);
  std::optional<std::string> failure;
  if (!png_image_write_to_stdio(&image, file, 0, rgb.data(),
                                screen::kPageWidth * 3, nullptr))
    failure = std::string("libpng: ") + image.message;
  png_image_free(&image);
  return finish(file, failure);
}

std::optional<std::string> check_writable(const std::string& path) {
  // Creating exclusively tells a file we made from one that was there.
  int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (created >= 0) {
    ::close(created);
    ::unlink(path.c_str());
    return std::nullopt;
  }
  if (errno != EEXIST) return reason_of(errno);
  int existing = ::open(path.c_str(), O_WRONLY | O_APPEND);
  if (existing < 0) return reason_of(errno);
  ::close(existing);
  return std::nullopt;
}

}  // namespace replay
