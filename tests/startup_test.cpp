// StartUp: the variables it leaves, the answer table, the start-up page.
#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "figures/texts.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/screen.h"

namespace {

// Converts in one iconv call. The EXPECT checks don't stop the function, so a failed conversion is
// reported and whatever was decoded up to that point is still returned.
std::string decode_shift_jis(std::string_view sjis) {
  iconv_t cd = iconv_open("UTF-8", "SHIFT_JIS");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in(sjis);
  // Four output bytes per input byte leave room to spare: a 19-character line of double-byte text
  // is 38 bytes in, 57 bytes of UTF-8 out, and the buffer holds 156.
  std::string out(in.size() * 4 + 4, '\0');
  char* inp = in.data();
  char* outp = out.data();
  size_t inleft = in.size(), outleft = out.size();
  size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  EXPECT_NE(rc, static_cast<size_t>(-1)) << "not valid Shift_JIS";
  // iconv lowers outleft by what it wrote, so the difference is the length of the decoded text.
  out.resize(out.size() - outleft);
  return out;
}

TEST(Texts, ShiftJisBytesDecodeToTheProgramsTexts) {
  using namespace figures::texts;
  const std::vector<std::pair<figures::Text, std::string>> cases = {
      {kInstruction0, "立方体の辺を切って，展開図を作ります。"},
      {kInstruction1, "１．問題とする展開図をクリックしてください。"},
      {kInstruction2, "２．マウスで辺の○をクリックすると切ることができます。"},
      {kQuit, "終わり"},
      {kPromptLine1, "展開図を"},
      {kPromptLine2, "選びましょう"},
      {kCut, "切る"},
      {kWrong, "違います"},
      {kOk, "OK"},
  };
  for (const auto& [text, unicode] : cases) {
    EXPECT_EQ(decode_shift_jis(text.standard), unicode);
  }
}

// Members are built in declaration order and each later one takes a reference to the one before,
// so this order must stay. The constructor body then runs StartUp alone, without entering the main
// loop.
struct StartedProgram {
  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
  StartedProgram() { program.StartUp(); }
};

TEST(StartUp, LeavesTheVariablesAsDesigned) {
  auto p = std::make_unique<StartedProgram>();
  const game::Program& v = p->program;
  EXPECT_EQ(v.C0, 7);
  EXPECT_EQ(v.C1, 9);
  EXPECT_EQ(v.C2, 3);
  EXPECT_EQ(v.CL, 11);
  EXPECT_EQ(v.I, 12);
  EXPECT_EQ(v.J, 5);
  for (float value :
       {v.STIM, v.MX, v.MY, v.CC, v.RW, v.TIM, v.II, v.X, v.GP, v.Y})
    EXPECT_EQ(value, 0);
  for (float flag : v.B) EXPECT_EQ(flag, 0);
  EXPECT_TRUE(v.AN.empty());
  EXPECT_EQ(v.RI[1][1], "111100111000");
  EXPECT_EQ(v.RI[1][4], "111111000001");
  EXPECT_EQ(v.RI[2][1], "111000111001");
  EXPECT_EQ(v.RI[11][4], "110011010101");
  // The first index runs from 1 to 11 and the second from 1 to 4 for filled entries; these loops
  // check the empty border around them.
  for (int j = 0; j <= 4; ++j) EXPECT_TRUE(v.RI[12][j].empty()) << j;
  for (int n = 0; n <= 12; ++n) EXPECT_TRUE(v.RI[n][0].empty()) << n;
  for (int n = 1; n <= 11; ++n)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(v.RI[n][j].size(), 12u);
}

TEST(StartUp, PageHoldsTheInstructionsAndTheQuitButtonOnly) {
  auto p = std::make_unique<StartedProgram>();
  const screen::Page& page = p->screen.page();
  int text_colour = p->screen.text_colour();
  ASSERT_NE(text_colour, 0);
  std::vector<int> text_pixels_per_row(3, 0);
  int button_text = 0;
  for (int y = 0; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      int c = page.at(x, y);
      // This box is tested before the text band because it shares rows 27 to 47 with it; otherwise
      // its pixels would count as instruction text.
      bool in_button = x >= 495 && x <= 550 && y >= 27 && y <= 47;
      if (in_button) {
        // The button box in 13, with its text in 5 inside it.
        ASSERT_TRUE(c == 13 || c == 5) << x << "," << y;
        button_text += c == 5;
      } else if (y < 48 && c != 0) {
        ASSERT_EQ(c, text_colour) << x << "," << y;
        ++text_pixels_per_row[y / 16];
      } else {
        ASSERT_EQ(c, 0) << "stray pixel at " << x << "," << y;
      }
    }
  }
  for (int row = 0; row < 3; ++row) EXPECT_GT(text_pixels_per_row[row], 100);
  EXPECT_GT(button_text, 20);
  EXPECT_EQ(page.at(495, 27), 13);
  EXPECT_EQ(page.at(550, 47), 13);
  // Each instruction line is as wide as its characters: all double-byte.
  auto right_end = [&](int row) {
    // Stays -1 for a blank line, which then fails the lower bounds below. The scan stops before x
    // = 495 to leave out the button.
    int last = -1;
    for (int y = 16 * row; y < 16 * row + 16; ++y)
      for (int x = 0; x < 495; ++x)
        if (page.at(x, y) != 0) last = std::max(last, x);
    return last;
  };
  EXPECT_LT(right_end(0), 19 * 16);
  EXPECT_GT(right_end(0), 18 * 16 - 4);
  EXPECT_GT(right_end(2), 26 * 16 - 4);
}

}  // namespace
