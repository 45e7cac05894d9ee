// What the PDF says in words: the answers, the labels, the instructions, the
// embedded font; and which pages the choices on the command line give.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "figures/answer_data.h"
#include "tests/print/pdf_tools.h"
#include "tools/print/sheet_texts.h"

namespace {

constexpr int kNets = 11;
constexpr int kAnswerPage = 18;

class PrintDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = print_test::make_temp_dir();
    run_ = print_test::run_print(dir_, {"worksheets.pdf"});
  }
  static void TearDownTestSuite() { print_test::remove_tree(dir_); }

  void SetUp() override {
    if (print_test::pdftotext_tool().empty())
      FAIL() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(run_.status, 0) << run_.stderr_text;
  }

  static std::string text_of(int page) {
    const std::string p = std::to_string(page);
    const auto run = print_test::run_in(
        dir_, print_test::shell_quoted(print_test::pdftotext_tool()) +
                  " -layout -f " + p + " -l " + p + " worksheets.pdf -");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    return run.stdout_text;
  }

  static inline std::string dir_;
  static inline print_test::Run run_;
};

// The answer data's row for one net, as the edge numbers each pattern cuts.
std::vector<std::vector<int>> accepted(int net) {
  std::vector<std::vector<int>> patterns;
  std::stringstream row{std::string(figures::kAnswerData[net - 1])};
  for (std::string item; std::getline(row, item, ',');) {
    std::vector<int> cut;
    for (std::size_t k = 0; k < item.size(); ++k)
      if (item[k] == '1') cut.push_back(static_cast<int>(k) + 1);
    patterns.push_back(cut);
  }
  return patterns;
}

TEST_F(PrintDocument, TheAnswerPageListsExactlyTheAcceptedCuts) {
  const std::string text = text_of(kAnswerPage);
  ASSERT_NE(text.find("こたえ"), std::string::npos);
  std::map<int, std::vector<std::vector<int>>> printed;
  int net = 0;
  const std::regex label(R"(No\.(\d+))");
  const std::regex cuts(R"(\d+(, \d+)+)");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, label)) {
      net = std::stoi(m[1]);
      line = m.suffix();
    }
    for (auto it = std::sregex_iterator(line.begin(), line.end(), cuts);
         it != std::sregex_iterator(); ++it) {
      ASSERT_GT(net, 0) << "edge numbers before the first net: " << line;
      std::vector<int> edges;
      std::stringstream list(it->str());
      for (std::string number; std::getline(list, number, ',');)
        edges.push_back(std::stoi(number));
      printed[net].push_back(edges);
    }
  }
  ASSERT_EQ(printed.size(), static_cast<std::size_t>(kNets));
  for (int n = 1; n <= kNets; ++n)
    EXPECT_EQ(printed[n], accepted(n)) << "net " << n;
}

TEST_F(PrintDocument, EachCutOutSheetCarriesItsNetsLabelAndJapaneseSteps) {
  for (int n = 1; n <= kNets; ++n) {
    const std::string text = text_of(n);
    const std::regex own("No\\." + std::to_string(n) + "(?![0-9])");
    EXPECT_TRUE(std::regex_search(text, own)) << "page " << n;
    EXPECT_NE(text.find("切り取って"), std::string::npos) << "page " << n;
    EXPECT_NE(text.find("Cut out"), std::string::npos) << "page " << n;
  }
  EXPECT_NE(text_of(kNets + 1).find("どの辺を切ると"), std::string::npos);
}

// Children write their name, class and date on every sheet they get; the
// teacher's answer page has no such line.
TEST_F(PrintDocument, EveryChildsSheetHasALineForNameClassAndDate) {
  for (int page = 1; page < kAnswerPage; ++page) {
    const std::string text = text_of(page);
    for (const char* word : {"年", "組", "名前", "月", "日"})
      EXPECT_NE(text.find(word), std::string::npos)
          << "page " << page << " lacks " << word;
  }
  EXPECT_EQ(text_of(kAnswerPage).find("名前"), std::string::npos);
}

