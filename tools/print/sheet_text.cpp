// Setting text: the Japanese font at a size in mm, English beside or under,
// or either alone.
#include "tools/print/sheet_text.h"

#include <span>
#include <string>

namespace print {

namespace {

constexpr double kAscentShare = 0.88;    // baseline below a line's top
constexpr double kTitleLineShare = 1.6;  // title line height / title size
constexpr double kRuleGapMm = 3.0;       // steps → rule → content
constexpr double kRuleMm = 0.2;
constexpr double kLabelSizeMm = 9.0;
constexpr double kLabelGapMm = 6.0;  // title → label
constexpr double kBlankLineMm = 0.25;
constexpr double kNameLineGapMm = 2.0;  // name line → steps

// The font is state of the shared cairo context, so measuring and drawing both set it again each
// time and no caller has to restore it.
void use_font(const Sheet& sheet, double size_mm) {
  cairo_set_font_face(sheet.cr, sheet.font);
  cairo_set_font_size(sheet.cr, size_mm);
}

double english_size(double size_mm) { return size_mm * kEnglishShare; }

// The width an English piece of the name line takes: none on Japanese-only
// sheets, the gap and small type beside the Japanese, full size alone.
double english_width(const Sheet& sheet, std::string_view english,
                     double size_mm) {
  switch (sheet.languages) {
    case Languages::JapaneseOnly:
      return 0;
    case Languages::EnglishOnly:
      return text_width(sheet, english, size_mm);
    case Languages::Both:
      break;
  }
  return kEnglishGapMm + text_width(sheet, english, english_size(size_mm));
}

// The room both languages need side by side on one line, with the gap counted in; set_bilingual
// compares it with the right edge.
double bilingual_width(const Sheet& sheet, const Bilingual& text,
                       double size_mm) {
  return text_width(sheet, text.japanese, size_mm) +
         english_width(sheet, text.english, size_mm);
}

std::span<const NamePiece> name_line(const Sheet& sheet) {
  if (sheet.languages == Languages::EnglishOnly) return kEnglishNameLine;
  return kNameLine;
}

// An English-only sheet's text, line by line; returns the next baseline.
double set_english(const Sheet& sheet, const Bilingual& text, double x,
                   double baseline, double size_mm, double right_mm,
                   Pass pass) {
  // Filled in by english_lines, so it holds the real indent only after that call.
  double indent = 0;
  const std::vector<std::string> lines =
      english_lines(sheet, text, size_mm, right_mm - x, indent);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the drawing depends on the pass. The baseline moves on either way, so a measured height
    // matches the drawn one.
    if (pass == Pass::Draw)
      draw_text(sheet, lines[i], i == 0 ? x : x + indent, baseline, size_mm);
    baseline += size_mm * kLineGapShare;
  }
  return baseline;
}

// Returns the next line's baseline.
double set_name_line(const Sheet& sheet, double baseline, Pass pass) {
  const double size = kStepSizeMm;
  auto width = [&](const NamePiece& p) {
    switch (p.kind) {
      case NamePiece::Japanese:
        return text_width(sheet, p.text, size);
      case NamePiece::English:
        return english_width(sheet, p.text, size);
      case NamePiece::Blank:
        return p.blank_mm;
    }
    return 0.0;
  };
  const std::span<const NamePiece> pieces = name_line(sheet);
  // A blank with a width of 0 adds nothing here; it is the one that stretches.
  double fixed = 0;
  for (const NamePiece& p : pieces) fixed += width(p);
  // What the other pieces leave of the line: on 180 mm with 70 mm fixed, the blank gets 110. Only
  // one piece may have a width of 0, since each such piece would be given this whole remainder.
  const double name_blank = sheet.right_mm - sheet.left_mm - fixed;
  if (pass == Pass::Draw) {
    double x = sheet.left_mm;
    for (const NamePiece& p : pieces) {
      const double w =
          p.kind == NamePiece::Blank && p.blank_mm == 0 ? name_blank : width(p);
      // Words at the line's size: the Japanese, or the English alone.
      const bool full_size = p.kind == NamePiece::Japanese ||
                             (p.kind == NamePiece::English &&
                              sheet.languages == Languages::EnglishOnly);
      if (full_size) {
        draw_text(sheet, p.text, x, baseline, size);
      } else if (p.kind == NamePiece::English && w > 0) {
        // On Japanese-only sheets an English piece has width 0 and is passed over. Otherwise its
        // width already includes the gap, so the text starts that much further in.
        draw_text(sheet, p.text, x + kEnglishGapMm, baseline,
                  english_size(size), kQuietInk);
      } else if (p.kind == NamePiece::Blank) {
        use_colour(sheet.cr, kInk);
        cairo_set_line_width(sheet.cr, kBlankLineMm);
        // The line stops 0.5 mm short at both ends, so it does not touch the neighbouring words.
        cairo_move_to(sheet.cr, x + 0.5, baseline + 1.0);
        cairo_line_to(sheet.cr, x + w - 0.5, baseline + 1.0);
        cairo_stroke(sheet.cr);
      }
      x += w;
    }
  }
  return baseline + size * kLineGapShare + kNameLineGapMm;
}

// One path serves both passes and returns where the content starts. A position worked out only
// while drawing would make heading_height_mm disagree with the page.
double set_heading(const Sheet& sheet, double top_mm, const Heading& heading,
                   Pass pass) {
  // The label is measured before the title is set, because it narrows the room that decides
  // whether the title's English fits beside the Japanese.
  double title_right = sheet.right_mm;
  if (!heading.label.empty()) {
    const double width = text_width(sheet, heading.label, kLabelSizeMm);
    title_right -= width + kLabelGapMm;
    if (pass == Pass::Draw)
      draw_text(sheet, heading.label, sheet.right_mm - width,
                top_mm + kLabelSizeMm * kAscentShare, kLabelSizeMm, kLabel);
  }
  double baseline = top_mm + kTitleSizeMm * kAscentShare;
  // This is already one line step past the title, with any extra line included. Below, that step
  // (1.55 of the size) is swapped for the title's own (1.6) and a step's ascent is added. A
  // one-line title from top 0 has its baseline at 5.72 and the next at 5.72 + 10.4 + 3.696 =
  // 19.816.
  const double after_title =
      set_bilingual(sheet, heading.title, sheet.left_mm, baseline, kTitleSizeMm,
                    title_right, pass);
  // The title's own line is taller than a step's.
  baseline = after_title - kTitleSizeMm * kLineGapShare +
             kTitleSizeMm * kTitleLineShare + kStepSizeMm * kAscentShare;
  if (heading.name_line) baseline = set_name_line(sheet, baseline, pass);
  for (const Bilingual& step : heading.steps)
    baseline = set_bilingual(sheet, step, sheet.left_mm, baseline, kStepSizeMm,
                             sheet.right_mm, pass);
  // `baseline` is now that of a line that is not set. Taking off its ascent (3.696) and the spare
  // part of the line step (2.31) leads back to the bottom of the text above, and the gap counts
  // from there.
  const double rule_y = baseline - kStepSizeMm * kAscentShare -
                        kStepSizeMm * (kLineGapShare - 1) + kRuleGapMm;
  if (pass == Pass::Draw) {
    use_colour(sheet.cr, kQuietInk);
    cairo_set_line_width(sheet.cr, kRuleMm);
    cairo_move_to(sheet.cr, sheet.left_mm, rule_y);
    cairo_line_to(sheet.cr, sheet.right_mm, rule_y);
    cairo_stroke(sheet.cr);
  }
  return rule_y + kRuleGapMm;
}

}  // namespace

