// Contrast of colours as WCAG 2 measures it, for the sheets' texts.
#pragma once

#include "tests/print/pdf_tools.h"

namespace print_test {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(Rgb c);

// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double contrast(Rgb a, Rgb b);

}  // namespace print_test
