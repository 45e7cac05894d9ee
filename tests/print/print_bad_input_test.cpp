// Bad input: one clear line on stderr, a non-zero status, and no file left
// behind, nor an old file damaged.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/print/pdf_tools.h"
#include "tools/print/japanese_font.h"

namespace {

// Runs cubenets-print as a child process and judges it from outside, by its exit status, its two
// output streams and the files in the output directory. PrintBadInput gives each test a fresh
// directory, and expect_one_line checks the form of an error message. A refused command line is
// expected to end with status 2, a failed write with 1. For the write cut off half-way,
// StaleFontCache provokes extra fontconfig messages and own_lines picks the tool's lines out of
// them. Some good runs are included for contrast.
class PrintBadInput : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = print_test::make_temp_dir(); }
  void TearDown() override { print_test::remove_tree(dir_); }

  static void expect_one_line(const print_test::Run& run,
                              const std::string& mentions) {
    // On empty text the next check would pass by accident: find gives npos, and size() - 1 wraps
    // round to the same value. ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_FALSE(run.stderr_text.empty());
    // The first newline must also be the last character, which means one line, properly ended.
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1)
        << run.stderr_text;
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
  // An unknown value is quoted as the user typed it, while a known paper appears under the tool's
  // own name for it: letter as Letter, b5 as B5.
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
      {{"--lang=fr", "out.pdf"}, "unknown language \"fr\""},
      {{"--lang", "en", "--no-english", "out.pdf"}, "cannot be given together"},
      {{"--landscape", "out.pdf"}, "unknown option \"--landscape\""},
      {{"out.pdf", "more.pdf"}, "more than one output"},
  };
  // The cases share one directory, so a file left by one would fail those after it too; the trace
  // tells which came first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    const auto run = print_test::run_print(dir_, c.args);
    EXPECT_EQ(run.status, 2);
    expect_one_line(run, c.mentions);
    EXPECT_TRUE(print_test::files_in(dir_).empty());
  }
}

// The limit is read from the tool's own refusal, so the test needs no copy of the number and holds
// when the page layout changes.
TEST_F(PrintBadInput, TheLargestSquareNamedAsFittingDoesFit) {
  const auto refused =
      print_test::run_print(dir_, {"--square-mm", "80", "out.pdf"});
  const std::string key = "at most ";
  const std::size_t at = refused.stderr_text.find(key);
  ASSERT_NE(at, std::string::npos) << refused.stderr_text;
  // Takes the text between the key and the next space. In "at most 57 mm" at is 0 and the key is 8
  // long; the space is at 10, so 10 - 0 - 8 = 2 characters, "57".
  const std::string largest = refused.stderr_text.substr(
      at + key.size(),
      refused.stderr_text.find(' ', at + key.size()) - at - key.size());
  // Passed back exactly as printed, so a limit rounded up beyond what fits would fail here.
  const auto run =
      print_test::run_print(dir_, {"--square-mm", largest, "out.pdf"});
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(print_test::files_in(dir_), std::vector<std::string>{"out.pdf"});
}

