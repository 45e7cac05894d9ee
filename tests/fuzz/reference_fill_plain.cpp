// The tests' reference fill, compiled without the fuzzer's coverage and
// sanitizer instrumentation: it is the measure, not what is measured, and
// its comparison callbacks on every pixel would slow the fuzzer tenfold
// and feed it edges that say nothing about the primitives.
#include "tests/fuzz/reference_fill_plain.h"

#include "tests/support/reference_fill.h"

namespace fuzz {

void plain_reference_fill(screen::Page& page, int x, int y, std::uint8_t paint,
                          std::uint8_t border) {
  static testing_support::ReferenceFillScratch scratch;
  testing_support::reference_fill(page, x, y, paint, border, scratch);
}

}  // namespace fuzz
