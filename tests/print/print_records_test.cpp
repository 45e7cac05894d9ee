// The class table and the cards from the children's records: what the
// teacher reads in the PDF (through pdftotext and pdftoppm), the CSV beside
// it, and the refusals of files that are no records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/print/pdf_tools.h"

namespace {

using print_test::Word;

// Runs the print tool as a separate command on copies of three record files and judges it only by
// what comes out: exit status, error text, the files left behind, and the PDF as read back into
// positioned words and pixels. Each test starts in its own temporary directory and works by bare
// file names there, so the messages carry those names and a directory listing shows just what the
// tool left. The table checks first cut a row of words by height and then a column by left edges,
// so they depend on where words stand and not on the order they are read in.
const std::string kRecords = CUBENETS_RECORDS_DIR;

class PrintRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = print_test::make_temp_dir();
    // Checked after the directory is made: a fatal failure here skips the test body, but TearDown
    // still runs and needs a `dir_` to remove.
    ASSERT_EQ(print_test::sheet_readers_missing(), "");
    for (const char* name : {"ken.csv", "hana.csv", "scores.csv"}) {
      std::ifstream in(kRecords + "/" + name, std::ios::binary);
      ASSERT_TRUE(in) << name;
      // The unnamed stream closes at the end of this statement, so the copy is complete on disk
      // before the tool is started.
      std::ofstream(dir_ + "/" + name, std::ios::binary) << in.rdbuf();
    }
  }
  void TearDown() override { print_test::remove_tree(dir_); }

  // Fixes the clock through SOURCE_DATE_EPOCH, which makes dates inside the PDF repeatable;
  // 1700000000 is 2023-11-14 22:13:20 UTC, the time the byte comparison test looks for.
  print_test::Run print(const std::vector<std::string>& args) const {
    return print_test::run_in(dir_,
                              "SOURCE_DATE_EPOCH=1700000000 " + command(args));
  }
  static std::string command(const std::vector<std::string>& args) {
    std::string line = print_test::shell_quoted(print_test::print_tool());
    for (const std::string& a : args) line += " " + print_test::shell_quoted(a);
    return line;
  }
  // Reads in binary so that the byte-order mark, the carriage returns and the PDF's bytes arrive
  // unchanged.
  std::string text_of(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string dir_;
};

// The match is on the whole word and the first one wins. The result points into `words`, so that
// vector must outlive it and stay unchanged; null means no such word.
const Word* find_word(const std::vector<Word>& words, const std::string& text) {
  const auto it = std::find_if(words.begin(), words.end(),
                               [&](const Word& w) { return w.text == text; });
  return it == words.end() ? nullptr : &*it;
}

// The words standing in the row of the child whose name ends in
// `name_word`: half a row (10 mm) above and below the name's middle.
std::vector<Word> row_of(const std::vector<Word>& words,
                         const std::string& name_word) {
  const Word* name = find_word(words, name_word);
  if (name == nullptr) return {};
  const double middle = (name->top + name->bottom) / 2;
  // 10 mm in points is 28.35, so a name whose middle is at 200 takes the words with middles
  // between about 185.8 and 214.2.
  const double row_pt = 10 * 72 / 25.4;
  std::vector<Word> row;
  for (const Word& w : words)
    if (std::abs((w.top + w.bottom) / 2 - middle) < row_pt / 2)
      row.push_back(w);
  return row;
}

// The texts of `row` standing in the column headed by "No.N".
std::vector<std::string> in_column(const std::vector<Word>& words,
                                   const std::vector<Word>& row, int net) {
  // A column runs from its own heading's left edge to the next one's, both moved 1 pt left to
  // allow for small offsets: headings at 100 and 140 take words starting from 99 up to, but not
  // including, 139. The last net has no next heading and ends at "できた", which keeps the totals
  // out. A missing heading gives the same empty result as an empty cell.
  const Word* head = find_word(words, "No." + std::to_string(net));
  const Word* next = find_word(words, "No." + std::to_string(net + 1));
  const Word* solved = find_word(words, "できた");
  std::vector<std::string> texts;
  if (head == nullptr || solved == nullptr) return texts;
  const double right = next != nullptr ? next->left : solved->left;
  for (const Word& w : row)
    if (w.left >= head->left - 1 && w.left < right - 1) texts.push_back(w.text);
  // Sorted because the order in which the PDF's words are read is not part of the check; expected
  // lists go through `sorted` to match.
  std::sort(texts.begin(), texts.end());
  return texts;
}

using Texts = std::vector<std::string>;

