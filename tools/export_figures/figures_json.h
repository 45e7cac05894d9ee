// The tables of figures/ (and the palette) as one JSON document.
#pragma once

#include <nlohmann/json.hpp>

namespace export_figures {

// Page positions are page pixels, boxes {left, top, right, bottom} with their
// corners included, colours palette indices; nets and edges are numbered
// from 1 as in the program.
nlohmann::ordered_json figures_json();

}  // namespace export_figures
