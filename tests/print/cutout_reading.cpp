// Reading squares, tabs and letters off a rendered cut-out sheet.
#include "tests/print/cutout_reading.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "tests/print/page_pixels.h"

namespace print_test {

namespace {

constexpr double kPointsPerInch = 72;

bool has(const std::vector<PageCell>& cells, PageCell c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// The ink most of a grid of points inside the cell shows (letters and the
// hatching cover only a little of it).
Ink cell_ink(const Image& image, const CutoutReading& r, PageCell c) {
  int counts[5] = {};
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j) {
      const int x = static_cast<int>(r.left_px +
                                     (c.column + 0.1 + 0.1 * i) * r.square_px);
      const int y =
          static_cast<int>(r.top_px + (c.row + 0.1 + 0.1 * j) * r.square_px);
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      ++counts[static_cast<int>(ink_of(image.at(x, y)))];
    }
  return static_cast<Ink>(std::max_element(counts, counts + 5) - counts);
}

// A point `out` squares outward from a side, `along` of the way along it.
std::pair<int, int> beside(const CutoutReading& r, const PageSide& s,
                           double along, double out) {
  double gx = s.cell.column, gy = s.cell.row;
  switch (s.facing) {
    case Facing::Up:
      gx += along, gy -= out;
      break;
    case Facing::Down:
      gx += along, gy += 1 + out;
      break;
    case Facing::Left:
      gx -= out, gy += along;
      break;
    case Facing::Right:
      gx += 1 + out, gy += along;
      break;
  }
  return {static_cast<int>(r.left_px + gx * r.square_px),
          static_cast<int>(r.top_px + gy * r.square_px)};
}

Ink ink_at(const Image& image, std::pair<int, int> p) {
  if (p.first < 0 || p.second < 0 || p.first >= image.width ||
      p.second >= image.height)
    return Ink::Paper;
  return ink_of(image.at(p.first, p.second));
}

constexpr Facing kFacings[] = {Facing::Up, Facing::Right, Facing::Down,
                               Facing::Left};

}  // namespace

PageCell across(const PageSide& s) {
  switch (s.facing) {
    case Facing::Up:
      return {s.cell.column, s.cell.row - 1};
    case Facing::Right:
      return {s.cell.column + 1, s.cell.row};
    case Facing::Down:
      return {s.cell.column, s.cell.row + 1};
    case Facing::Left:
      return {s.cell.column - 1, s.cell.row};
  }
  return s.cell;
}

std::optional<CutoutReading> read_cutout(const Image& image,
                                         const std::vector<Word>& words,
                                         int dpi, double square_mm,
                                         std::string& problem) {
  CutoutReading r;
  r.square_px = square_mm / 25.4 * dpi;
  // The squares' box, from regions the size of a square: the edges of
  // coloured letters look like face colour too.
  const Region faces = bounds_of_regions(image, {Ink::BaseFace, Ink::Face},
                                         0.3 * r.square_px * r.square_px);
  if (faces.area == 0) {
    problem = "no squares on the page";
    return std::nullopt;
  }
  r.left_px = faces.box.left;
  r.top_px = faces.box.top;
  const int columns =
      static_cast<int>(std::lround(faces.box.width() / r.square_px));
  const int rows =
      static_cast<int>(std::lround(faces.box.height() / r.square_px));
  int bases = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const PageCell c{column, row};
      const Ink ink = cell_ink(image, r, c);
      if (ink != Ink::Face && ink != Ink::BaseFace) continue;
      r.squares.push_back(c);
      if (ink == Ink::BaseFace) {
        r.base = c;
        ++bases;
      }
    }
  if (r.squares.size() != 6 || bases != 1) {
    problem = "read " + std::to_string(r.squares.size()) + " squares and " +
              std::to_string(bases) + " base faces";
    return std::nullopt;
  }

  // A tab is grey just outside its side, clear of the letter in its middle,
  // and stands out less than half a square.
  for (const PageCell& c : r.squares)
    for (Facing f : kFacings) {
      const PageSide side{c, f};
      if (has(r.squares, across(side))) continue;
      const bool grey = ink_at(image, beside(r, side, 0.3, 0.04)) == Ink::Tab &&
                        ink_at(image, beside(r, side, 0.7, 0.04)) == Ink::Tab;
      const bool ends = ink_at(image, beside(r, side, 0.5, 0.5)) == Ink::Paper;
      if (grey && ends) r.tabs.push_back(side);
    }

  // Words in points → the grid, in squares.
  const double px_per_point = dpi / kPointsPerInch;
  const std::regex label(R"(No\.(\d+))");
  for (const Word& w : words) {
    const double gx =
        ((w.left + w.right) / 2 * px_per_point - r.left_px) / r.square_px;
    const double gy =
        ((w.top + w.bottom) / 2 * px_per_point - r.top_px) / r.square_px;
    const PageCell cell{static_cast<int>(std::floor(gx)),
                        static_cast<int>(std::floor(gy))};
    std::smatch m;
    if (std::regex_match(w.text, m, label)) {
      if (has(r.squares, cell))
        r.number_square = cell;
      else if (r.net == 0)
        r.net = std::stoi(m[1]);
      continue;
    }
    if (w.text.size() != 1 || w.text[0] < 'A' || w.text[0] > 'Z') continue;
    const double fx = gx - cell.column, fy = gy - cell.row;
    if (has(r.squares, cell)) {
      // By the nearest side of its square.
      const double distance[] = {fy, 1 - fx, 1 - fy, fx};
      const int nearest =
          static_cast<int>(std::min_element(distance, distance + 4) - distance);
      r.letters.push_back({w.text[0], {cell, kFacings[nearest]}, false});
      continue;
    }
    // On a tab: beside the nearest square, which it is folded against.
    const double gap[] = {fy, 1 - fx, 1 - fy, fx};
    std::optional<Facing> towards;
    for (Facing f : kFacings)
      if (has(r.squares, across({cell, f})) &&
          (!towards ||
           gap[static_cast<int>(f)] < gap[static_cast<int>(*towards)]))
        towards = f;
    if (!towards || gap[static_cast<int>(*towards)] > 0.5) continue;
    constexpr Facing kBack[] = {Facing::Down, Facing::Left, Facing::Up,
                                Facing::Right};
    r.letters.push_back(
        {w.text[0],
         {across({cell, *towards}), kBack[static_cast<int>(*towards)]},
         true});
  }
  if (r.net == 0) {
    problem = "no \"No.k\" in the heading";
    return std::nullopt;
  }
  return r;
}

}  // namespace print_test
