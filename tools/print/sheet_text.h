// Setting the worksheets' text with cairo in the Japanese font: lines, the
// English beside or under them or alone, and the heading every sheet starts
// with.
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/print/options.h"
#include "tools/print/sheet_style.h"
#include "tools/print/sheet_texts.h"

namespace print {

// A cairo context in mm, with the font face and the printable width.
struct Sheet {
  cairo_t* cr;
  cairo_font_face_t* font;
  double left_mm;  // printable area
  double right_mm;
  Languages languages = Languages::Both;
};

// What the sheets' text is set in.
struct Typeface {
  cairo_font_face_t* font;
  Languages languages;
};

// A context for measuring text before any page exists, with the metrics the
// PDF gets (unhinted, not rounded to pixels).
class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // A sheet of that width, with the usual margins.
  Sheet sheet(const Typeface& type, double width_mm) const;

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void use_colour(cairo_t* cr, Colour c);

double text_width(const Sheet& sheet, std::string_view utf8, double size_mm);

// Draws from the baseline's left end; returns the advance.
double draw_text(const Sheet& sheet, std::string_view utf8, double x,
                 double baseline, double size_mm, Colour colour = kInk);

// Whether a routine draws or only works out where things go.
enum class Pass { Measure, Draw };

// Japanese at `size_mm` with the English in small type beside it, or on a
// line of its own under it when it does not fit before `right_mm`; on
// English-only sheets the English with its mark at `size_mm`, broken into
// lines at spaces. Returns the next line's baseline.
double set_bilingual(const Sheet& sheet, const Bilingual& text, double x,
                     double baseline, double size_mm, double right_mm,
                     Pass pass);

// The text of one language a sheet shows alone: the Japanese, or the
// English with its mark.
std::string text_alone(const Sheet& sheet, const Bilingual& text);

// An English-only sheet's lines of `text` at `size_mm` in `width_mm`: broken
// at spaces, every line after the first indented by the mark's width (which
// `indent_mm` gets). A word longer than the width stands on a line alone.
std::vector<std::string> english_lines(const Sheet& sheet,
                                       const Bilingual& text, double size_mm,
                                       double width_mm, double& indent_mm);

struct Heading {
  Bilingual title;
  std::span<const Bilingual> steps;
  bool name_line;          // the line for the child's name, class, date
  std::string_view label;  // at the title's right ("No.3"), or empty
};

// The heading from the top of the printable area, ruled off; returns where
// the sheet's content may begin.
double draw_heading(const Sheet& sheet, double top_mm, const Heading& heading);

// How tall draw_heading's block is.
double heading_height_mm(const Sheet& sheet, const Heading& heading);

}  // namespace print
