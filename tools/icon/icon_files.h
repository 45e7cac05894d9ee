// Writing icons: PNG files, and the Windows .ico that holds every size.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/icon_picture.h"

namespace icon {

// The image as an RGBA PNG.
std::vector<unsigned char> png_bytes(const IconImage& image);

// One .ico holding every image: 256 px as PNG, the smaller ones as 32-bit
// bitmaps with an alpha channel (what every Windows version reads).
std::vector<unsigned char> ico_bytes(std::span<const IconImage> images);

// Writes the bytes to a temporary file beside `path`, then renames it over
// `path`: a failure never leaves half a file. Returns the reason on failure.
std::optional<std::string> write_file(const std::string& path,
                                      std::span<const unsigned char> bytes);

}  // namespace icon
