// Page pixels onto a 32-bit framebuffer, written as their blocks.
//
// A present after a click changes a few hundred page pixels; writing only
// the blocks of what changed (screen/page_changes.h) costs far less than
// converting, scaling and sending the whole page.
#pragma once

#include <array>
#include <cstdint>

#include "screen/page.h"
#include "screen/page_changes.h"
#include "screen/page_fit.h"

namespace screen {

// 32-bit pixels, `pitch` bytes from one row to the next.
struct Framebuffer {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// Framebuffer pixel values of the sixteen colour indices.
using PixelColours = std::array<std::uint32_t, kColourCount>;

// Writes the page pixels of `rect` into `target` where `placement` puts
// them, each as its block, and returns the framebuffer rectangle written.
// With a fractional placement (a drawable smaller than the page) blocks have
// no fixed size, so the whole page is written whatever `rect` is. Parts
// outside the framebuffer are left out.
PixelRect draw_page(const PagePixels& page, PixelRect rect,
                    const PixelColours& colours, const PagePlacement& placement,
                    Framebuffer target);

// Fills the whole framebuffer with one value (the bars around the page).
void fill_framebuffer(Framebuffer target, std::uint32_t value);

}  // namespace screen
