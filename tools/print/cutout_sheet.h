// A cut-out sheet: one net at real size with its glue tabs, ready to cut,
// fold and glue into a cube.
#pragma once

#include "tools/print/cutout_layout.h"
#include "tools/print/net_plan.h"
#include "tools/print/sheet_text.h"

namespace print {

// Glue letters stay at least 2.5 mm tall, whatever the square size.
inline constexpr double kGlueLetterMinSizeMm = 3.9;
static_assert(kGlueLetterMinSizeMm * kCapitalShare >= 2.7,
              "glue letters at least 2.5 mm tall, with room for rendering");

// The letter shared by a glue tab and the side it is glued to: A for the
// first pair.
char pair_letter(int pair);

// Draws on the current page, which has the layout's size.
void draw_cutout_sheet(const Sheet& sheet, const NetPlan& net,
                       const CutoutLayout& layout);

}  // namespace print
