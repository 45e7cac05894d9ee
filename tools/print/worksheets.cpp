// Laying the document out page by page on cairo's PDF surface.
#include "tools/print/worksheets.h"

#include <cairo-pdf.h>

#include <span>

#include "tools/print/answer_sheet.h"
#include "tools/print/cutout_sheet.h"
#include "tools/print/puzzle_sheet.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

// Starts a page of `page`'s size, in mm, and draws it with `draw`.
template <typename Draw>
void page(cairo_surface_t* pdf, cairo_font_face_t* font, PageSize size,
          Draw&& draw) {
  cairo_pdf_surface_set_size(pdf, size.width_mm * kPointsPerMm,
                             size.height_mm * kPointsPerMm);
  cairo_t* cr = cairo_create(pdf);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  const Sheet sheet{.cr = cr,
                    .font = font,
                    .left_mm = kMarginMm,
                    .right_mm = size.width_mm - kMarginMm};
  draw(sheet);
  cairo_show_page(cr);
  cairo_destroy(cr);
}

}  // namespace

std::vector<CutoutLayout> cutout_layouts(const std::vector<NetPlan>& nets,
                                         const WorksheetRequest& request) {
  std::vector<CutoutLayout> layouts;
  for (const NetPlan& net : nets) {
    const auto layout = cutout_layout(net, request.paper, request.square_mm);
    if (!layout) return {};
    layouts.push_back(*layout);
  }
  return layouts;
}

PageSize first_page_size(const std::vector<CutoutLayout>& layouts) {
  return layouts.front().page;
}

void draw_worksheets(cairo_surface_t* pdf, cairo_font_face_t* font,
                     const std::vector<NetPlan>& nets,
                     const std::vector<CutoutLayout>& layouts,
                     const WorksheetRequest& request) {
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE,
                                 std::string(kDocumentTitle).c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR,
                                 "cubenets-print");

  for (std::size_t n = 0; n < nets.size(); ++n)
    page(pdf, font, layouts[n].page, [&](const Sheet& sheet) {
      draw_cutout_sheet(sheet, nets[n], layouts[n]);
    });

  const PageSize portrait = page_size(request.paper, Orientation::Portrait);
  const std::span<const NetPlan> all(nets);
  for (std::size_t n = 0; n < nets.size(); n += kPuzzlesPerSheet)
    page(pdf, font, portrait, [&](const Sheet& sheet) {
      draw_puzzle_sheet(
          sheet, portrait,
          all.subspan(n, std::min(kPuzzlesPerSheet, nets.size() - n)));
    });

  page(pdf, font, portrait,
       [&](const Sheet& sheet) { draw_answer_sheet(sheet, nets); });
}

}  // namespace print