TEST_F(PrintBadInput, AnUnwritableOutputLeavesNothingBehind) {
  // A directory stands where the second case wants its file. It must still be there, alone and
  // empty, after each case, so a temporary file left in it or beside it shows up.
  std::filesystem::create_directory(dir_ + "/taken.pdf");
  const struct {
    std::string output;
    std::string mentions;
  } cases[] = {
      {dir_ + "/no/such/dir/out.pdf", "cannot write"},
      {dir_ + "/taken.pdf", "Is a directory"},
      {dir_ + "/", "not a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const auto run = print_test::run_print(dir_, {c.output});
    EXPECT_EQ(run.status, 1);
    expect_one_line(run, c.mentions);
    EXPECT_EQ(print_test::files_in(dir_),
              std::vector<std::string>{"taken.pdf"});
    EXPECT_TRUE(std::filesystem::is_empty(dir_ + "/taken.pdf"));
  }
}

// A font folder fontconfig holds no cache for, and a cache folder of its
// own: the tool's font lookup then writes a cache, as on a machine where
// apt set fontconfig up before the fonts, and under a small file size limit
// fontconfig fails that write and says so on stderr beside the tool.
class StaleFontCache {
 public:
  // Asks fontconfig, under this process's own configuration, which file serves the family, then
  // writes a configuration that reaches that file through a link in a new folder. Both
  // substitutions have to come before FcFontMatch. font_ stays empty when nothing is found.
  StaleFontCache() : dir_(print_test::make_temp_dir()) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(
        std::string(print::kJapaneseFamily).c_str()));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcChar8* file = nullptr;
    // The returned string belongs to the pattern, so it is copied into font_ before the pattern is
    // destroyed.
    if (found != nullptr &&
        FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
      font_ = reinterpret_cast<const char*>(file);
    if (found != nullptr) FcPatternDestroy(found);
    FcPatternDestroy(wanted);
    std::filesystem::create_directory(dir_ + "/fonts");
    std::filesystem::create_directory(dir_ + "/cache");
    // Taking an error_code keeps a failed link from throwing, so a font that was not found reaches
    // the test's own check on font().
    std::error_code error;
    std::filesystem::create_symlink(font_, dir_ + "/fonts/font.ttf", error);
    // dir_ is written into the XML unescaped, so the temporary path must hold no & or <. The
    // stream is a temporary, closed at the end of the statement, so the file is complete before a
    // tool reads it.
    std::ofstream(dir_ + "/fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>" << dir_
        << "/cache</cachedir>\n  <dir>" << dir_
        << "/fonts</dir>\n  <include>/etc/fonts/fonts.conf</include>\n"
        << "</fontconfig>\n";
  }
  ~StaleFontCache() { print_test::remove_tree(dir_); }
  // A copy would hold the same dir_, and whichever was destroyed first would remove the directory
  // under the other.
  StaleFontCache(const StaleFontCache&) = delete;
  StaleFontCache& operator=(const StaleFontCache&) = delete;

  const std::string& font() const { return font_; }
  // Meant to stand directly before a command, where the shell sets the variable for that command
  // alone.
  std::string environment() const {
    return "FONTCONFIG_FILE=" + print_test::shell_quoted(dir_ + "/fonts.conf");
  }

 private:
  std::string dir_;
  std::string font_;
};

// The lines the tool wrote itself, among whatever a library it loads
// printed beside them.
std::vector<std::string> own_lines(const std::string& text) {
  std::vector<std::string> own;
  std::istringstream lines(text);
  // getline drops the newline, so expected lines are written without one.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("cubenets-print: ", 0) == 0) own.push_back(line);
  return own;
}

// The file grows past the shell's size limit half-way: the write fails, the
// half-written temporary file is removed and the old PDF stays as it was,
// and the tool says so in one line of its own whatever fontconfig says.
TEST_F(PrintBadInput, AWriteThatFailsHalfWayKeepsTheOldFile) {
  const StaleFontCache stale;
  ASSERT_FALSE(stale.font().empty())
      << "fontconfig found no " << print::kJapaneseFamily;
  // The empty string leaves the installed font setup in force; the second pass puts the variable
  // in front of the same command.
  for (const std::string& environment : {std::string(), stale.environment()}) {
    SCOPED_TRACE(environment.empty() ? "fonts as installed"
                                     : "a stale font cache");
    {
      // Written anew in each pass, and closed by the inner block, so the text is on disk before
      // the tool starts.
      std::ofstream old(dir_ + "/out.pdf");
      old << "the old worksheets";
    }
    // sh takes the word after its script as $0, so the tool's path needs no quoting inside the
    // script. The limit survives exec; POSIX counts it in 512-byte units, so 16 is 8192 bytes.
    // Crossing it raises SIGXFSZ, which kills a process that neither ignores nor handles it, so
    // status 1 with a message shows that the tool saw the write fail.
    const auto run = print_test::run_in(
        dir_, environment + " sh -c 'ulimit -f 16; exec \"$0\" out.pdf' " +
                  print_test::shell_quoted(print_test::print_tool()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(own_lines(run.stderr_text),
              std::vector<std::string>{
                  "cubenets-print: cannot write out.pdf: File too large"})
        << run.stderr_text;
    EXPECT_TRUE(run.stdout_text.empty()) << run.stdout_text;
    const auto lines =
        std::count(run.stderr_text.begin(), run.stderr_text.end(), '\n');
    if (!environment.empty()) {
      EXPECT_GT(lines, 1) << "fontconfig wrote its stale cache without a "
                             "word: this case no longer shows the tool's "
                             "line judged beside a library's";
    }
    EXPECT_EQ(print_test::files_in(dir_), std::vector<std::string>{"out.pdf"});
    std::ifstream old(dir_ + "/out.pdf");
    std::string text;
    std::getline(old, text);
    EXPECT_EQ(text, "the old worksheets");
  }
}

TEST_F(PrintBadInput, ARefusedRunLeavesAnOldFileAlone) {
  {
    // The block closes the stream, which flushes the old text before the tool runs.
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
  // Stops here on failure, since the checks below would then be reading the old text.
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_TRUE(run.stderr_text.empty());
  EXPECT_EQ(print_test::files_in(dir_), std::vector<std::string>{"out.pdf"});
  std::ifstream pdf(dir_ + "/out.pdf", std::ios::binary);
  // A file shorter than five bytes leaves zeros in the buffer and fails the comparison.
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  // mkstemp creates files with mode 0600, and a rename keeps the mode, so a PDF written that way
  // would stay private unless its mode were widened. The group bit also depends on the umask: 022
  // leaves it, 077 clears it and fails this check.
  struct stat info;
  ASSERT_EQ(stat((dir_ + "/out.pdf").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IRGRP, 0u)
      << "readable like any new file, not 0600";
}

TEST_F(PrintBadInput, HelpGoesToStdoutAndSucceeds) {
  // No output name is given, yet the status is 0.
  const auto run = print_test::run_print(dir_, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.stdout_text.find("usage: cubenets-print"), std::string::npos);
  EXPECT_TRUE(print_test::files_in(dir_).empty());
}

}  // namespace