// The cut-out says why it is the screen's net the other way round; the
// puzzle says how its net is seen, and asks the child to colour in the
// circles the numbers already stand in.
TEST_F(PrintDocument, TheInstructionsSayHowTheNetIsSeenAndWhatToDo) {
  const std::string cutout = text_of(1);
  EXPECT_NE(cutout.find("画面とは左右が反対です"), std::string::npos);
  EXPECT_NE(cutout.find("山折り"), std::string::npos);
  const std::string puzzle = text_of(kNets + 1);
  EXPECT_NE(puzzle.find("色の面を下に置き、上から見た形"), std::string::npos);
  EXPECT_NE(puzzle.find("○をぬりつぶし"), std::string::npos);
  EXPECT_EQ(puzzle.find("○をつけ"), std::string::npos);
}

TEST_F(PrintDocument, TheJapaneseFontIsEmbedded) {
  if (print_test::pdffonts_tool().empty())
    FAIL() << "pdffonts (poppler-utils) is not installed";
  const auto run = print_test::run_in(
      dir_, print_test::shell_quoted(print_test::pdffonts_tool()) +
                " worksheets.pdf");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  int fonts = 0;
  std::istringstream lines(run.stdout_text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find('+') == std::string::npos) continue;  // header lines
    ++fonts;
    EXPECT_NE(line.find("+IPAGothic"), std::string::npos) << line;
    // columns: name type [type] encoding emb sub uni id
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    ASSERT_GE(w.size(), 6u);
    EXPECT_EQ(w[w.size() - 5], "yes") << "embedded: " << line;
  }
  EXPECT_GE(fonts, 1);
}

}  // namespace

namespace {

// The PDF a command line gives, with its pages' text.
class PrintChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [tool, name] :
         {std::pair{print_test::pdftotext_tool(), "pdftotext"},
          {print_test::pdfinfo_tool(), "pdfinfo"}})
      ASSERT_FALSE(tool.empty()) << name << " (poppler-utils) is needed";
  }

  // Each page's text; empty when the tool failed.
  static std::vector<std::string> pages_of(
      const std::vector<std::string>& args) {
    std::string error;
    const std::string pdf = print_test::worksheets_pdf(args, error);
    EXPECT_FALSE(pdf.empty()) << error;
    if (pdf.empty()) return {};
    std::vector<std::string> pages;
    for (int p = 1; p <= print_test::page_count(pdf); ++p) {
      const auto run = print_test::run_in(
          "/", print_test::shell_quoted(print_test::pdftotext_tool()) + " -f " +
                   std::to_string(p) + " -l " + std::to_string(p) + " " +
                   print_test::shell_quoted(pdf) + " -");
      EXPECT_EQ(run.status, 0) << run.stderr_text;
      pages.push_back(run.stdout_text);
    }
    return pages;
  }

  // The net numbers "No.k" on a page, in order of appearance.
  static std::vector<int> labels_on(const std::string& text) {
    std::vector<int> labels;
    const std::regex label(R"(No\.(\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), label);
         it != std::sregex_iterator(); ++it)
      labels.push_back(std::stoi((*it)[1]));
    return labels;
  }

  static bool is_answer_page(const std::string& text) {
    return text.find("こたえ") != std::string::npos;
  }
};

TEST_F(PrintChoices, TheNetsAskedForComeInTheirOrderWithTheirAnswers) {
  const auto pages = pages_of({"--nets", "7,2,5"});
  ASSERT_EQ(pages.size(), 3u + 2u + 1u);
  const int cutouts[] = {7, 2, 5};
  for (int i = 0; i < 3; ++i) {
    const auto labels = labels_on(pages[i]);
    EXPECT_FALSE(labels.empty());
    for (int label : labels) EXPECT_EQ(label, cutouts[i]) << "page " << i + 1;
  }
  EXPECT_EQ(labels_on(pages[3]), (std::vector<int>{7, 2}));
  EXPECT_EQ(labels_on(pages[4]), (std::vector<int>{5}));
  EXPECT_TRUE(is_answer_page(pages[5]));
  EXPECT_EQ(labels_on(pages[5]), (std::vector<int>{7, 2, 5}));
}

