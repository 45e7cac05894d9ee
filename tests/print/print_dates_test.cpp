// The PDF's dates: from SOURCE_DATE_EPOCH when it is set, so that the same
// sources and the same date give the same bytes; refused when it is no date.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "tests/print/pdf_tools.h"
#include "tools/print/pdf_date.h"

namespace {

// Each row is checked against the whole result, so a refused string has to come back as nullopt
// and not as some default date.
TEST(PrintDates, SecondsSince1970BecomeAnIsoDateInUtc) {
  struct Case {
    std::string_view seconds;
    std::optional<std::string> date;
  };
  // The last second of year 9999, 253402300799, is the upper limit: one more needs a five-digit
  // year and is refused. The rows below it hold the parser to plain digits, with no sign, blank,
  // fraction, exponent or hex prefix, and the 23-digit one is beyond what 64 bits can hold.
  const Case cases[] = {
      {"0", "1970-01-01T00:00:00Z"},
      {"1700000000", "2023-11-14T22:13:20Z"},
      {"951825599", "2000-02-29T11:59:59Z"},  // a leap day
      {"253402300799", "9999-12-31T23:59:59Z"},
      {"253402300800", std::nullopt},  // year 10000
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.5", std::nullopt},
      {"1e9", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(print::iso_date_of_epoch(c.seconds), c.date) << c.seconds;
}

// Each test gets its own folder, so the fixed file names used below cannot clash between tests,
// and a leftover from one cannot satisfy another.
class PrintDatesInThePdf : public ::testing::Test {
 protected:
  // The folder is made before the check for pdfinfo; gtest runs TearDown even after a fatal
  // failure here, so it is still removed.
  void SetUp() override {
    dir_ = print_test::make_temp_dir();
    ASSERT_FALSE(print_test::pdfinfo_tool().empty())
        << "pdfinfo (poppler-utils) is needed";
  }
  void TearDown() override { print_test::remove_tree(dir_); }

  // cubenets-print with SOURCE_DATE_EPOCH set to `epoch` (unset when
  // empty), writing `name` in the test's folder.
  print_test::Run print_at(const std::string& epoch, const std::string& name,
                           const std::string& options = "") const {
    // The variable is taken out with env -u because the shell running the tests may itself have it
    // set, and the tool would inherit it.
    const std::string env =
        epoch.empty()
            ? "env -u SOURCE_DATE_EPOCH "
            : "SOURCE_DATE_EPOCH=" + print_test::shell_quoted(epoch) + " ";
    // The options go in unquoted, so that "--lang ja" reaches the tool as two arguments.
    return print_test::run_in(
        dir_, env + print_test::shell_quoted(print_test::print_tool()) + " " +
                  options + " " + name);
  }

  // A file that cannot be opened reads as an empty string, so two missing files would compare
  // equal; callers check the exit status first.
  std::string bytes_of(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // pdfinfo's "CreationDate" and "ModDate" lines, in ISO 8601.
  std::string dates_of(const std::string& name) const {
    const auto run = print_test::run_in(
        dir_, print_test::shell_quoted(print_test::pdfinfo_tool()) +
                  " -isodates " + name);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    std::string dates;
    std::istringstream lines(run.stdout_text);
    // The label ends at the first colon, since the time has colons too, and the date is what
    // follows the last space: "CreationDate:   2023-11-14T22:13:20Z" becomes "CreationDate
    // 2023-11-14T22:13:20Z".
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("CreationDate:") || line.starts_with("ModDate:"))
        dates += line.substr(0, line.find(':')) + " " +
                 line.substr(line.find_last_of(' ') + 1) + "\n";
    return dates;
  }

  std::string dir_;
};

TEST_F(PrintDatesInThePdf, TheSameEpochGivesTheSameBytes) {
  for (const std::string options : {"", "--lang=en", "--answers-only"}) {
    SCOPED_TRACE(options);
    ASSERT_EQ(print_at("1700000000", "one.pdf", options).status, 0);
    ASSERT_EQ(print_at("1700000000", "two.pdf", options).status, 0);
    const std::string one = bytes_of("one.pdf");
    ASSERT_GT(one.size(), 1000u);
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole PDFs.
    EXPECT_TRUE(one == bytes_of("two.pdf"));
    EXPECT_EQ(dates_of("one.pdf"),
              "CreationDate 2023-11-14T22:13:20Z\n"
              "ModDate 2023-11-14T22:13:20Z\n");
    // Another date is another file: the date is the epoch's, not a constant.
    ASSERT_EQ(print_at("0", "three.pdf", options).status, 0);
    EXPECT_FALSE(one == bytes_of("three.pdf"));
    EXPECT_EQ(dates_of("three.pdf"),
              "CreationDate 1970-01-01T00:00:00Z\n"
              "ModDate 1970-01-01T00:00:00Z\n");
  }
}

// --no-english is --lang ja: the same file, byte for byte.
TEST_F(PrintDatesInThePdf, NoEnglishIsJapaneseOnly) {
  ASSERT_EQ(print_at("1700000000", "alias.pdf", "--no-english").status, 0);
  ASSERT_EQ(print_at("1700000000", "ja.pdf", "--lang ja").status, 0);
  ASSERT_EQ(print_at("1700000000", "both.pdf").status, 0);
  EXPECT_TRUE(bytes_of("alias.pdf") == bytes_of("ja.pdf"));
  // The default sheets must differ, or the equality above would also hold if both options were
  // ignored.
  EXPECT_FALSE(bytes_of("alias.pdf") == bytes_of("both.pdf"));
}

// Without it, cairo's clock as before: a creation date and no other.
TEST_F(PrintDatesInThePdf, WithoutTheEpochTheClocksDate) {
  // An empty epoch makes print_at remove the variable.
  ASSERT_EQ(print_at("", "now.pdf").status, 0);
  const std::string dates = dates_of("now.pdf");
  EXPECT_TRUE(dates.starts_with("CreationDate 20")) << dates;
  EXPECT_EQ(dates.find("ModDate"), std::string::npos) << dates;
  EXPECT_EQ(dates.find("1970"), std::string::npos) << dates;
}

TEST_F(PrintDatesInThePdf, AnEpochThatIsNoDateIsRefusedWithNoFile) {
  for (const std::string epoch : {"yesterday", "-1", "1.5", "1e20"}) {
    SCOPED_TRACE(epoch);
    const auto run = print_at(epoch, "out.pdf");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stderr_text, "cubenets-print: SOURCE_DATE_EPOCH \"" + epoch +
                                   "\" is not a whole number of seconds since "
                                   "1970\n");
    // Checked on every pass, so a file left by an earlier refused value shows up too.
    EXPECT_TRUE(print_test::files_in(dir_).empty());
  }
}

}  // namespace
