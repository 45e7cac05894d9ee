// Writing the PDF whole or not at all: into a temporary file beside the
// target, renamed over it only once cairo has finished and every byte is
// on the disk; a stream of the program's own (/dev/stdout) is written in
// place.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/print/paper.h"

namespace print {

// `draw_pages` draws on the PDF surface (first page of size `first_page`).
// Returns an empty string on success, else one line naming the file and
// the system's reason; the temporary file is then gone and any file
// already at `path` untouched.
std::string write_pdf(const std::string& path, PageSize first_page,
                      const std::function<void(cairo_surface_t*)>& draw_pages);

}  // namespace print