TEST_F(PrintChoices, TheAnswersAloneOrLeftOut) {
  const auto answers = pages_of({"--answers-only"});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(is_answer_page(answers[0]));
  EXPECT_EQ(labels_on(answers[0]).size(), 11u);

  const auto few = pages_of({"--answers-only", "--nets", "3,9"});
  ASSERT_EQ(few.size(), 1u);
  EXPECT_EQ(labels_on(few[0]), (std::vector<int>{3, 9}));

  const auto children = pages_of({"--no-answers"});
  ASSERT_EQ(children.size(), 11u + 6u);
  for (const std::string& page : children) {
    EXPECT_FALSE(is_answer_page(page));
    // No page gives away a cut: no list of edge numbers.
    EXPECT_FALSE(std::regex_search(page, std::regex(R"(\d+, \d+, \d+)")));
  }
}

// The code points of UTF-8 text (poppler writes valid UTF-8).
std::u32string code_points(const std::string& utf8) {
  std::u32string points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

// Japanese: CJK punctuation, kana and kanji (U+2E80 to U+9FFF), the
// compatibility kanji (U+F900 to U+FAFF), the full- and half-width forms
// (U+FF00 to U+FFEF), and the marks of the Japanese steps (※ ○ □).
bool is_japanese(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || c == U'※' || c == U'○' || c == U'□';
}

// The text with every run of white space made one space.
std::string one_line(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// English: a run of two or more ASCII letters, once the net labels "No.k"
// are taken out; single letters are the glue tabs' letters, which belong to
// the net, not to a language.
std::string first_english_word(const std::string& page) {
  const std::string without_labels =
      std::regex_replace(page, std::regex(R"(No\.\d+)"), "");
  std::smatch m;
  if (std::regex_search(without_labels, m, std::regex("[A-Za-z]{2,}")))
    return m.str();
  return {};
}

// Japanese only, as --no-english always gave and --lang ja gives.
TEST_F(PrintChoices, JapaneseOnlyLeavesNoEnglishWord) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--no-english"},
           {"--lang=ja"},
           {"--lang", "ja", "--paper", "b5"}}) {
    SCOPED_TRACE(args.front());
    const auto pages = pages_of(args);
    ASSERT_EQ(pages.size(), 18u);
    for (std::size_t p = 0; p < pages.size(); ++p)
      EXPECT_EQ(first_english_word(pages[p]), "") << "page " << p + 1;
    EXPECT_NE(pages[0].find(print::kCutoutTitle.japanese), std::string::npos);
    EXPECT_NE(pages[17].find(print::kAnswerTitle.japanese), std::string::npos);
  }
}

// English only: not one Japanese character, nothing outside ASCII at all,
// and every English text whole with its step's mark.
TEST_F(PrintChoices, EnglishOnlyLeavesNoJapaneseCharacter) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--lang=en"}, {"--lang", "en", "--paper", "b5"}}) {
    SCOPED_TRACE(args.back());
    const auto pages = pages_of(args);
    ASSERT_EQ(pages.size(), 18u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      for (const char32_t c : code_points(pages[p])) {
        EXPECT_FALSE(is_japanese(c)) << "U+" << std::hex << +c;
        EXPECT_LT(c, 0x80u) << "U+" << std::hex << +c;
      }
    }
    auto expect_on = [&](std::size_t page, const print::Bilingual& text) {
      const std::string mark =
          text.english_mark.empty() ? "" : std::string(text.english_mark) + " ";
      EXPECT_NE(one_line(pages[page]).find(mark + std::string(text.english)),
                std::string::npos)
          << "page " << page + 1 << ": " << text.english;
    };
    expect_on(0, print::kCutoutTitle);
    for (const auto& step : print::kCutoutSteps) expect_on(0, step);
    expect_on(11, print::kPuzzleTitle);
    for (const auto& step : print::kPuzzleSteps) expect_on(11, step);
    expect_on(11, print::kPuzzleAnswerRow);
    expect_on(17, print::kAnswerTitle);
    for (const auto& note : print::kAnswerNotes) expect_on(17, note);
    expect_on(17, print::kAnswerNetColumn);
    expect_on(17, print::kAnswerCutsColumn);
    for (const char* word : {"Class", "Name", "Date"})
      EXPECT_NE(pages[0].find(word), std::string::npos) << word;
  }
}

