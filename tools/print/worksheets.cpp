// Laying the document out page by page on cairo's PDF surface.
#include "tools/print/worksheets.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "tools/print/answer_sheet.h"
#include "tools/print/cutout_sheet.h"
#include "tools/print/pdf_page.h"
#include "tools/print/puzzle_sheet.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

// Turns the chosen net plans into the pages of one PDF. The steps depend on each other: the nets
// settle the square size, the size goes into the request that the cut-out layouts are made from,
// and the layouts give the first page's size before anything is drawn. Nets and layouts are
// matched by index, so drawing needs the same net list the layouts were made from. The request's
// contents decide whether the sheets, the answers or both come out.
bool has_sheets(const WorksheetRequest& request) {
  return request.contents != Contents::AnswersOnly;
}

// Both tests exclude one value instead of naming those they accept, so contents that are neither
// AnswersOnly nor SheetsOnly print both parts.
bool has_answers(const WorksheetRequest& request) {
  return request.contents != Contents::SheetsOnly;
}

// %g drops trailing zeros, so 30.0 reads "30" and 27.5 reads "27.5".
std::string mm_text(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", mm);
  return text;
}

}  // namespace

std::vector<NetPlan> requested_nets(const std::vector<NetPlan>& all,
                                    const std::vector<int>& numbers) {
  std::vector<NetPlan> nets;
  // Net numbers count from 1, so number 1 is all[0]. at() throws std::out_of_range for 0 or a
  // number past the end, and a number given twice yields its plan twice.
  for (int number : numbers) nets.push_back(all.at(number - 1));
  return nets;
}

std::optional<double> square_size_mm(const std::vector<NetPlan>& nets,
                                     const Options& options,
                                     const Typeface& type, std::string& error) {
  const double largest = largest_square_mm(nets, options.paper, type);
  if (!options.square_mm)
    return std::min(kDefaultSquareMm, std::floor(largest));
  // The size asked for is held against the unrounded limit: with a largest of 27.86, 27.5 is
  // accepted although the default would stop at 27.
  if (*options.square_mm <= largest) return *options.square_mm;
  // The limit is rounded down to a tenth so that the size quoted really fits: 27.86 is shown as
  // 27.8, where rounding to nearest would offer 27.9 and then refuse it.
  error = "squares of " + mm_text(*options.square_mm) + " mm do not fit on " +
          std::string(options.paper.label) + " paper; at most " +
          mm_text(std::floor(largest * 10) / 10) + " mm fit";
  return std::nullopt;
}

std::vector<CutoutLayout> cutout_layouts(const std::vector<NetPlan>& nets,
                                         const WorksheetRequest& request,
                                         const Typeface& type) {
  if (!has_sheets(request)) return {};
  std::vector<CutoutLayout> layouts;
  for (const NetPlan& net : nets) {
    const auto layout =
        cutout_layout(net, request.paper, request.square_mm, type);
    // One net that does not fit drops the layouts already made, since a shorter list would no
    // longer match the nets by index.
    if (!layout) return {};
    layouts.push_back(*layout);
  }
  return layouts;
}

PageSize first_page_size(const std::vector<CutoutLayout>& layouts,
                         const WorksheetRequest& request) {
  // Without cut-out sheets the document opens with a portrait page, the size draw_worksheets gives
  // the answers.
  if (layouts.empty()) return page_size(request.paper, Orientation::Portrait);
  return layouts.front().page;
}

// When the request has sheets, layouts must hold an entry for each net, as layouts[n] is not
// range-checked; for answers alone it is not read.
void draw_worksheets(cairo_surface_t* pdf, const Typeface& type,
                     const std::vector<NetPlan>& nets,
                     const std::vector<CutoutLayout>& layouts,
                     const WorksheetRequest& request) {
  const std::string title(request.languages == Languages::EnglishOnly
                              ? kDocumentTitle.english
                              : kDocumentTitle.japanese);
  set_pdf_metadata(pdf, title, request.date);

  const PageSize portrait = page_size(request.paper, Orientation::Portrait);
  if (has_sheets(request)) {
    for (std::size_t n = 0; n < nets.size(); ++n)
      pdf_page(pdf, type, layouts[n].page, [&](const Sheet& sheet) {
        draw_cutout_sheet(sheet, nets[n], layouts[n]);
      });
    const std::span<const NetPlan> all(nets);
    // The last sheet takes the remainder: if a sheet held 4, 11 nets would start sheets at 0, 4
    // and 8 with 4, 4 and 3 puzzles.
    for (std::size_t n = 0; n < nets.size(); n += kPuzzlesPerSheet)
      pdf_page(pdf, type, portrait, [&](const Sheet& sheet) {
        draw_puzzle_sheet(
            sheet, portrait,
            all.subspan(n, std::min(kPuzzlesPerSheet, nets.size() - n)));
      });
  }
  if (has_answers(request))
    pdf_page(pdf, type, portrait,
             [&](const Sheet& sheet) { draw_answer_sheet(sheet, nets); });
}

void set_pdf_metadata(cairo_surface_t* pdf, const std::string& title,
                      const std::string& date) {
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR,
                                 "cubenets-print");
  if (!date.empty()) {
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE,
                                   date.c_str());
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_MOD_DATE,
                                   date.c_str());
  }
}

}  // namespace print
