// Setting the worksheets' text with cairo in the Japanese font.
#pragma once

#include <cairo.h>

#include <span>
#include <string_view>

#include "tools/print/sheet_style.h"
#include "tools/print/sheet_texts.h"

namespace print {

// A cairo context in mm, with the font face and the printable width.
struct Sheet {
  cairo_t* cr;
  cairo_font_face_t* font;
  double left_mm;  // printable area
  double right_mm;
};

void use_colour(cairo_t* cr, Colour c);

double text_width(const Sheet& sheet, std::string_view utf8, double size_mm);

// Draws from the baseline's left end; returns the advance.
double draw_text(const Sheet& sheet, std::string_view utf8, double x,
                 double baseline, double size_mm, Colour colour = kInk);

// Japanese at `size_mm`, the English beside it in small type; returns the
// next line's baseline. The texts are short enough for the narrowest paper.
double draw_bilingual(const Sheet& sheet, const Bilingual& text, double x,
                      double baseline, double size_mm);

// The width draw_bilingual takes.
double bilingual_width(const Sheet& sheet, const Bilingual& text,
                       double size_mm);

// The sheet's title and its numbered steps from the top of the printable
// area; returns where the sheet's content may begin.
double draw_heading(const Sheet& sheet, double top_mm, const Bilingual& title,
                    std::span<const Bilingual> steps);

// How tall draw_heading's block is for that many steps.
double heading_height_mm(std::size_t steps);

}  // namespace print