// Nothing is painted on the one-pixel surface; it only gives cairo a context to measure with.
// `cr_` is made from `surface_`, so `surface_` must be declared first in the class.
TextMeasure::TextMeasure()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)),
      cr_(cairo_create(surface_)) {
  cairo_font_options_t* options = cairo_font_options_create();
  // One unit stands for one mm here, so metrics rounded to whole pixels would be off by large
  // parts of a mm and lines would break differently from the PDF.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

TextMeasure::~TextMeasure() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// The sheet borrows the context and the font, so it must not be used after this object or the font
// is gone. Its margins are those of pdf_page, which keeps measured and drawn line breaks alike.
Sheet TextMeasure::sheet(const Typeface& type, double width_mm) const {
  return {.cr = cr_,
          .font = type.font,
          .left_mm = kMarginMm,
          .right_mm = width_mm - kMarginMm,
          .languages = type.languages};
}

void use_colour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// The advance, not the inked width, so trailing spaces count; the indents measured from "1. " rely
// on that. The copy supplies the terminating null that cairo needs and a string_view may lack.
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

// Sheets in both languages get the Japanese here, just as Japanese-only ones do.
std::string text_alone(const Sheet& sheet, const Bilingual& text) {
  if (sheet.languages != Languages::EnglishOnly)
    return std::string(text.japanese);
  if (text.english_mark.empty()) return std::string(text.english);
  return std::string(text.english_mark) + " " + std::string(text.english);
}

// Fills each line with as many words as fit. The mark stands on the first line only, and
// `indent_mm` returns its width so that the caller can align later lines with the first word.
std::vector<std::string> english_lines(const Sheet& sheet,
                                       const Bilingual& text, double size_mm,
                                       double width_mm, double& indent_mm) {
  const std::string mark =
      text.english_mark.empty() ? "" : std::string(text.english_mark) + " ";
  indent_mm = text_width(sheet, mark, size_mm);
  std::vector<std::string> lines;
  std::string line = mark;
  // The mark does not count as a word. A word too wide for the room therefore stays on its line
  // instead of leaving the mark, or nothing, on a line alone.
  bool line_has_word = false;
  std::string_view rest = text.english;
  while (!rest.empty()) {
    // At the last word there is no space to find, and the minimum takes all that is left.
    const std::size_t space = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, space);
    rest.remove_prefix(std::min(space + 1, rest.size()));
    const std::string longer = line_has_word ? line + " " + std::string(word)
                                             : line + std::string(word);
    // Later lines are drawn indented and have that much less room: with 100 mm and an indent of 6,
    // they get 94. The first line's text includes the mark and is held against the full width.
    const double room = lines.empty() ? width_mm : width_mm - indent_mm;
    if (line_has_word && text_width(sheet, longer, size_mm) > room) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = longer;
    }
    line_has_word = true;
  }
  // The line still being filled is added after the loop, so even an empty text gives one line.
  lines.push_back(line);
  return lines;
}

