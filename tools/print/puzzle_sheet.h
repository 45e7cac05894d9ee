// A puzzle sheet: for two nets, the cube figure with its numbered edges and
// the net as the screen shows it, with boxes for the answer.
#pragma once

#include <span>

#include "tools/print/net_plan.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

inline constexpr std::size_t kPuzzlesPerSheet = 2;

// Edge-number circles keep at least this much paper between them.
inline constexpr double kCircleGapMm = 2.0;

Heading puzzle_heading();

// Draws on the current page, of size `page`; `nets` holds one or two.
void draw_puzzle_sheet(const Sheet& sheet, PageSize page,
                       std::span<const NetPlan> nets);

}  // namespace print