// Searching resumes after the inserted text, so a `to` that contains `from` is not replaced again.
// `from` must not be empty, since an empty string is found at every position.
void replace_all(std::string& text, const std::string& from,
                 const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

Texts sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The row's word furthest right: the total.
std::string rightmost(const std::vector<Word>& row) {
  // `row` must not be empty, as the end iterator would be dereferenced; the callers assert that
  // first.
  return std::max_element(
             row.begin(), row.end(),
             [](const Word& a, const Word& b) { return a.left < b.left; })
      ->text;
}

TEST_F(PrintRecords,
       ClassTableNamesTheForeignFileSkipsTheTornLineAndShowsBothChildren) {
  const auto run = print({"--class", "ken.csv", "hana.csv", "scores.csv"});
  // Skipping a line or a whole file is only a warning: the status stays 0 as long as some record
  // could be read.
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(run.stderr_text,
            "cubenets-print: hana.csv:7: the last line has no line end (the "
            "file was cut short); line skipped\n"
            "cubenets-print: scores.csv:1: not a class record (it has no "
            "byte-order mark); file skipped\n");
  const std::string pdf = dir_ + "/cubenets-class.pdf";
  ASSERT_EQ(print_test::page_count(pdf), 1);
  const auto box = print_test::page_box(pdf, 1);
  EXPECT_GT(box.width, box.height);  // landscape
  const std::vector<Word> words = print_test::words_on(pdf, 1);

  // Names are split at spaces when read back, so "1 けん" is found by its last word, and "2 はな, 2組"
  // below by "はな," with its comma.
  const auto ken = row_of(words, "けん");
  ASSERT_FALSE(ken.empty());
  EXPECT_EQ(in_column(words, ken, 1), sorted({"4回", "48秒", "★"}));
  EXPECT_EQ(in_column(words, ken, 3), sorted({"2回", "35秒", "★"}));
  EXPECT_EQ(in_column(words, ken, 5), sorted({"1回"}));  // tried, not solved
  EXPECT_EQ(in_column(words, ken, 7), Texts{});
  EXPECT_EQ(rightmost(ken), "2");  // the total, at the right

  const auto hana = row_of(words, "はな,");
  ASSERT_FALSE(hana.empty());
  EXPECT_EQ(in_column(words, hana, 1), Texts{});
  EXPECT_EQ(in_column(words, hana, 3), sorted({"3回", "90秒", "★"}));
  // The torn line was a second try at No.7: only the first counts.
  EXPECT_EQ(in_column(words, hana, 7), sorted({"1回"}));
  EXPECT_EQ(rightmost(hana), "1");

  // No row for the spreadsheet that is no record.
  EXPECT_EQ(find_word(words, "scores"), nullptr);
  EXPECT_EQ(find_word(words, "score"), nullptr);
}

TEST_F(PrintRecords, EachNetShowsTheClassesMostCommonWrongAnswer) {
  ASSERT_EQ(print({"--class", "ken.csv", "hana.csv"}).status, 0);
  const std::string pdf = dir_ + "/cubenets-class.pdf";
  const std::vector<Word> words = print_test::words_on(pdf, 1);
  // The reasons stand in the heading, between the net numbers and the rows.
  const Word* reasons = find_word(words, "まちがい");
  ASSERT_NE(reasons, nullptr);
  // `row_of` works for the heading too: the label "まちがい" takes the place of a child's name, and
  // the reasons at its height are then split by net.
  const auto heading = row_of(words, "まちがい");
  // No.3: two loops (はな) against none else; No.7: one turned over; No.2:
  // no wrong answer at all.
  const auto no3 = in_column(words, heading, 3);
  // The reason "まだ ひらけません" has a space, so it comes back as two separate words.
  EXPECT_NE(std::find(no3.begin(), no3.end(), "まだ"), no3.end());
  EXPECT_NE(std::find(no3.begin(), no3.end(), "ひらけません"), no3.end());
  EXPECT_EQ(in_column(words, heading, 7), Texts{"うらがえし"});
  EXPECT_EQ(in_column(words, heading, 2), Texts{});
}

TEST_F(PrintRecords, TheCsvBesideThePdfHoldsTheSameTable) {
  ASSERT_EQ(print({"--class", "--output", "class.pdf", "ken.csv", "hana.csv",
                   "scores.csv"})
                .status,
            0);
  const std::string csv = text_of("class.csv");
  // The file opens with the UTF-8 byte-order mark, and after name and total each net has three
  // columns: star, tries, best seconds.
  ASSERT_TRUE(
      csv.starts_with("\xEF\xBB\xBF"
                      "name,solved,No.1 ★,No.1 tries,"
                      "No.1 best seconds,No.2 ★,"));
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    // `getline` takes off only the line feed, so the carriage return left at the end shows that
    // lines end in CR LF.
    ASSERT_TRUE(line.ends_with("\r")) << line;
    lines.push_back(line.substr(0, line.size() - 1));
  }
  ASSERT_EQ(lines.size(), 4u);  // header, two children, the wrong answers
  // After the total 2 come the triples: No.1 is ★,4,48, No.2 is empty, No.3 is ★,2,35, No.4 is
  // empty, and No.5 has one try with neither star nor time.
  EXPECT_TRUE(lines[1].starts_with("1 けん,2,★,4,48,,,,★,2,35,,,,,1,,"))
      << lines[1];
  // The name holds a comma, so it must be quoted or every later column would shift by one. The six
  // empty fields after the total are No.1 and No.2.
  EXPECT_TRUE(lines[2].starts_with("\"2 はな, 2組\",1,,,,,,,★,3,90,"))
      << lines[2];
  // The total is left empty here, and a reason stands in the first of its net's three columns.
  EXPECT_TRUE(lines[3].starts_with(
      "いちばん多いまちがい,,まだ ひらけません,,,,,,まだ ひらけません,"))
      << lines[3];
}

