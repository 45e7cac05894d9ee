// The page painted into a framebuffer present after present.
//
// A backend keeps one painter per framebuffer: it remembers the page as last
// painted, so that each present draws only the rectangle that changed since,
// and the sharp scaler's tables for the placement.
#pragma once

#include <cstdint>

#include "screen/page_blit.h"
#include "screen/page_changes.h"
#include "screen/page_fit.h"
#include "screen/sharp_scale.h"

namespace screen {

class PagePainter {
 public:
  // Draws `page` where `placement` puts it: what changed since the last
  // paint, or, when `whole`, all of it with the bars around it in `bars`.
  // Returns the framebuffer rectangle written, for the backend to send;
  // empty when nothing changed.
  PixelRect paint(const PagePixels& page, bool whole,
                  const PixelColours& colours, std::uint32_t bars,
                  const PagePlacement& placement, Framebuffer frame);

 private:
  PagePixels shown_{};  // the page as last painted
  SharpScaler scaler_;
};

}  // namespace screen
