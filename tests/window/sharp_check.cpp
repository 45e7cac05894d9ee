// Measures a screenshot of the page at a placement against the page itself:
// how far it is from the page's area average, how wide the blur at edges
// between page pixels is, and how well one-pixel lines show.
//
//   sharp_check SCREEN WIDTH HEIGHT PAGE X Y W H PALETTE
//
// SCREEN: raw RGB bytes of a WIDTH × HEIGHT screenshot; PAGE: the page as a
// 640 × 480 PGM of colour indices; X Y W H: where the page was placed;
// PALETTE: sixteen colours as rrggbb, comma-separated. Prints one line of
// "name value" pairs:
//   max_error      largest difference of a channel from the area average
//   not_exact      screen pixels inside one page pixel not of its colour
//   bars           screen pixels outside the placement that are not black
//   widest_blur    most blended screen pixels at one edge between page
//                  pixels (a scale below 1 has no such edges: -1)
//   weakest_line   for page pixels of one-pixel lines, the least share of
//                  their contrast with the pixels two away that the screen
//                  keeps at the line (1: all of it); weakest_x, weakest_y:
//                  where on the page
// Written apart from the program's code, in plain double precision.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "sharp_check: %s\n", message.c_str());
  std::exit(1);
}

std::vector<unsigned char> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Rgb {
  double c[3];
};

// Per output pixel of an axis, the page pixels under it and their shares.
struct Taps {
  std::vector<std::vector<std::pair<int, double>>> of;
};

