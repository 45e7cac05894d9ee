// CheckAnswer against the answer table, over every possible set of cuts.
#include <gtest/gtest.h>

#include <bitset>
#include <memory>
#include <set>
#include <string>

#include "figures/answer_data.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/screen.h"

namespace {

// The members are built in the order declared, and each takes a reference to the one before it, so
// backend, screen and program must keep this order.
struct CheckFixture {
  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
  CheckFixture() { program.StartUp(); }

  void set_cuts(unsigned mask) {  // bit k-1 = edge k
    for (int k = 1; k <= 12; ++k) program.B[k] = (mask >> (k - 1)) & 1;
  }
};

// Edge 1 comes first, the reverse of the usual binary notation: mask 1 gives "100000000000".
std::string pattern_of(unsigned mask) {
  std::string s;
  for (int k = 1; k <= 12; ++k) s += ((mask >> (k - 1)) & 1) ? '1' : '0';
  return s;
}

TEST(CheckAnswer, AcceptsExactlyTheFourListedPatternsOfTheChosenNet) {
  auto f = std::make_unique<CheckFixture>();
  // The accepted patterns per net, read from the data independently of
  // StartUp's table.
  std::set<std::string> listed[12];
  for (int n = 1; n <= 11; ++n) {
    std::string row(figures::kAnswerData[n - 1]);
    // Patterns are 12 characters with one separator between them, so they start at 0, 13, 26 and
    // 39. The set also folds duplicates, so a net listing the same pattern twice fails the size
    // check below.
    for (std::size_t at = 0; at <= row.size(); at += 13)
      listed[n].insert(row.substr(at, 12));
    ASSERT_EQ(listed[n].size(), 4u);
  }
  for (int net = 1; net <= 11; ++net) {
    f->program.II = static_cast<float>(net);
    int accepted = 0;
    // 4096 is 2 to the 12th: every combination of cut and uncut edges is tried for each net.
    for (unsigned mask = 0; mask < 4096; ++mask) {
      f->set_cuts(mask);
      f->program.CheckAnswer();
      std::string pattern = pattern_of(mask);
      ASSERT_EQ(f->program.AN, pattern);
      bool want = listed[net].count(pattern) > 0;
      ASSERT_EQ(f->program.RW, want ? 1 : 0) << "net " << net << " " << pattern;
      accepted += want;
      if (want) {
        // Unfolding a cube into one piece leaves 5 edges joining its 6 faces, so 7 of the 12 are
        // cut.
        ASSERT_EQ(std::bitset<12>(mask).count(), 7u);
      }
    }
    EXPECT_EQ(accepted, 4);
  }
}

TEST(CheckAnswer, RepeatedChecksGiveTheSameResultAndLeaveJAt5) {
  auto f = std::make_unique<CheckFixture>();
  f->program.II = 1;
  f->set_cuts(0);
  for (int k : {1, 2, 3, 4, 7, 8, 9}) f->program.B[k] = 1;
  f->program.CheckAnswer();
  EXPECT_EQ(f->program.AN, "111100111000");
  EXPECT_EQ(f->program.RW, 1);
  // The second call must build AN afresh; appending to the old text would give 24 characters.
  f->program.CheckAnswer();
  EXPECT_EQ(f->program.AN, "111100111000");
  EXPECT_EQ(f->program.RW, 1);
  EXPECT_EQ(f->program.J, 5);
  // Six cuts match no pattern, so RW has to fall back from 1 to 0 instead of keeping the earlier
  // result.
  f->program.B[9] = 0;
  f->program.CheckAnswer();
  EXPECT_EQ(f->program.RW, 0);
  EXPECT_EQ(f->program.AN.size(), 12u);
}

// Nets are numbered from 1, so 0 stands for none. AN is still built from the cuts.
TEST(CheckAnswer, NoNetChosenMatchesNothing) {
  auto f = std::make_unique<CheckFixture>();
  f->program.II = 0;
  f->set_cuts(0);
  f->program.CheckAnswer();
  EXPECT_EQ(f->program.RW, 0);
  EXPECT_EQ(f->program.AN, "000000000000");
}

}  // namespace
