// Bad input: one clear line on stderr, a non-zero status, and no file left
// behind, nor an old file damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/print/pdf_tools.h"

namespace {

// Each test runs the real cubenets-print as a child process in its own temporary directory, made
// before the test and removed after it, then judges the run by exit status, stderr and the files
// left there. Status 2 stands for a refused command line, 1 for an output that cannot be written
// and 0 for success. Failing runs go through one shared check of the message's form, while the
// tests themselves compare the directory's contents and any older PDF placed there before the run.
class PrintBadInput : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = print_test::make_temp_dir(); }
  void TearDown() override { print_test::remove_tree(dir_); }

  static void expect_one_line(const print_test::Run& run,
                              const std::string& mentions) {
    // This must come first: on empty text find gives npos and size() - 1 wraps round to the same
    // value, so the next check would pass. A failed ASSERT leaves only this helper, not the test
    // that called it.
    ASSERT_FALSE(run.stderr_text.empty());
    // The first newline must also be the last character, which proves both a single line and its
    // ending: "ab\n" has its newline at 2 and a size of 3.
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1)
        << run.stderr_text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(run.stderr_text.rfind("cubenets-print: ", 0), 0u)
        << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(mentions), std::string::npos)
        << run.stderr_text;
    EXPECT_TRUE(run.stdout_text.empty()) << run.stdout_text;
  }

  std::string dir_;
};

TEST_F(PrintBadInput, BadCommandLinesAreRefusedBeforeAnyFileIsMade) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{"--paper", "a3", "out.pdf"}, "unknown paper size \"a3\""},
      {{"--square-mm", "80", "out.pdf"},
       "squares of 80 mm do not fit on A4 paper"},
      {{"--paper", "letter", "--square-mm", "60", "out.pdf"},
       "do not fit on Letter paper"},
      {{"--paper", "b5", "--square-mm", "40", "out.pdf"},
       "do not fit on B5 paper"},
      {{"--square-mm", "forty", "out.pdf"}, "not a number"},
      {{"--square-mm", "20", "out.pdf"}, "use at least 25 mm"},
      {{"--nets", "3,12", "out.pdf"}, "\"12\" is not a net number"},
      {{"--nets", "3,3", "out.pdf"}, "names net 3 twice"},
      {{"--answers-only", "--no-answers", "out.pdf"},
       "cannot be given together"},
      {{"--no-english=no", "out.pdf"}, "takes no value"},
      {{"--landscape", "out.pdf"}, "unknown option \"--landscape\""},
      {{"out.pdf", "more.pdf"}, "more than one output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    const auto run = print_test::run_print(dir_, c.args);
    EXPECT_EQ(run.status, 2);
    expect_one_line(run, c.mentions);
    // All cases share one directory, so a file left by one would fail the later ones too.
    EXPECT_TRUE(print_test::files_in(dir_).empty());
  }
}

// Feeds the limit named in the refusal back to the tool, so the message and the size check cannot
// drift apart.
TEST_F(PrintBadInput, TheLargestSquareNamedAsFittingDoesFit) {
  const auto refused =
      print_test::run_print(dir_, {"--square-mm", "80", "out.pdf"});
  const std::string key = "at most ";
  const std::size_t at = refused.stderr_text.find(key);
  ASSERT_NE(at, std::string::npos) << refused.stderr_text;
  // Takes what stands between the key and the next space: from "at most 52 mm" it would cut "52".
  // The value stays text, so it is passed back exactly as printed.
  const std::string largest = refused.stderr_text.substr(
      at + key.size(),
      refused.stderr_text.find(' ', at + key.size()) - at - key.size());
  const auto run =
      print_test::run_print(dir_, {"--square-mm", largest, "out.pdf"});
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(print_test::files_in(dir_), std::vector<std::string>{"out.pdf"});
}

TEST_F(PrintBadInput, AnUnwritableOutputLeavesNothingBehind) {
  // Made before the loop because every case expects exactly this one entry afterwards, whichever
  // output it names.
  std::filesystem::create_directory(dir_ + "/taken.pdf");
  const struct {
    std::string output;
    std::string mentions;
  } cases[] = {
      {dir_ + "/no/such/dir/out.pdf", "cannot write"},
      {dir_ + "/taken.pdf", "not a regular file"},
      {dir_ + "/", "not a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const auto run = print_test::run_print(dir_, {c.output});
    EXPECT_EQ(run.status, 1);
    expect_one_line(run, c.mentions);
    EXPECT_EQ(print_test::files_in(dir_),
              std::vector<std::string>{"taken.pdf"});
    // Also catches a temporary file dropped inside the directory, which the listing above would
    // not show.
    EXPECT_TRUE(std::filesystem::is_empty(dir_ + "/taken.pdf"));
  }
}

// The file grows past the shell's size limit half-way: the write fails, the
// half-written temporary file is removed and the old PDF stays as it was.
TEST_F(PrintBadInput, AWriteThatFailsHalfWayKeepsTheOldFile) {
  {
    // The inner block closes the stream, so the old text is on disk before the tool starts.
    std::ofstream old(dir_ + "/out.pdf");
    old << "the old worksheets";
  }
  // The limit binds only this shell and what it runs; exec puts the tool in the shell's place, so
  // the status is its own. Passing the limit raises SIGXFSZ, which kills a process by default, so
  // status 1 with a message shows that the tool met it as an ordinary write error.
  const auto run = print_test::run_in(
      dir_, "ulimit -f 16; exec " +
                print_test::shell_quoted(print_test::print_tool()) +
                " out.pdf");
  EXPECT_EQ(run.status, 1);
  expect_one_line(run, "cannot write out.pdf");
  EXPECT_EQ(print_test::files_in(dir_), std::vector<std::string>{"out.pdf"});
  std::ifstream old(dir_ + "/out.pdf");
  std::string text;
  std::getline(old, text);
  EXPECT_EQ(text, "the old worksheets");
}

TEST_F(PrintBadInput, ARefusedRunLeavesAnOldFileAlone) {
  {
    std::ofstream old(dir_ + "/out.pdf");
    old << "the old worksheets";
  }
  const auto run = print_test::run_print(dir_, {"--nets", "0", "out.pdf"});
  EXPECT_EQ(run.status, 2);
  std::ifstream old(dir_ + "/out.pdf");
  std::string text;
  std::getline(old, text);
  EXPECT_EQ(text, "the old worksheets");
}

TEST_F(PrintBadInput, AGoodRunReplacesTheOldFileWithAPdf) {
  {
    std::ofstream old(dir_ + "/out.pdf");
    old << "the old worksheets";
  }
  const auto run = print_test::run_print(dir_, {"out.pdf"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_TRUE(run.stderr_text.empty());
  EXPECT_EQ(print_test::files_in(dir_), std::vector<std::string>{"out.pdf"});
  std::ifstream pdf(dir_ + "/out.pdf", std::ios::binary);
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  struct stat info;
  ASSERT_EQ(stat((dir_ + "/out.pdf").c_str(), &info), 0);
  // With a umask of 022 a new file gets 0666 & ~022 = 0644, which has the group's read bit; a
  // temporary file made as 0600 and merely renamed would lack it.
  EXPECT_NE(info.st_mode & S_IRGRP, 0u)
      << "readable like any new file, not 0600";
}

TEST_F(PrintBadInput, HelpGoesToStdoutAndSucceeds) {
  const auto run = print_test::run_print(dir_, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.stdout_text.find("usage: cubenets-print"), std::string::npos);
  EXPECT_TRUE(print_test::files_in(dir_).empty());
}

}  // namespace