Taps taps(int out, int page) {
  Taps t;
  t.of.resize(out);
  const double s = static_cast<double>(out) / page;
  for (int j = 0; j < out; ++j) {
    const double left = j / s;
    const double right = (j + 1) / s;
    for (int i = static_cast<int>(left); i < page && i < right; ++i) {
      const double share =
          (std::min(right, i + 1.0) - std::max(left, 1.0 * i)) * s;
      if (share > 1e-9) t.of[j].push_back({i, share});
    }
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 10)
    fail("usage: sharp_check SCREEN WIDTH HEIGHT PAGE X Y W H PALETTE");
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const std::vector<unsigned char> screen = read_file(argv[1]);
  if (static_cast<long>(screen.size()) != 3L * width * height)
    fail("the screenshot is not WIDTH × HEIGHT RGB bytes");
  const std::vector<unsigned char> pgm = read_file(argv[4]);
  const std::string header = "P5\n640 480\n15\n";
  if (pgm.size() != header.size() + kPageWidth * kPageHeight ||
      !std::equal(header.begin(), header.end(), pgm.begin()))
    fail("the page is not a 640 × 480 PGM of colour indices");
  const unsigned char* page = pgm.data() + header.size();
  const int px = std::atoi(argv[5]), py = std::atoi(argv[6]);
  const int pw = std::atoi(argv[7]), ph = std::atoi(argv[8]);
  std::vector<Rgb> palette;
  for (std::string list = argv[9]; !list.empty();) {
    const std::string item = list.substr(0, list.find(','));
    list.erase(0, std::min(list.size(), item.size() + 1));
    const long v = std::strtol(item.c_str(), nullptr, 16);
    palette.push_back(
        {{double(v >> 16 & 255), double(v >> 8 & 255), double(v & 255)}});
  }
  if (palette.size() != 16) fail("the palette needs sixteen colours");

  const auto shot = [&](int x, int y, int k) {
    return static_cast<double>(
        screen[(static_cast<long>(y) * width + x) * 3 + k]);
  };
  const auto colour = [&](int x, int y) -> const Rgb& {
    return palette[page[y * kPageWidth + x] & 15];
  };

  long bars = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool on = x >= px && x < px + pw && y >= py && y < py + ph;
      if (!on && (shot(x, y, 0) || shot(x, y, 1) || shot(x, y, 2))) ++bars;
    }

  const Taps across = taps(pw, kPageWidth);
  const Taps down = taps(ph, kPageHeight);
  double max_error = 0;
  long not_exact = 0;
  for (int m = 0; m < ph; ++m)
    for (int j = 0; j < pw; ++j) {
      double want[3] = {0, 0, 0};
      for (auto [r, wy] : down.of[m])
        for (auto [i, wx] : across.of[j])
          for (int k = 0; k < 3; ++k) want[k] += wy * wx * colour(i, r).c[k];
      const bool inside = down.of[m].size() == 1 && across.of[j].size() == 1;
      for (int k = 0; k < 3; ++k) {
        const double got = shot(px + j, py + m, k);
        max_error = std::max(max_error, std::abs(got - want[k]));
        // Shares of exactly 1 may come out a hair off in floating point.
        if (inside && std::abs(got - want[k]) > 1e-6 * 255) {
          ++not_exact;
          break;
        }
      }
    }

  // Blur: along each screen row that lies inside one page row, the screen
  // pixels between the centres of two neighbouring page pixels that are
  // not exactly the colour under their own centre; likewise down columns.
  int widest_blur = -1;
  const double sx = static_cast<double>(pw) / kPageWidth;
  const double sy = static_cast<double>(ph) / kPageHeight;
  if (sx >= 1 && sy >= 1) {
    widest_blur = 0;
    const auto exact_at = [&](int j, int m) {
      const Rgb& c = colour(std::min(kPageWidth - 1, int((j + 0.5) / sx)),
                            std::min(kPageHeight - 1, int((m + 0.5) / sy)));
      for (int k = 0; k < 3; ++k)
        if (shot(px + j, py + m, k) != c.c[k]) return false;
      return true;
    };
    for (int m = 0; m < ph; ++m) {
      if (down.of[m].size() != 1) continue;
      std::vector<int> per_edge(kPageWidth + 1, 0);
      for (int j = 0; j < pw; ++j) {
        const int edge = static_cast<int>(std::floor((j + 0.5) / sx - 0.5)) + 1;
        if (!exact_at(j, m))
          widest_blur = std::max(widest_blur, ++per_edge[edge]);
      }
    }
    for (int j = 0; j < pw; ++j) {
      if (across.of[j].size() != 1) continue;
      std::vector<int> per_edge(kPageHeight + 1, 0);
      for (int m = 0; m < ph; ++m) {
        const int edge = static_cast<int>(std::floor((m + 0.5) / sy - 0.5)) + 1;
        if (!exact_at(j, m))
          widest_blur = std::max(widest_blur, ++per_edge[edge]);
      }
    }
  }

  // One-pixel lines: page pixels of a line segment at least three pixels
  // long whose three pixels on either side across it share one other
  // colour (grid lines, outlines; not the short strokes of text).
  double weakest_line = 1;
  int weakest_x = -1, weakest_y = -1;
  long line_pixels = 0;
  const auto screen_at = [&](double page_x, double page_y, int k) {
    const int j = std::clamp(static_cast<int>(page_x * sx), 0, pw - 1);
    const int m = std::clamp(static_cast<int>(page_y * sy), 0, ph - 1);
    return shot(px + j, py + m, k);
  };
  const auto index_at = [&](int x, int y) { return page[y * kPageWidth + x]; };
  for (int y = 4; y < kPageHeight - 4; ++y)
    for (int x = 4; x < kPageWidth - 4; ++x) {
      const int c = index_at(x, y);
      for (int axis = 0; axis < 2; ++axis) {
        // Across the line (dx, dy), along it (ax, ay).
        const int dx = axis == 0 ? 0 : 1, dy = axis == 0 ? 1 : 0;
        const int ax = dy, ay = dx;
        const int around = index_at(x - dx, y - dy);
        if (around == c) continue;
        bool isolated = true;
        for (int t = -1; t <= 1 && isolated; ++t) {
          if (index_at(x + t * ax, y + t * ay) != c) isolated = false;
          for (int d : {-3, -2, -1, 1, 2, 3})
            if (index_at(x + t * ax + d * dx, y + t * ay + d * dy) != around)
              isolated = false;
        }
        if (!isolated) continue;
        double contrast = 0, kept = 0;
        for (int k = 0; k < 3; ++k) {
          const double page_contrast =
              std::abs(palette[c].c[k] - palette[around].c[k]);
          if (page_contrast <= contrast) continue;
          contrast = page_contrast;
          kept = std::abs(screen_at(x + 0.5, y + 0.5, k) -
                          screen_at(x - 2 * dx + 0.5, y - 2 * dy + 0.5, k));
        }
        if (contrast < 1) continue;
        ++line_pixels;
        if (kept / contrast < weakest_line) {
          weakest_line = kept / contrast;
          weakest_x = x;
          weakest_y = y;
        }
      }
    }

  std::printf(
      "max_error %.2f not_exact %ld bars %ld widest_blur %d "
      "weakest_line %.3f weakest_x %d weakest_y %d line_pixels %ld\n",
      max_error, not_exact, bars, widest_blur, weakest_line, weakest_x,
      weakest_y, line_pixels);
  return 0;
}