TEST_F(PrintRecords, CardHoldsNameDateSolvedNetsAndTotal) {
  const auto run = print({"--card", "ken.csv"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string pdf = dir_ + "/cubenets-cards.pdf";
  ASSERT_EQ(print_test::page_count(pdf), 1);
  const std::vector<Word> words = print_test::words_on(pdf, 1);
  std::string text;
  // A space after every word lets the searches below span neighbouring words and end on a whole
  // one: "No.1 " cannot match "No.11 ".
  for (const Word& w : words) text += w.text + " ";
  // The date on the card is not the run's clock, which is fixed in November 2023.
  EXPECT_NE(text.find("できたよカード なまえ 1 けん 2026年11月6日 "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("★ No.1 ★ No.3 "), std::string::npos) << text;
  EXPECT_EQ(text.find("No.5"), std::string::npos) << text;  // tried only
  EXPECT_NE(text.find("できた: 2/11"), std::string::npos) << text;

  // Its two thumbnails' painted faces: the hatched orange stands in the
  // card's quarter of the page, and nowhere else.
  std::string error;
  const auto page = print_test::render_page(pdf, 1, 50, error);
  ASSERT_TRUE(page) << error;
  int in_card = 0, elsewhere = 0;
  for (int y = 0; y < page->height; ++y)
    for (int x = 0; x < page->width; ++x) {
      const print_test::Rgb c = page->at(x, y);
      // A range and not one exact colour, since pixels at shape edges are blended: (240, 150, 60)
      // counts, while white fails on green and blue.
      const bool orange = c.r > 200 && c.g > 90 && c.g < 200 && c.b < 120;
      if (!orange) continue;
      (x < page->width / 2 && y < page->height / 2 ? in_card : elsewhere)++;
    }
  EXPECT_GT(in_card, 4);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(PrintRecords, FourCardsToAPageAndOneMore) {
  // The same record under five names makes five cards on two pages.
  const std::string ken = text_of("ken.csv");
  std::vector<std::string> args = {"--card"};
  for (int seat = 1; seat <= 5; ++seat) {
    // Each seat starts from the untouched text, because the replacement removes the name the next
    // seat has to find.
    std::string copy = ken;
    replace_all(copy, "1 けん", "席" + std::to_string(seat));
    const std::string name = "seat" + std::to_string(seat) + ".csv";
    std::ofstream(dir_ + "/" + name, std::ios::binary) << copy;
    args.push_back(name);
  }
  ASSERT_EQ(print(args).status, 0);
  const std::string pdf = dir_ + "/cubenets-cards.pdf";
  ASSERT_EQ(print_test::page_count(pdf), 2);
  std::string first, second;
  for (const Word& w : print_test::words_on(pdf, 1)) first += w.text + " ";
  for (const Word& w : print_test::words_on(pdf, 2)) second += w.text + " ";
  for (int seat = 1; seat <= 4; ++seat)
    EXPECT_NE(first.find("席" + std::to_string(seat)), std::string::npos);
  // The fifth card must be on the second page and the fourth must not be repeated there.
  EXPECT_NE(second.find("席5"), std::string::npos);
  EXPECT_EQ(second.find("席4"), std::string::npos);
}

TEST_F(PrintRecords, ARecordWithoutANameIsNamedByItsFile) {
  std::string ken = text_of("ken.csv");
  replace_all(ken, "1 けん", "");
  std::ofstream(dir_ + "/seat-14.csv", std::ios::binary) << ken;
  ASSERT_EQ(print({"--card", "seat-14.csv"}).status, 0);
  std::string text;
  for (const Word& w : print_test::words_on(dir_ + "/cubenets-cards.pdf", 1))
    text += w.text + " ";
  // The space after "seat-14" matters: it shows that the file's ".csv" ending is dropped from the
  // name.
  EXPECT_NE(text.find("なまえ seat-14 "), std::string::npos) << text;
}

TEST_F(PrintRecords, NothingReadableIsRefusedAndNothingWritten) {
  const auto run = print({"--class", "scores.csv"});
  // Status 1 means the command was understood but could not be carried out; a wrong command line
  // gives 2, as the refusals below check.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderr_text,
            "cubenets-print: scores.csv:1: not a class record (it has no "
            "byte-order mark); file skipped\n"
            "cubenets-print: none of the files is a class record; nothing "
            "written\n");
  EXPECT_EQ(print_test::files_in(dir_),
            (std::vector<std::string>{"hana.csv", "ken.csv", "scores.csv"}));
}

TEST_F(PrintRecords, CommandLineRefusals) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--class"}, "--class needs at least one record file (RECORD.csv)"},
      {{"--card"}, "--card needs at least one record file (RECORD.csv)"},
      {{"--class", "--card", "ken.csv"},
       "--class and --card cannot be given together"},
      {{"--class", "--nets", "2", "ken.csv"},
       "--nets is for the worksheets, not --class"},
      {{"--card", "--no-answers", "ken.csv"},
       "--no-answers is for the worksheets, not --card"},
      {{"--output", "x.pdf"},
       "--output is for --class and --card; give the worksheets' PDF as "
       "OUTPUT.pdf"},
      {{"--class=yes", "ken.csv"}, "option --class takes no value"},
  };
  for (const Case& c : cases) {
    const auto run = print(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.stderr_text, "cubenets-print: " + c.message + "\n");
  }
  // Counted once after all the cases: only the three copied records remain, so no refused command
  // wrote anything.
  EXPECT_EQ(print_test::files_in(dir_).size(), 3u);
}

TEST_F(PrintRecords, TheSameRecordsAndEpochGiveTheSameBytes) {
  ASSERT_EQ(
      print({"--class", "--output", "a.pdf", "ken.csv", "hana.csv"}).status, 0);
  ASSERT_EQ(
      print({"--class", "--output", "b.pdf", "ken.csv", "hana.csv"}).status, 0);
  // Compared inside EXPECT_TRUE so that a difference does not print two whole PDFs into the test
  // log.
  EXPECT_TRUE(text_of("a.pdf") == text_of("b.pdf"));
  EXPECT_TRUE(text_of("a.csv") == text_of("b.csv"));
  const auto info = print_test::run_in(
      dir_, print_test::shell_quoted(print_test::pdfinfo_tool()) +
                " -isodates a.pdf");
  EXPECT_NE(info.stdout_text.find("2023-11-14T22:13:20Z"), std::string::npos)
      << info.stdout_text;
}

// The PDF and its CSV are one table: when either cannot be written, neither
// is left.
TEST_F(PrintRecords, AnUnwritableOutputLeavesNeitherFile) {
  // A directory with the output's name blocks the PDF while its CSV could still be written, which
  // is the case where a lone table.csv might stay behind.
  ASSERT_EQ(::mkdir((dir_ + "/table.pdf").c_str(), 0755), 0);
  const auto in_place = print({"--class", "--output", "table.pdf", "ken.csv"});
  EXPECT_EQ(in_place.status, 1);
  EXPECT_TRUE(in_place.stderr_text.starts_with("cubenets-print: cannot write "))
      << in_place.stderr_text;
  EXPECT_EQ(print_test::files_in(dir_),
            (std::vector<std::string>{"hana.csv", "ken.csv", "scores.csv",
                                      "table.pdf"}));
  const auto nowhere =
      print({"--class", "--output", "no/such/table.pdf", "ken.csv"});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.stderr_text,
            "cubenets-print: cannot write no/such/table.csv: No such file or "
            "directory\n");
  // Four entries: the three records and the table.pdf directory made above.
  EXPECT_EQ(print_test::files_in(dir_).size(), 4u);
}

}  // namespace
