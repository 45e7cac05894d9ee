// Page pixels onto a 32-bit framebuffer, written as their blocks.
//
// A present after a click changes a few hundred page pixels; writing only
// the blocks of what changed (screen/page_changes.h) costs far less than
// converting, scaling and sending the whole page.
#pragma once

#include <array>
#include <cstdint>

#include "screen/framebuffer.h"
#include "screen/page.h"
#include "screen/page_changes.h"
#include "screen/page_fit.h"

namespace screen {

// Writes the page pixels of `rect` into `target` where `placement` puts
// them and returns the framebuffer rectangle written: at a whole scale each
// page pixel as its block; at a fractional scale by sharp scaling
// (sharp_scale.h), with the screen pixels where the rectangle's edge pixels
// blend with their neighbours. Parts outside the framebuffer are left out.
PixelRect draw_page(const PagePixels& page, PixelRect rect,
                    const PixelColours& colours, const PagePlacement& placement,
                    Framebuffer target);

class SharpScaler;
// The same, keeping what a fractional placement needs in `scaler` from one
// draw to the next.
PixelRect draw_page(const PagePixels& page, PixelRect rect,
                    const PixelColours& colours, const PagePlacement& placement,
                    Framebuffer target, SharpScaler& scaler);

// Fills the whole framebuffer with one value (the bars around the page).
void fill_framebuffer(Framebuffer target, std::uint32_t value);

}  // namespace screen
