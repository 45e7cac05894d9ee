// What the PDF says in words: the answers, the labels, the embedded font.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "check/answer_data.h"
#include "tests/print/pdf_tools.h"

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
      GTEST_FAIL() << "pdftotext is not installed (poppler-utils)";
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
  std::stringstream row{std::string(check::kAnswerData[net - 1])};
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

TEST_F(PrintDocument, TheJapaneseFontIsEmbedded) {
  if (print_test::pdffonts_tool().empty())
    GTEST_FAIL() << "pdffonts is not installed (poppler-utils)";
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
