// Laying a cut-out on its sheet: portrait if it fits, landscape if not.
#include "tools/print/cutout_layout.h"

#include <algorithm>
#include <limits>

#include "tools/print/sheet_style.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

// Finds where a net's cut-out goes on the paper and how large its squares can be. room_on takes
// margins, heading and line width off the page, and largest_square_on divides that room by the
// net's extent in squares. cutout_layout and largest_square_mm both rest on this limit, so they
// agree on what fits.
struct Room {
  double width_mm;
  double height_mm;
  double top_mm;
};

// The room inside the margins and below the heading, less half a cut line
// all round: the outline's line is centred on the net's edge.
Room room_on(const NetPlan& net, PageSize page, const Typeface& type) {
  // The heading is measured for this page's width, so the room has to be worked out anew for each
  // orientation.
  const TextMeasure measure;
  const double heading = heading_height_mm(measure.sheet(type, page.width_mm),
                                           cutout_heading(net));
  return {page.width_mm - 2 * kMarginMm - kCutLineMm,
          page.height_mm - 2 * kMarginMm - heading - kCutLineMm,
          kMarginMm + heading};
}

double largest_square_on(const NetPlan& net, PageSize page,
                         const Typeface& type) {
  const Room room = room_on(net, page, type);
  // The tighter direction decides: 180 x 200 mm of room for an extent of 4.5 x 4 squares allows
  // min(40, 50) = 40 mm.
  return std::min(room.width_mm / net.extent.width(),
                  room.height_mm / net.extent.height());
}

}  // namespace

Heading cutout_heading(const NetPlan& net) {
  return {.title = kCutoutTitle,
          .steps = kCutoutSteps,
          .name_line = true,
          .label = net.figure->label};
}

std::optional<CutoutLayout> cutout_layout(const NetPlan& net,
                                          const Paper& paper, double square_mm,
                                          const Typeface& type) {
  for (Orientation orientation :
       {Orientation::Portrait, Orientation::Landscape}) {
    const PageSize page = page_size(paper, orientation);
    // A square of exactly the largest size still fits. Landscape is reached only when portrait is
    // too small.
    if (square_mm > largest_square_on(net, page, type)) continue;
    const Room room = room_on(net, page, type);
    const double width = net.extent.width() * square_mm;
    const double height = net.extent.height() * square_mm;
    const double left =
        kMarginMm + kCutLineMm / 2 + (room.width_mm - width) / 2;
    const double top =
        room.top_mm + kCutLineMm / 2 + (room.height_mm - height) / 2;
    // The extent need not start at grid 0, so its offset is taken back out: with left = 30,
    // extent.left = -0.25 and 40 mm squares, grid_x_mm is 40.
    return CutoutLayout{.orientation = orientation,
                        .page = page,
                        .square_mm = square_mm,
                        .grid_x_mm = left - net.extent.left * square_mm,
                        .grid_y_mm = top - net.extent.top * square_mm,
                        .content_top_mm = room.top_mm};
  }
  return std::nullopt;
}

double largest_square_mm(const std::vector<NetPlan>& nets, const Paper& paper,
                         const Typeface& type) {
  // Each net counts with its better orientation, and the smallest of these wins: bests of 42 and
  // 38 mm give 38. Without nets the result stays infinite.
  double largest = std::numeric_limits<double>::infinity();
  for (const NetPlan& net : nets)
    largest = std::min(
        largest,
        std::max(largest_square_on(net, page_size(paper, Orientation::Portrait),
                                   type),
                 largest_square_on(
                     net, page_size(paper, Orientation::Landscape), type)));
  return largest;
}

}  // namespace print