// The PDF's title, which viewers show, in the sheets' language.
TEST_F(PrintChoices, TheDocumentsTitleIsInTheSheetsLanguage) {
  for (const auto& [args, title] :
       {std::pair{std::vector<std::string>{}, print::kDocumentTitle.japanese},
        {{"--lang=ja"}, print::kDocumentTitle.japanese},
        {{"--lang=en"}, print::kDocumentTitle.english}}) {
    std::string error;
    const std::string pdf = print_test::worksheets_pdf(args, error);
    ASSERT_FALSE(pdf.empty()) << error;
    const auto run = print_test::run_in(
        "/", print_test::shell_quoted(print_test::pdfinfo_tool()) + " " +
                 print_test::shell_quoted(pdf));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.stdout_text, m,
                                  std::regex(R"(Title:\s+([^\n]*))")))
        << run.stdout_text;
    EXPECT_EQ(m[1].str(), title);
  }
}

// Without --lang, both: each Japanese text with its English, and the name
// line's words in both.
TEST_F(PrintChoices, BothLanguagesWithoutTheOption) {
  const auto pages = pages_of({});
  ASSERT_EQ(pages.size(), 18u);
  for (const std::size_t page : {0u, 11u}) {
    for (const print::NamePiece& piece : print::kNameLine) {
      // pdftotext drops the ideographic spaces that set words apart.
      const std::string word =
          std::regex_replace(std::string(piece.text), std::regex("\u3000"), "");
      if (piece.kind == print::NamePiece::Blank || word.empty()) continue;
      EXPECT_NE(pages[page].find(word), std::string::npos)
          << "page " << page + 1 << ": " << word;
    }
  }
  for (const auto& [page, text] : {std::pair{0, print::kCutoutTitle},
                                   {0, print::kCutoutSteps[0]},
                                   {0, print::kCutoutSteps[4]},
                                   {11, print::kPuzzleSteps[3]},
                                   {11, print::kPuzzleTitle},
                                   {11, print::kPuzzleSteps[1]},
                                   {11, print::kPuzzleAnswerRow},
                                   {17, print::kAnswerTitle},
                                   {17, print::kAnswerCutsColumn}}) {
    const std::string line = one_line(pages[page]);
    EXPECT_NE(line.find(text.japanese), std::string::npos) << text.english;
    EXPECT_NE(line.find(text.english), std::string::npos) << text.english;
    // The English beside the Japanese carries no mark of its own.
    if (!text.english_mark.empty()) {
      EXPECT_EQ(line.find(std::string(text.english_mark) + " " +
                          std::string(text.english)),
                std::string::npos)
          << text.english;
    }
  }
}

// B4 and B5 at their default squares: the largest whole mm that fits, at
// most 40.
TEST_F(PrintChoices, EveryPaperMakesTheWholeSetWithoutASquareSize) {
  for (const char* paper : {"a4", "letter", "b4", "b5"}) {
    SCOPED_TRACE(paper);
    const auto pages = pages_of({"--paper", paper});
    EXPECT_EQ(pages.size(), 18u);
  }
}

}  // namespace
