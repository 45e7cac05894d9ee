// Writing the PDF whole or not at all: into a temporary file beside the
// target, renamed over it only once cairo has finished without error.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/print/paper.h"

namespace print {

// `draw_pages` draws on the PDF surface (first page of size `first_page`).
// Returns an empty string on success, else one line saying what failed; the
// temporary file is then gone and any file already at `path` untouched.
std::string write_pdf(const std::string& path, PageSize first_page,
                      const std::function<void(cairo_surface_t*)>& draw_pages);

}  // namespace print
