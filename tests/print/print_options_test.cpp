// The command line: paper, square size, output file, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/print/options.h"

namespace {

print::ParsedOptions parse(std::vector<std::string_view> args) {
  return print::parse_options(args);
}

TEST(PrintOptions, DefaultsAreA4FortyMillimetresAndAFileHere) {
  const auto parsed = parse({});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.paper.name, "a4");
  EXPECT_EQ(parsed.options.square_mm, 40.0);
  EXPECT_EQ(parsed.options.output, "cubenets-worksheets.pdf");
}

TEST(PrintOptions, ReadsPaperSquareSizeAndOutput) {
  for (const auto& args : std::vector<std::vector<std::string_view>>{
           {"--paper", "letter", "--square-mm", "35.5", "out.pdf"},
           {"--paper=Letter", "--square-mm=35.5", "out.pdf"},
           {"out.pdf", "--square-mm", "35.5", "--paper", "LETTER"},
       }) {
    const auto parsed = parse(args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.paper.name, "letter");
    EXPECT_EQ(parsed.options.square_mm, 35.5);
    EXPECT_EQ(parsed.options.output, "out.pdf");
  }
  EXPECT_EQ(parse({"--", "--odd-name.pdf"}).options.output, "--odd-name.pdf");
  EXPECT_TRUE(parse({"--help"}).options.help);
  EXPECT_TRUE(parse({"--version"}).options.version);
  EXPECT_FALSE(parse({}).options.version);
}

TEST(PrintOptions, RefusesWithOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view mentions;
  };
  const Case cases[] = {
      {{"--paper", "b5"}, "unknown paper size \"b5\""},
      {{"--paper"}, "--paper needs a value"},
      {{"--square-mm", "abc"}, "\"abc\" is not a number"},
      {{"--square-mm", "40mm"}, "\"40mm\" is not a number"},
      {{"--square-mm", "nan"}, "not a number"},
      {{"--square-mm", "-40"}, "too small"},
      {{"--square-mm", "9.9"}, "too small"},
      {{"--square-mm"}, "needs a value"},
      {{"--colour"}, "unknown option \"--colour\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"a.pdf", "b.pdf"}, "more than one output"},
      {{"-"}, "not \"-\""},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
        << "error was: " << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
