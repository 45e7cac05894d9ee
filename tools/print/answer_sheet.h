// The answer sheet: for each net asked for, the four accepted cuts as edge
// numbers.
#pragma once

#include "tools/print/net_plan.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

void draw_answer_sheet(const Sheet& sheet, const std::vector<NetPlan>& nets);

}  // namespace print
