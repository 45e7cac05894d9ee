// Reading a fixed-cell bitmap font into 16-row cells through FreeType.
#include "bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <memory>
#include <stdexcept>

namespace fontgen {
namespace {

// Lets unique_ptr end the FreeType library on every way out of read_bitmap_font, including the
// exceptions thrown by fail().
struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// Being [[noreturn]], it lets a failed check end the function without a return of its own; the
// code after a check may rely on it having passed.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

// The atom's text belongs to the face, so it is returned as a copy that outlives it. A font
// without a FONT property gives an empty name, which is not an error.
std::string xlfd_name(FT_Face face) {
  BDF_PropertyRec property;
  // The type is tested before u.atom is read, because the union holds a pointer only for an atom
  // property.
  if (FT_Get_BDF_Property(face, "FONT", &property) == 0 &&
      property.type == BDF_PROPERTY_TYPE_ATOM && property.u.atom != nullptr) {
    return property.u.atom;
  }
  return {};
}

void check_charset(FT_Face face, const std::string& path,
                   const std::string& registry) {
  const char* encoding = nullptr;
  const char* found = nullptr;
  if (FT_Get_BDF_Charset_ID(face, &encoding, &found) != 0 || found == nullptr) {
    fail(path, "not a bitmap font with a charset registry");
  }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "JISX0208" accepts "JISX0208.1983".
  if (std::string(found).rfind(registry, 0) != 0) {
    fail(path, "charset is " + std::string(found) + ", expected " + registry);
  }
}

// The cell's top row lies `ascent` rows above the baseline.
int select_cell_size(FT_Face face, const std::string& path, int cell_width) {
  // Exactly one strike is required, since strike 0 is the one selected below without any search.
  if (face->num_fixed_sizes != 1 ||
      face->available_sizes[0].height != kCellHeight ||
      face->available_sizes[0].width != cell_width) {
    fail(path, "not a single " + std::to_string(cell_width) + "x16 strike");
  }
  if (FT_Select_Size(face, 0) != 0) fail(path, "cannot select its strike");
  // FreeType gives these metrics in 1/64 pixel, with the descender negative. An ascender of 896
  // and a descender of -128 give 14 and 2, which add up to the 16 rows.
  const long ascent = face->size->metrics.ascender >> 6;
  const long descent = -(face->size->metrics.descender >> 6);
  if (ascent + descent != kCellHeight) fail(path, "ascent + descent is not 16");
  return static_cast<int>(ascent);
}

// PCF fonts in a registry FreeType does not know get one charmap holding
// the font's own encoding; select it so codes are the font's codes.
void select_native_charmap(FT_Face face, const std::string& path) {
  if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
    fail(path, "has no charmap");
  }
}

// FreeType delivers a bitmap with its own offset from the origin and baseline; this moves it to
// its place in the full cell and leaves the remaining bits 0.
CellGlyph render_cell(FT_Face face, unsigned code, FT_UInt index, int ascent,
                      int cell_width, const std::string& path) {
  const std::string where = "glyph " + std::to_string(code);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    fail(path, where + " does not load");
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    fail(path, where + " is not monochrome");
  const int left = slot->bitmap_left;
  // bitmap_top counts upwards from the baseline while cell rows count downwards from the top: with
  // an ascent of 14 and a bitmap_top of 12, the bitmap starts in row 2.
  const int top = ascent - slot->bitmap_top;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  // The loops below depend on this check: it keeps top + y inside the rows array and the shift
  // count from going negative.
  if (left < 0 || top < 0 || left + width > cell_width ||
      top + height > kCellHeight) {
    fail(path, where + " leaves its cell");
  }
  CellGlyph glyph{.code = code, .rows = {}};
  for (int y = 0; y < height; ++y) {
    // Rows are pitch bytes apart, which may be more than the width needs because of padding.
    const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
    for (int x = 0; x < width; ++x) {
      // Source pixels are packed from the most significant bit: x = 9 is bit 0x40 of byte 1. In
      // the target the leftmost column is bit cell_width - 1, so column 1 of an 8-wide cell is
      // also 0x40.
      if (row[x / 8] & (0x80 >> (x % 8))) {
        glyph.rows[top + y] |= 1u << (cell_width - 1 - (left + x));
      }
    }
  }
  return glyph;
}

}  // namespace

BitmapFont read_bitmap_font(const std::string& path,
                            const std::string& registry, int cell_width) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0)
    fail(path, "FreeType does not start");
  const Library library(raw_library);
  FT_Face raw_face = nullptr;
  if (const FT_Error error =
          FT_New_Face(library.get(), path.c_str(), 0, &raw_face)) {
    fail(path, "cannot be opened as a font (FreeType error " +
                   std::to_string(error) + ")");
  }
  // Declared after the library, so it is released first. FT_Done_FreeType also discards the
  // library's remaining faces, which would leave this handle dangling.
  const Face face(raw_face);
  check_charset(face.get(), path, registry);
  const int ascent = select_cell_size(face.get(), path, cell_width);
  select_native_charmap(face.get(), path);

  BitmapFont font{.name = xlfd_name(face.get()), .glyphs = {}};
  FT_UInt index = 0;
  // The walk ends when the index becomes 0, not the code, since 0 can be a real code. FreeType
  // visits codes in increasing order, and the order of the glyphs vector rests on that.
  for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
       code = FT_Get_Next_Char(face.get(), code, &index)) {
    font.glyphs.push_back(render_cell(face.get(), static_cast<unsigned>(code),
                                      index, ascent, cell_width, path));
  }
  if (font.glyphs.empty()) fail(path, "has no glyphs");
  return font;
}

}  // namespace fontgen
