// The worksheets at one paper and square size, printed once.
#include "tests/print/sheet_size.h"

#include "tests/print/pdf_tools.h"

namespace print_test {

// GoogleTest finds this by argument-dependent lookup, so it must stay in SheetSize's namespace.
void PrintTo(const SheetSize& size, std::ostream* out) {
  *out << size.paper << ", squares of " << size.square_mm << " mm";
}

// The cast drops fractions, since a test name may not contain a dot; 40 and 40.5 would give the
// same name.
std::string sheet_size_name(const ::testing::TestParamInfo<SheetSize>& info) {
  return info.param.paper + "_" +
         std::to_string(static_cast<int>(info.param.square_mm)) + "mm";
}

std::string sheets_pdf(const SheetSize& size, std::string& error) {
  return worksheets_pdf(
      {"--paper", size.paper, "--square-mm", std::to_string(size.square_mm)},
      error);
}

}  // namespace print_test
