// Setting text: the Japanese font at a size in mm, English beside it.
#include "tools/print/sheet_text.h"

#include <string>

namespace print {

namespace {

constexpr double kAscentShare = 0.88;    // baseline below a line's top
constexpr double kTitleLineShare = 1.6;  // title line height / title size
constexpr double kRuleGapMm = 3.0;       // steps → rule → content
constexpr double kRuleMm = 0.2;

void use_font(const Sheet& sheet, double size_mm) {
  cairo_set_font_face(sheet.cr, sheet.font);
  cairo_set_font_size(sheet.cr, size_mm);
}

double english_size(double size_mm) { return size_mm * kEnglishShare; }

}  // namespace

void use_colour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

double text_width(const Sheet& sheet, std::string_view utf8, double size_mm) {
  use_font(sheet, size_mm);
  const std::string text(utf8);
  cairo_text_extents_t extents;
  cairo_text_extents(sheet.cr, text.c_str(), &extents);
  return extents.x_advance;
}

double draw_text(const Sheet& sheet, std::string_view utf8, double x,
                 double baseline, double size_mm, Colour colour) {
  use_font(sheet, size_mm);
  use_colour(sheet.cr, colour);
  const std::string text(utf8);
  cairo_move_to(sheet.cr, x, baseline);
  cairo_show_text(sheet.cr, text.c_str());
  return text_width(sheet, utf8, size_mm);
}

double bilingual_width(const Sheet& sheet, const Bilingual& text,
                       double size_mm) {
  return text_width(sheet, text.japanese, size_mm) + kEnglishGapMm +
         text_width(sheet, text.english, english_size(size_mm));
}

double draw_bilingual(const Sheet& sheet, const Bilingual& text, double x,
                      double baseline, double size_mm) {
  const double advance = draw_text(sheet, text.japanese, x, baseline, size_mm);
  draw_text(sheet, text.english, x + advance + kEnglishGapMm, baseline,
            english_size(size_mm), kQuietInk);
  return baseline + size_mm * kLineGapShare;
}

double heading_height_mm(std::size_t steps) {
  return kTitleSizeMm * kTitleLineShare +
         static_cast<double>(steps) * kStepSizeMm * kLineGapShare +
         2 * kRuleGapMm;
}

double draw_heading(const Sheet& sheet, double top_mm, const Bilingual& title,
                    std::span<const Bilingual> steps) {
  double baseline = top_mm + kTitleSizeMm * kAscentShare;
  draw_bilingual(sheet, title, sheet.left_mm, baseline, kTitleSizeMm);
  baseline =
      top_mm + kTitleSizeMm * kTitleLineShare + kStepSizeMm * kAscentShare;
  for (const Bilingual& step : steps)
    baseline =
        draw_bilingual(sheet, step, sheet.left_mm, baseline, kStepSizeMm);
  const double rule_y = top_mm + heading_height_mm(steps.size()) - kRuleGapMm;
  use_colour(sheet.cr, kQuietInk);
  cairo_set_line_width(sheet.cr, kRuleMm);
  cairo_move_to(sheet.cr, sheet.left_mm, rule_y);
  cairo_line_to(sheet.cr, sheet.right_mm, rule_y);
  cairo_stroke(sheet.cr);
  return top_mm + heading_height_mm(steps.size());
}

}  // namespace print
