// One page of the PDF, drawn in mm on a sheet with the usual margins.
#pragma once

#include <cairo-pdf.h>

#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

// Starts a page of `size`, in mm, and draws it with `draw`.
template <typename Draw>
void pdf_page(cairo_surface_t* pdf, const Typeface& type, PageSize size,
              Draw&& draw) {
  cairo_pdf_surface_set_size(pdf, size.width_mm * kPointsPerMm,
                             size.height_mm * kPointsPerMm);
  cairo_t* cr = cairo_create(pdf);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  const Sheet sheet{.cr = cr,
                    .font = type.font,
                    .left_mm = kMarginMm,
                    .right_mm = size.width_mm - kMarginMm,
                    .languages = type.languages};
  draw(sheet);
  cairo_show_page(cr);
  cairo_destroy(cr);
}

// The document's title, maker and, unless empty, its dates (ISO 8601).
void set_pdf_metadata(cairo_surface_t* pdf, const std::string& title,
                      const std::string& date);

}  // namespace print
