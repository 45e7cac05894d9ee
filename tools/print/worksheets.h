// The whole document: the cut-out sheets and puzzle sheets of the nets asked
// for, then their answers, or only some of these.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/print/cutout_layout.h"
#include "tools/print/net_plan.h"
#include "tools/print/options.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

struct WorksheetRequest {
  Paper paper;
  double square_mm;
  std::vector<int> nets;  // net numbers, in the order to print
  Contents contents;
  Languages languages;
  // The PDF's creation and modification date, ISO 8601 in UTC; empty for
  // the clock's.
  std::string date;
};

// The plans of the requested nets, in the request's order.
std::vector<NetPlan> requested_nets(const std::vector<NetPlan>& all,
                                    const std::vector<int>& numbers);

// The square size to print with: the one asked for, else the default or,
// when that does not fit the paper, the largest whole mm that does. Empty,
// with `error` set to one line, when the size asked for does not fit.
std::optional<double> square_size_mm(const std::vector<NetPlan>& nets,
                                     const Options& options,
                                     const Typeface& type, std::string& error);

// One per net, in net order; empty when a net does not fit the paper or the
// request has no cut-out sheets.
std::vector<CutoutLayout> cutout_layouts(const std::vector<NetPlan>& nets,
                                         const WorksheetRequest& request,
                                         const Typeface& type);

// The first page's size, for creating the surface.
PageSize first_page_size(const std::vector<CutoutLayout>& layouts,
                         const WorksheetRequest& request);

// Draws every page; `layouts` is cutout_layouts' answer.
void draw_worksheets(cairo_surface_t* pdf, const Typeface& type,
                     const std::vector<NetPlan>& nets,
                     const std::vector<CutoutLayout>& layouts,
                     const WorksheetRequest& request);

}  // namespace print
