// cubenets-fontgen: writes screen/font_table.inc from the 16-dot JIS bitmap
// fonts.
//
//   cubenets-fontgen DOUBLE_BYTE_FONT SINGLE_BYTE_FONT OUTPUT
//
// DOUBLE_BYTE_FONT is a 16x16 JIS X 0208 font, SINGLE_BYTE_FONT an 8x16
// JIS X 0201 one (Roman and katakana), in any format FreeType reads.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bitmap_font.h"
#include "charset_names.h"

namespace fontgen {
namespace {

constexpr const char* kRegenerateCommand =
    "cmake --build <build dir> --target cubenets-font-table";

// Shift_JIS text uses the JIS X 0201 graphic characters as single bytes;
// the font's other cells (control pictures, blanks) are not characters there.
bool is_single_byte_character(unsigned code) {
  return (code >= 0x20 && code <= 0x7e) || (code >= 0xa1 && code <= 0xdf);
}
// 95 Roman characters, space included, plus 63 katakana make 158. The ranges must stay the same as
// in is_single_byte_character, or the completeness check in write_single_byte_table fails.
constexpr int kSingleByteCharacters = (0x7e - 0x20 + 1) + (0xdf - 0xa1 + 1);

// Both bytes must lie in 0x21..0x7e, which gives 94 rows of 94 cells: 0x2422 passes, 0x2420 does
// not because its low byte is too small.
bool is_jis_x0208_cell(unsigned code) {
  const unsigned high = code >> 8;
  const unsigned low = code & 0xff;
  return code <= 0xffff && high >= 0x21 && high <= 0x7e && low >= 0x21 &&
         low <= 0x7e;
}

// The digit count is a minimum padded with zeros: hex(5, 2) gives "0x05", while a larger value is
// printed in full and not cut.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*x", digits, value);
  return text;
}

// The caller picks the digits to suit the cell width, 2 for 8 pixels and 4 for 16, so that rows
// line up in the table.
std::string rows_initialiser(const CellGlyph& glyph, int digits) {
  std::string text = "{";
  for (int y = 0; y < kCellHeight; ++y) {
    if (y > 0) text += ", ";
    text += hex(glyph.rows[y], digits);
  }
  return text + "}";
}

// The closing quote also keeps a backslash character from ending the generated comment line, where
// it would join the next table row to the comment.
std::string quoted(const std::optional<std::string>& utf8) {
  return utf8 ? "'" + *utf8 + "'" : "(no Unicode character)";
}

void write_header(std::ostream& out, const std::string& double_path,
                  const BitmapFont& double_font, const std::string& single_path,
                  const BitmapFont& single_font) {
  // Only the file name goes into the header, so the generated text does not depend on the
  // directory the fonts were read from.
  const auto file_name = [](const std::string& path) {
    return std::filesystem::path(path).filename().string();
  };
  // The longer file name plus two spaces sets the column where the font names start: names of 10
  // and 14 characters give 16. std::setw holds for one output only and is therefore repeated
  // below, while std::left stays in force.
  const int width =
      2 + static_cast<int>(std::max(file_name(double_path).size(),
                                    file_name(single_path).size()));
  out << "// Glyph table of the built-in 16-dot font. Generated; never edit by "
         "hand.\n"
      << "//\n"
      << "// Generator: tools/fontgen (cubenets-fontgen), from the fonts of "
         "the\n"
      << "// xfonts-shinonome package (public domain, see "
         "screen/FONT-LICENSE.txt):\n"
      << "//   " << std::left << std::setw(width) << file_name(double_path)
      << double_font.name << "\n"
      << "//   " << std::setw(width) << file_name(single_path)
      << single_font.name << "\n"
      << "// Regenerate: " << kRegenerateCommand << "\n"
      << "//\n"
      << "// One glyph a line: its code, then its 16 pixel rows from the top, "
         "the\n"
      << "// most significant bit leftmost; the comment names the character "
         "and,\n"
      << "// for double-byte glyphs, its Shift_JIS code. Included by "
         "screen/font.cpp.\n";
}

void write_single_byte_table(std::ostream& out, const BitmapFont& font,
                             CharsetNames& names) {
  int written = 0;
  // The rows are collected apart because the comment printed before them states their count, and
  // because nothing should reach `out` until the count has been checked.
  std::ostringstream rows;
  for (const CellGlyph& glyph : font.glyphs) {
    // Extra cells in the font are passed over here, unlike in the double-byte table, where a glyph
    // outside the set is an error.
    if (!is_single_byte_character(glyph.code)) continue;
    rows << "    {.code = " << hex(glyph.code, 2)
         << ", .rows = " << rows_initialiser(glyph, 2) << "},  // "
         << quoted(names.utf8_of_single_byte(glyph.code)) << "\n";
    ++written;
  }
  // Each code comes from the font's charmap once, so the count cannot exceed the expected number,
  // and reaching it means that no character is absent.
  if (written != kSingleByteCharacters) {
    throw std::runtime_error("the single-byte font lacks " +
                             std::to_string(kSingleByteCharacters - written) +
                             " of the JIS X 0201 characters");
  }
  out << "\n// JIS X 0201: space, Roman 0x21..0x7e (0x5c yen, 0x7e overline), "
         "katakana\n"
      << "// 0xa1..0xdf; " << written << " glyphs of 8 pixels a row.\n"
      << "constexpr SingleByteGlyph kSingleByteGlyphs[] = {\n"
      << rows.str() << "};\n";
}

void write_double_byte_table(std::ostream& out, const BitmapFont& font,
                             CharsetNames& names) {
  std::ostringstream rows;
  // 0 is no valid ku, as these run from 1 to 94, so the first glyph is sure to get a heading.
  unsigned ku = 0;
  for (const CellGlyph& glyph : font.glyphs) {
    if (!is_jis_x0208_cell(glyph.code)) {
      throw std::runtime_error(
          "the double-byte font has a glyph outside JIS X 0208: " +
          hex(glyph.code, 4));
    }
    // A heading is printed whenever the high byte changes: 0x3021 gives 0x30 - 0x20 = ku 16. This
    // relies on the glyphs being in code order; otherwise a ku would get several headings.
    if ((glyph.code >> 8) - 0x20 != ku) {
      ku = (glyph.code >> 8) - 0x20;
      rows << "    // ku " << ku << "\n";
    }
    const auto shift_jis = names.shift_jis_of_double_byte(glyph.code);
    rows << "    {.jis = " << hex(glyph.code, 4)
         << ", .rows = " << rows_initialiser(glyph, 4) << "},  // "
         << quoted(names.utf8_of_double_byte(glyph.code));
    // A character without a two-byte Shift_JIS code still gets its row; only this part of the
    // comment is left out.
    if (shift_jis) rows << " SJIS " << hex(*shift_jis, 4);
    rows << "\n";
  }
  out << "\n// JIS X 0208 by ku and ten: .jis is (0x20 + ku) << 8 | (0x20 + "
         "ten);\n"
      << "// " << font.glyphs.size() << " glyphs of 16 pixels a row.\n"
      << "constexpr DoubleByteGlyph kDoubleByteGlyphs[] = {\n"
      << rows.str() << "};\n";
}

void generate(const std::string& double_path, const std::string& single_path,
              const std::string& output_path) {
  // The registry and width fix the role of each argument, so giving the two fonts in the wrong
  // order fails in the charset check.
  const BitmapFont double_font = read_bitmap_font(double_path, "JISX0208", 16);
  const BitmapFont single_font = read_bitmap_font(single_path, "JISX0201", 8);
  CharsetNames names;
  std::ostringstream text;
  write_header(text, double_path, double_font, single_path, single_font);
  write_single_byte_table(text, single_font, names);
  write_double_byte_table(text, double_font, names);

  // Written whole only once everything converted, so a failure leaves the old
  // table.
  std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
  out << text.str();
  out.close();
  // One test after close() covers opening, writing and the final flush, as a failure in any of
  // them leaves the stream in a failed state. A full disk may show only at the flush.
  if (!out) throw std::runtime_error(output_path + ": cannot be written");
}

}  // namespace
}  // namespace fontgen

// Exit status 2 means a wrong number of arguments, 1 a failure during generation and 0 a written
// table.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr
        << "usage: cubenets-fontgen DOUBLE_BYTE_FONT SINGLE_BYTE_FONT OUTPUT\n";
    return 2;
  }
  // The font reader, the converters and the table writers all report failure by throwing, so this
  // one handler turns each into a line on stderr.
  try {
    fontgen::generate(argv[1], argv[2], argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "cubenets-fontgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
