// Writing the page to files: PGM of colour indices, PNG in the palette.
#pragma once

#include <optional>
#include <string>

#include "screen/page.h"

namespace replay {

// Each returns the reason when the file could not be written in full (the
// file may then be left partly written), nothing on success.

// Binary PGM: "P5 640 480 15", one byte per pixel holding its colour index.
std::optional<std::string> write_pgm(const std::string& path,
                                     const screen::Page& page);

// 8-bit RGB PNG, each pixel in its palette colour.
std::optional<std::string> write_png(const std::string& path,
                                     const screen::Page& page);

// Whether `path` can be written, without changing anything: an existing
// file is opened for appending and left as it was; a missing one is created
// and removed again. The reason when it cannot.
std::optional<std::string> check_writable(const std::string& path);

}  // namespace replay
