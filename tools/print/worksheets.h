// The whole document: eleven cut-out sheets, the puzzle sheets, the answers.
#pragma once

#include <cairo.h>

#include <vector>

#include "tools/print/cutout_layout.h"
#include "tools/print/net_plan.h"
#include "tools/print/paper.h"

namespace print {

struct WorksheetRequest {
  Paper paper;
  double square_mm;
};

// One per net, in net order; empty when a net does not fit the paper.
std::vector<CutoutLayout> cutout_layouts(const std::vector<NetPlan>& nets,
                                         const WorksheetRequest& request);

// The first page's size, for creating the surface.
PageSize first_page_size(const std::vector<CutoutLayout>& layouts);

// Draws every page; `layouts` is cutout_layouts' full answer.
void draw_worksheets(cairo_surface_t* pdf, cairo_font_face_t* font,
                     const std::vector<NetPlan>& nets,
                     const std::vector<CutoutLayout>& layouts,
                     const WorksheetRequest& request);

}  // namespace print
