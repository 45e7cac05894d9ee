// Finding the Japanese font the sheets are set in, through fontconfig.
//
// IPAGothic comes from Debian's fonts-ipafont-gothic. fontconfig would hand
// back some other font when it is missing; the sheets refuse that rather
// than print boxes where the Japanese should be. cairo embeds the subset of
// glyphs used in the PDF.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

namespace print {

inline constexpr std::string_view kJapaneseFamily = "IPAGothic";

struct FontFaceRelease {
  void operator()(cairo_font_face_t* face) const {
    cairo_font_face_destroy(face);
  }
};
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

// Empty, with `reason` saying why, when the font is not installed.
FontFace find_japanese_font(std::string& reason);

}  // namespace print
