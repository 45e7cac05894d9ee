// PNG through libpng's simplified API; the .ico container by hand (it is a
// directory of little-endian fields in front of the images).
#include "tools/icon/icon_files.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace icon {
namespace {

void put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(value & 0xff);
  out.push_back((value >> 8) & 0xff);
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

// A BITMAPINFOHEADER image: BGRA rows from the bottom, then the 1-bit AND
// mask (set where transparent), its rows padded to 32 bits. The header's
// height counts both.
std::vector<unsigned char> bitmap_bytes(const IconImage& image) {
  const int size = image.size;
  std::vector<unsigned char> out;
  put32(out, 40);
  put32(out, size);
  put32(out, 2 * size);
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, 0);   // BI_RGB
  put32(out, 0);   // image bytes (may be 0 for BI_RGB)
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Rgba& p = image.at(x, y);
      out.insert(out.end(), {p.b, p.g, p.r, p.a});
    }
  }
  const int mask_row = (size + 31) / 32 * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<unsigned char> row(mask_row, 0);
    for (int x = 0; x < size; ++x) {
      if (image.at(x, y).a == 0) row[x / 8] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<unsigned char> png_bytes(const IconImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.size;
  png.height = image.size;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t length = 0;
  const void* pixels = image.pixels.data();
  if (!png_image_write_to_memory(&png, nullptr, &length, 0, pixels, 0,
                                 nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + png.message);
  }
  std::vector<unsigned char> out(length);
  if (!png_image_write_to_memory(&png, out.data(), &length, 0, pixels, 0,
                                 nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + png.message);
  }
  out.resize(length);
  return out;
}

std::vector<unsigned char> ico_bytes(std::span<const IconImage> images) {
  std::vector<std::vector<unsigned char>> bodies;
  for (const IconImage& image : images) {
    bodies.push_back(image.size >= 256 ? png_bytes(image)
                                       : bitmap_bytes(image));
  }
  std::vector<unsigned char> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].size;
    out.push_back(size >= 256 ? 0 : size);  // 0 stands for 256
    out.push_back(size >= 256 ? 0 : size);
    out.push_back(0);  // no colour table
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<std::uint32_t>(bodies[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies)
    out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::optional<std::string> write_file(const std::string& path,
                                      std::span<const unsigned char> bytes) {
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = errno;
  if (std::fclose(file) != 0 || !written) {
    const int error = written ? errno : write_error;
    std::remove(temporary.c_str());
    return std::strerror(error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    return std::strerror(error);
  }
  return std::nullopt;
}

}  // namespace icon
