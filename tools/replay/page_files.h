// Writing the page to files: PGM of colour indices, PNG in the palette.
#pragma once

#include <optional>
#include <string>

#include "screen/page.h"

namespace replay {

// Each returns the reason when the file could not be written in full,
// nothing on success. A file is written beside its target and renamed over
// it when complete, so a failed write leaves the old file as it was; a
// device (/dev/full, /dev/null) and a stream of the tool's own
// (/dev/stdout, or the file standard output goes to) are written in place
// (platform/output_file/output_file.h).

// Binary PGM: "P5 640 480 15", one byte per pixel holding its colour index.
std::optional<std::string> write_pgm(const std::string& path,
                                     const screen::Page& page);

// 8-bit RGB PNG, each pixel in its palette colour.
std::optional<std::string> write_png(const std::string& path,
                                     const screen::Page& page);

// Whether `path` can be written, without changing anything and without
// opening anything that could block, every link followed: an existing
// regular file (or device) must be writable and the folder it really is in
// must take new files; a missing name is created there and removed again;
// a stream must be open for writing; anything else (a FIFO, a socket, a
// folder, a loop of links) is refused. The reason when it cannot.
std::optional<std::string> check_writable(const std::string& path);

}  // namespace replay
