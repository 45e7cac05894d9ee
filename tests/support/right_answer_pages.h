// A puzzle answered right through the whole program, and the pages it
// shows: at the first event check once the answer is known (the page the
// plain program shows at the right answer, before its rings), and at given
// numbers of checks after that one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/options.h"
#include "screen/page.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"

namespace testing_support {

struct RightAnswerPages {
  std::unique_ptr<screen::Page> answered;
  std::vector<std::unique_ptr<screen::Page>> later;  // in the order asked
};

// Net n picked, cut as its first accepted answer and checked with OK.
inline RightAnswerPages right_answer_pages(
    const game::Options& options, int net,
    const std::vector<std::uint64_t>& checks_after) {
  auto p = std::make_unique<ProgramHarness>(options);
  p->click(net_cell(net).x, net_cell(net).y);
  for (int edge : cut_edges(first_answer(net)))
    p->click(marker_centre(edge).x, marker_centre(edge).y);
  p->click(kOkClick.x, kOkClick.y);
  RightAnswerPages pages;
  pages.later.resize(checks_after.size());
  std::uint64_t answered_at = 0;
  p->backend.on_service = [&](screen::HeadlessBackend& b) {
    if (!pages.answered) {
      if (p->program.RW != 1) return;
      pages.answered = std::make_unique<screen::Page>(*b.page());
      answered_at = b.service_count();
      return;
    }
    for (std::size_t i = 0; i < checks_after.size(); ++i)
      if (b.service_count() - answered_at == checks_after[i])
        pages.later[i] = std::make_unique<screen::Page>(*b.page());
  };
  p->run();
  return pages;
}

}  // namespace testing_support
