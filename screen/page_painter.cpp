// Painting what changed on the page since the last present.
#include "screen/page_painter.h"

namespace screen {

// Draws only the rectangle where the page differs from the copy kept at the last paint, then
// updates that copy for the next call.
PixelRect PagePainter::paint(const PagePixels& page, bool whole,
                             const PixelColours& colours, std::uint32_t bars,
                             const PagePlacement& placement,
                             Framebuffer frame) {
  // The compare sees page pixels only, so a new placement or new colours need `whole`.
  const PixelRect page_rect = whole ? PixelRect{0, 0, kPageWidth, kPageHeight}
                                    : changed_rect(page, shown_);
  PixelRect sent;
  if (whole) {
    fill_framebuffer(frame, bars);
    draw_page(page, page_rect, colours, placement, frame, scaler_);
    // The bars were written too, so the whole frame counts.
    sent = {0, 0, frame.width, frame.height};
  } else if (!page_rect.empty()) {
    sent = draw_page(page, page_rect, colours, placement, frame, scaler_);
  }
  copy_rect(page, page_rect, shown_);
  return sent;
}

}  // namespace screen
