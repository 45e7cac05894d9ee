// Matching IPAGothic with fontconfig and opening it for cairo.
#include "tools/print/japanese_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace print {

namespace {

// Asks fontconfig for the family, checks that the font it offers bears that name, and opens it as
// a cairo font face. Both patterns are owned by a Pattern, so each way out destroys them; a
// failure returns an empty face with the cause in `reason`.
struct PatternRelease {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

bool has_family(FcPattern* pattern, std::string_view family) {
  FcChar8* name = nullptr;
  // A font can carry several family names, so each index is tried until fontconfig has no more.
  for (int i = 0;
       FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(name)) return true;
  return false;
}

}  // namespace

FontFace find_japanese_font(std::string& reason) {
  const std::string family(kJapaneseFamily);
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
  if (!wanted || !FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern)) {
    reason = "fontconfig could not be set up";
    return nullptr;
  }
  // FcFontMatch() expects the configuration's substitutions and these defaults to have been
  // applied first.
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found || result != FcResultMatch ||
      !has_family(found.get(), kJapaneseFamily)) {
    reason = "the Japanese font " + family +
             " is not installed (Debian package fonts-ipafont-gothic)";
    return nullptr;
  }
  FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  // cairo reports failure through the status of the face it returns, not through a null pointer.
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    reason = std::string("cairo cannot open ") + family + ": " +
             cairo_status_to_string(cairo_font_face_status(face.get()));
    return nullptr;
  }
  return face;
}

}  // namespace print
