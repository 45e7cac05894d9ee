// Reading a cut-out sheet back from its rendering: the squares, the base
// face, the glue tabs and where each glue letter stands, seen on the pixels
// and in the page's text, with nothing taken from the code that drew it.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "tests/print/pdf_tools.h"

namespace print_test {

// A square of the page's grid: column to the right, row downwards.
struct PageCell {
  int column, row;
  auto operator<=>(const PageCell&) const = default;
};

enum class Facing { Up, Right, Down, Left };  // on the page

struct PageSide {
  PageCell cell;
  Facing facing;
  auto operator<=>(const PageSide&) const = default;
};

// The square across a side.
PageCell across(const PageSide& side);

struct GlueLetter {
  char letter;
  PageSide side;  // the side it belongs to
  bool on_tab;    // on the tab folded along `side`, else just inside it
};

struct CutoutReading {
  int net = 0;  // from the sheet's heading, "No.k"
  std::vector<PageCell> squares;
  PageCell base{};
  std::vector<PageSide> tabs;  // the sides a tab stands on
  std::vector<GlueLetter> letters;
  std::optional<PageCell> number_square;  // where "No.k" stands on the net
  double left_px = 0, top_px = 0, square_px = 0;  // the grid on the image
};

// `image` rendered at `dpi`, `words` from the same page, squares meant to be
// `square_mm` wide. Empty, with `problem` saying why, when the page does not
// read as a net.
std::optional<CutoutReading> read_cutout(const Image& image,
                                         const std::vector<Word>& words,
                                         int dpi, double square_mm,
                                         std::string& problem);

}  // namespace print_test
