// The children's cards 「できたよカード」: A6, four to an A4 page, each with
// the child's name, the day, the nets solved and the total.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "game/record/class_table.h"
#include "tools/print/net_plan.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

inline constexpr PageSize kCardPage = {210.0, 297.0};  // A4
inline constexpr int kCardsPerPage = 4;

// "2026-11-05T10:00:00+09:00" → "2026年11月5日"; empty when there is none.
std::string card_date(const std::string& time);

// A card for each row of `table`, in its order.
void draw_cards(cairo_surface_t* pdf, const Typeface& type,
                const std::vector<NetPlan>& nets,
                const record::ClassTable& table, const std::string& date);

}  // namespace print
