// The command line: paper, square size, nets, pages, languages, output file,
// and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/print/cutout_layout.h"
#include "tools/print/options.h"

namespace {

// Tests write their command lines as braced lists of literals and get back both the options and
// the error text. The vector dies when this returns, so a result may refer to the characters,
// which are literals, but not to the vector.
print::ParsedOptions parse(std::vector<std::string_view> args) {
  return print::parse_options(args);
}

TEST(PrintOptions, DefaultsAreEverythingOnA4InAFileHere) {
  const auto parsed = parse({});
  // Stops the test here on a refused command line, so the options below are read only after a
  // successful parse.
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.paper.name, "a4");
  // An unset value keeps "no size given" apart from any size the user could type.
  EXPECT_FALSE(parsed.options.square_mm.has_value());
  // The extra parentheses around the vector keep the preprocessor from splitting the macro's
  // arguments at the commas in the braces.
  EXPECT_EQ(parsed.options.nets,
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(parsed.options.contents, print::Contents::SheetsAndAnswers);
  EXPECT_EQ(parsed.options.languages, print::Languages::Both);
  EXPECT_EQ(parsed.options.output, "cubenets-worksheets.pdf");
}

TEST(PrintOptions, ReadsPaperSquareSizeAndOutput) {
  // The same request in three spellings: value as the next argument, value after "=", and the
  // output file ahead of the options. The paper's name also changes case, and must come back in
  // lower case.
  for (const auto& args : std::vector<std::vector<std::string_view>>{
           {"--paper", "letter", "--square-mm", "35.5", "out.pdf"},
           {"--paper=Letter", "--square-mm=35.5", "out.pdf"},
           {"out.pdf", "--square-mm", "35.5", "--paper", "LETTER"},
       }) {
    const auto parsed = parse(args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.paper.name, "letter");
    // Exact comparison is sound because 35.5 has an exact binary form.
    EXPECT_EQ(parsed.options.square_mm, 35.5);
    EXPECT_EQ(parsed.options.output, "out.pdf");
  }
  // After a bare "--" an argument is the output file even if it starts with dashes; without it, an
  // unknown one such as "--colour" is refused.
  EXPECT_EQ(parse({"--", "--odd-name.pdf"}).options.output, "--odd-name.pdf");
  EXPECT_TRUE(parse({"--help"}).options.help);
  EXPECT_TRUE(parse({"--version"}).options.version);
  EXPECT_FALSE(parse({}).options.version);
}

TEST(PrintOptions, KnowsTheJapaneseSchoolPapers) {
  struct Case {
    std::string_view name;
    double width_mm, height_mm;
  };
  // The sizes are upright, width before height, and compared exactly: a width worked out from
  // inches could miss 215.9 in its last bit.
  for (const Case& c : {Case{"b4", 257, 364}, Case{"B5", 182, 257},
                        Case{"a4", 210, 297}, Case{"letter", 215.9, 279.4}}) {
    const auto parsed = parse({"--paper", c.name});
    ASSERT_EQ(parsed.error, "") << c.name;
    EXPECT_EQ(parsed.options.paper.width_mm, c.width_mm) << c.name;
    EXPECT_EQ(parsed.options.paper.height_mm, c.height_mm) << c.name;
  }
}

TEST(PrintOptions, ReadsTheNetsThePagesAndTheLanguage) {
  EXPECT_EQ(parse({"--nets", "2,5,7"}).options.nets,
            (std::vector<int>{2, 5, 7}));
  // The list keeps the order typed: 11 stays ahead of 1.
  EXPECT_EQ(parse({"--nets=11,1"}).options.nets, (std::vector<int>{11, 1}));
  EXPECT_EQ(parse({"--nets", "4"}).options.nets, (std::vector<int>{4}));
  EXPECT_EQ(parse({"--answers-only"}).options.contents,
            print::Contents::AnswersOnly);
  EXPECT_EQ(parse({"--no-answers"}).options.contents,
            print::Contents::SheetsOnly);
  // Repeating a flag is accepted; only the opposite flag conflicts with it.
  EXPECT_EQ(parse({"--no-answers", "--no-answers"}).options.contents,
            print::Contents::SheetsOnly);
  struct Languages {
    std::vector<std::string_view> args;
    print::Languages languages;
  };
  // Different spellings of one choice may be combined, as "--no-english" with "--lang=ja"; only
  // choices that disagree are refused.
  for (const Languages& c : {
           Languages{{"--lang", "ja"}, print::Languages::JapaneseOnly},
           Languages{{"--lang=ja"}, print::Languages::JapaneseOnly},
           Languages{{"--no-english"}, print::Languages::JapaneseOnly},
           Languages{{"--no-english", "--lang=ja"},
                     print::Languages::JapaneseOnly},
           Languages{{"--lang", "ja", "--no-english"},
                     print::Languages::JapaneseOnly},
           Languages{{"--lang", "en"}, print::Languages::EnglishOnly},
           Languages{{"--lang=en", "--lang", "en"},
                     print::Languages::EnglishOnly},
           Languages{{"out.pdf", "--lang=en"}, print::Languages::EnglishOnly},
       }) {
    const auto parsed = parse(c.args);
    // front() needs at least one argument, so no row here may have an empty list.
    EXPECT_EQ(parsed.error, "") << c.args.front();
    EXPECT_EQ(parsed.options.languages, c.languages) << c.args.front();
  }
}

TEST(PrintOptions, RefusesWithOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string_view> args;
    // Searched for as a part of the error, so it must not be empty: an empty text is found in
    // every string.
    std::string_view mentions;
  };
  // The rows mark the limits: 24.9 falls just under 25, and 0 and 12 lie either side of 1 to 11.
  // "2,,5" and "2,5," each yield an empty item. "nan" needs its own refusal, since nan < 25 is
  // false and a size check alone would let it through. Language names, unlike paper names, must
  // match in case. Conflict messages name the options in the order given.
  const Case cases[] = {
      {{"--paper", "a3"}, "unknown paper size \"a3\" (use a4|letter|b4|b5)"},
      {{"--paper"}, "--paper needs a value"},
      {{"--square-mm", "abc"}, "\"abc\" is not a number"},
      {{"--square-mm", "40mm"}, "\"40mm\" is not a number"},
      {{"--square-mm", "nan"}, "not a number"},
      {{"--square-mm", "-40"}, "too small"},
      {{"--square-mm", "24.9"}, "use at least 25 mm"},
      {{"--square-mm"}, "needs a value"},
      {{"--nets"}, "--nets needs a value"},
      {{"--nets", ""}, "\"\" is not a net number from 1 to 11"},
      {{"--nets", "0"}, "\"0\" is not a net number"},
      {{"--nets", "12"}, "\"12\" is not a net number"},
      {{"--nets", "2,,5"}, "\"\" is not a net number"},
      {{"--nets", "2,5,"}, "\"\" is not a net number"},
      {{"--nets", "2-5"}, "\"2-5\" is not a net number"},
      {{"--nets", "two"}, "\"two\" is not a net number"},
      {{"--nets", " 2"}, "\" 2\" is not a net number"},
      {{"--nets", "2,5,2"}, "names net 2 twice"},
      {{"--answers-only", "--no-answers"},
       "--answers-only and --no-answers cannot be given together"},
      {{"--no-answers", "--answers-only"}, "cannot be given together"},
      {{"--no-english=yes"}, "--no-english takes no value"},
      {{"--lang"}, "--lang needs a value"},
      {{"--lang", "fr"},
       "unknown language \"fr\" for the worksheets (they have ja, en)"},
      {{"--lang="}, "unknown language \"\""},
      {{"--lang", "JA"}, "unknown language \"JA\""},
      {{"--lang", "ja,en"}, "unknown language \"ja,en\""},
      {{"--lang", "pseudo"}, "unknown language \"pseudo\""},
      {{"--lang=en", "--no-english"},
       "--lang en and --no-english cannot be given together"},
      {{"--no-english", "--lang", "en"},
       "--no-english and --lang en cannot be given together"},
      {{"--lang=ja", "--lang=en"},
       "--lang ja and --lang en cannot be given together"},
      {{"--answers-only=1"}, "takes no value"},
      {{"--colour"}, "unknown option \"--colour\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"a.pdf", "b.pdf"}, "more than one output"},
      {{"-"}, "not \"-\""},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    // An accepted command line fails here too, as its empty error holds none of the texts.
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
        << "error was: " << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

// The usage says the smallest and the usual square the program keeps (and
// the manual page says what the usage says: tests/docs).
TEST(PrintOptions, TheUsageSaysTheSquareSizes) {
  std::string usage;
  // Folds each run of spaces and line breaks into one space and drops leading ones, so "at least",
  // a line break and "25" still read "at least 25". Rewrapping the usage then cannot break the
  // searches below.
  for (const char c : print::kUsage) {
    if (c != ' ' && c != '\n') {
      usage += c;
    } else if (!usage.empty() && usage.back() != ' ') {
      usage += ' ';
    }
  }
  // The cast is needed because to_string on a double 25 gives "25.000000". It cuts off any
  // fraction, so this suits sizes in whole millimetres.
  const auto whole = [](double mm) {
    return std::to_string(static_cast<int>(mm));
  };
  EXPECT_NE(usage.find("at least " + whole(print::kSmallestSquareMm)),
            std::string::npos)
      << usage;
  // The bracket is left open in the search so that a unit or more words may follow the number.
  EXPECT_NE(usage.find("(default " + whole(print::kDefaultSquareMm)),
            std::string::npos)
      << usage;
}

}  // namespace
