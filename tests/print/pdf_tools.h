// Running cubenets-print and poppler's tools from the tests, and reading
// rendered pages back as pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace print_test {

// Where the tools are; empty when CMake found none (the tests needing it
// then fail, naming it).
std::string print_tool();
std::string pdftoppm_tool();
std::string pdftotext_tool();
std::string pdffonts_tool();
std::string pdfinfo_tool();

// Why the sheets cannot be read back: "pdftoppm (poppler-utils) is needed
// ..." for the first of pdftoppm and pdftotext that is missing; empty when
// both are there.
std::string sheet_readers_missing();

std::string shell_quoted(const std::string& s);

struct Run {
  int status;
  std::string stdout_text;
  std::string stderr_text;
};

// Runs `command` through the shell in `dir`.
Run run_in(const std::string& dir, const std::string& command);

// cubenets-print with `args`, in `dir`.
Run run_print(const std::string& dir, const std::vector<std::string>& args);

// The PDF cubenets-print writes with `args` (the output name added), made
// once per set of arguments and removed when the tests end; empty, with
// `error` set, when the run fails.
std::string worksheets_pdf(const std::vector<std::string>& args,
                           std::string& error);

// A fresh empty directory, removed by the caller with remove_tree.
std::string make_temp_dir();
void remove_tree(const std::string& dir);
std::vector<std::string> files_in(const std::string& dir);  // names, sorted

struct Rgb {
  std::uint8_t r, g, b;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row
  Rgb at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

enum class Render { Colour, Grey };

// Page `page` (from 1) of `pdf` at `dpi`, through pdftoppm; in greyscale as
// pdftoppm -gray renders it for a black-and-white printer (r = g = b).
// nullopt with `error` saying why (pdftoppm's own message, when it failed).
std::optional<Image> render_page(const std::string& pdf, int page, int dpi,
                                 std::string& error,
                                 Render render = Render::Colour);

// A word of a page's text and its box, in points from the top-left corner.
struct Word {
  std::string text;
  double left, top, right, bottom;
};

// The words of page `page`, through pdftotext -bbox; empty when it fails.
std::vector<Word> words_on(const std::string& pdf, int page);

// A page's width and height in points, through pdfinfo; 0 × 0 when it
// cannot tell.
struct PageBox {
  double width = 0, height = 0;
};
PageBox page_box(const std::string& pdf, int page);

// How many pages `pdf` has, through pdfinfo; 0 when it cannot tell.
int page_count(const std::string& pdf);

}  // namespace print_test
