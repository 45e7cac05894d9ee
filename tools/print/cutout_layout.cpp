// Laying a cut-out on its sheet: portrait if it fits, landscape if not.
#include "tools/print/cutout_layout.h"

#include <algorithm>
#include <limits>

#include "tools/print/sheet_text.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

struct Room {
  double width_mm;
  double height_mm;
  double top_mm;
};

Room room_on(PageSize page) {
  const double heading = heading_height_mm(kCutoutSteps.size());
  return {page.width_mm - 2 * kMarginMm,
          page.height_mm - 2 * kMarginMm - heading, kMarginMm + heading};
}

double largest_square_on(const NetPlan& net, PageSize page) {
  const Room room = room_on(page);
  return std::min(room.width_mm / net.extent.width(),
                  room.height_mm / net.extent.height());
}

}  // namespace

std::optional<CutoutLayout> cutout_layout(const NetPlan& net,
                                          const Paper& paper,
                                          double square_mm) {
  for (Orientation orientation :
       {Orientation::Portrait, Orientation::Landscape}) {
    const PageSize page = page_size(paper, orientation);
    if (square_mm > largest_square_on(net, page)) continue;
    const Room room = room_on(page);
    const double width = net.extent.width() * square_mm;
    const double height = net.extent.height() * square_mm;
    const double left = kMarginMm + (room.width_mm - width) / 2;
    const double top = room.top_mm + (room.height_mm - height) / 2;
    return CutoutLayout{.orientation = orientation,
                        .page = page,
                        .square_mm = square_mm,
                        .grid_x_mm = left - net.extent.left * square_mm,
                        .grid_y_mm = top - net.extent.top * square_mm,
                        .content_top_mm = room.top_mm};
  }
  return std::nullopt;
}

double largest_square_mm(const std::vector<NetPlan>& nets, const Paper& paper) {
  double largest = std::numeric_limits<double>::infinity();
  for (const NetPlan& net : nets)
    largest = std::min(
        largest,
        std::max(
            largest_square_on(net, page_size(paper, Orientation::Portrait)),
            largest_square_on(net, page_size(paper, Orientation::Landscape))));
  return largest;
}

}  // namespace print
