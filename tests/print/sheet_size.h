// The worksheets printed at one paper and square size: the parameter of the
// tests that read a whole set of sheets back.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace print_test {

struct SheetSize {
  std::string paper;
  double square_mm;
};

void PrintTo(const SheetSize& size, std::ostream* out);

// The test name's part for the size: "a4_40mm".
std::string sheet_size_name(const ::testing::TestParamInfo<SheetSize>& info);

// The sheets' PDF, printed once for all the tests that read it; empty, with
// `error` set, when printing failed.
std::string sheets_pdf(const SheetSize& size, std::string& error);

}  // namespace print_test
