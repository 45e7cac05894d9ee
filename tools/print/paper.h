// The paper sizes the worksheets are laid out for, and the printable margin.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace print {

inline constexpr double kPointsPerMm = 72.0 / 25.4;

struct Paper {
  std::string_view name;   // as given on the command line
  std::string_view label;  // as named in messages
  double width_mm;         // portrait
  double height_mm;
};

// B4 and B5 are the Japanese (JIS) sizes that schools in Japan use, a little
// larger than ISO's.
inline constexpr std::array<Paper, 4> kPapers = {{
    {.name = "a4", .label = "A4", .width_mm = 210.0, .height_mm = 297.0},
    {.name = "letter",
     .label = "Letter",
     .width_mm = 215.9,
     .height_mm = 279.4},  // US Letter
    {.name = "b4", .label = "B4", .width_mm = 257.0, .height_mm = 364.0},
    {.name = "b5", .label = "B5", .width_mm = 182.0, .height_mm = 257.0},
}};

// "a4|letter|b4|b5", for messages and the usage.
inline constexpr std::string_view kPaperNames = "a4|letter|b4|b5";

inline constexpr const Paper& kDefaultPaper = kPapers[0];

// Nothing is drawn nearer the paper's edge than this: most printers leave
// 5 mm or less unprinted, and scissors need a border to start from.
inline constexpr double kMarginMm = 12.0;

enum class Orientation { Portrait, Landscape };

// The page as laid: width and height in mm.
struct PageSize {
  double width_mm;
  double height_mm;
};

constexpr PageSize page_size(const Paper& paper, Orientation orientation) {
  if (orientation == Orientation::Portrait)
    return {paper.width_mm, paper.height_mm};
  return {paper.height_mm, paper.width_mm};
}

// Case does not matter: "A4" and "a4" are the same paper.
std::optional<Paper> paper_named(std::string_view name);

}  // namespace print
