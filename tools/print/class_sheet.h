// The class table on paper: one row per child, one column per net with its
// picture and the class's most common wrong answer, as many pages as the
// class needs.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "game/record/class_table.h"
#include "tools/print/net_plan.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

// The page the table is laid on: the paper's landscape.
PageSize class_page(const Paper& paper);

// Draws every page of the table; `nets` are the eleven in order.
void draw_class_table(cairo_surface_t* pdf, const Typeface& type,
                      const std::vector<NetPlan>& nets,
                      const record::ClassTable& table, const Paper& paper,
                      const std::string& date);

}  // namespace print