// Returns the next baseline in either pass. `right_mm` only decides between beside and under: the
// answer row passes its own left edge to force the English under. At size 4.2 the next baseline is
// 6.51 further down with the English beside, and 3.776 + 5.67 = 9.446 with it under.
double set_bilingual(const Sheet& sheet, const Bilingual& text, double x,
                     double baseline, double size_mm, double right_mm,
                     Pass pass) {
  if (sheet.languages == Languages::EnglishOnly)
    return set_english(sheet, text, x, baseline, size_mm, right_mm, pass);
  const double advance = text_width(sheet, text.japanese, size_mm);
  if (pass == Pass::Draw) draw_text(sheet, text.japanese, x, baseline, size_mm);
  const double next = baseline + size_mm * kLineGapShare;
  if (sheet.languages == Languages::JapaneseOnly) return next;
  const double small = english_size(size_mm);
  if (x + bilingual_width(sheet, text, size_mm) <= right_mm) {
    if (pass == Pass::Draw)
      draw_text(sheet, text.english, x + advance + kEnglishGapMm, baseline,
                small, kQuietInk);
    return next;
  }
  // Under the Japanese, indented past a step's number ("1. ", "※ ").
  const std::size_t space = text.japanese.find(' ');
  // The position counts UTF-8 bytes: "1. " has its space at 2, and "※ " at 3 because the sign
  // takes three bytes. A later space belongs to the sentence, and with no space the position is
  // huge, so both give no indent.
  const double indent =
      space <= 3
          ? text_width(sheet, text.japanese.substr(0, space + 1), size_mm)
          : 0;
  const double under = baseline + small * 1.45;
  if (pass == Pass::Draw)
    draw_text(sheet, text.english, x + indent, under, small, kQuietInk);
  return under + size_mm * (kLineGapShare - 0.2);
}

// Measured from top 0, the start of the content is the heading's height.
double heading_height_mm(const Sheet& sheet, const Heading& heading) {
  return set_heading(sheet, 0, heading, Pass::Measure);
}

double draw_heading(const Sheet& sheet, double top_mm, const Heading& heading) {
  return set_heading(sheet, top_mm, heading, Pass::Draw);
}

}  // namespace print
