// The selection screen and net picking: grid, labels, thumbnails, clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figures/texts.h"
#include "game/program.h"
#include "tests/support/figure_reading.h"
#include "tests/support/program_harness.h"
#include "tests/support/routine_driver.h"

namespace {

using testing_support::base_seen;
using testing_support::FigureGrid;
using testing_support::pixels_of_colour;
using testing_support::PixelSet;
using testing_support::RoutineDriver;
using testing_support::squares_seen;
using Result = RoutineDriver::Result;

// The bounds are the coordinates of the outer lines themselves: 420 px across for three columns of
// 140, and 320 px down for four rows of 80.
constexpr int kGridLeft = 200, kGridTop = 60, kGridRight = 620,
              kGridBottom = 380;
constexpr int kCellWidth = 140, kCellHeight = 80;

// The sides are the grid lines around the cell, which neighbouring cells share. A cell's own
// pixels therefore run from left + 1 to right − 1 and from top + 1 to bottom − 1.
struct Cell {
  int left, top, right, bottom;
};

// Net n sits in cell n − 1 of the grid read row by row; cell 12 is the prompt.
Cell cell_of(int n) {
  // Net 5 gives column 1 and row 1, so its cell runs from (340, 140) to (480, 220) and has its
  // centre at (410, 180), the click many tests below use.
  const int c = (n - 1) % 3, r = (n - 1) / 3;
  const int left = kGridLeft + kCellWidth * c, top = kGridTop + kCellHeight * r;
  return {left, top, left + kCellWidth, top + kCellHeight};
}

// The thumbnail's square (0, 0): 40 px in and 10 px down in its cell; net 11,
// whose figure starts a row lower and a column further left, level with the
// top.
FigureGrid thumbnail_grid(int net) {
  const Cell cell = cell_of(net);
  // Net 11's cell starts at (340, 300), so its square (0, 0) is at (380, 300). The figure's column
  // −1 then begins at x = 360 and its row 1 at y = 320, as Net11SitsInItsCellAsDrawn checks.
  return {cell.left + 40, cell.top + (net == 11 ? 0 : 10), 20};
}

// Draws on a new driver each time, so a test sees only the pixels DrawSelectionScreen put there.
std::unique_ptr<RoutineDriver> selection_screen_drawn() {
  auto d = std::make_unique<RoutineDriver>();
  d->program.DrawSelectionScreen();
  return d;
}

TEST(SelectionScreen, GridLinesRunAroundEveryCell) {
  auto d = selection_screen_drawn();
  // The loops include both ends: five horizontal lines from y = 60 to 380 and four vertical ones
  // from x = 200 to 620. The check is fatal so that a missing line stops the test at its first
  // pixel instead of reporting hundreds.
  for (int y = kGridTop; y <= kGridBottom; y += kCellHeight)
    for (int x = kGridLeft; x <= kGridRight; ++x)
      ASSERT_EQ(d->pixel(x, y), 9) << "horizontal line at " << x << "," << y;
  for (int x = kGridLeft; x <= kGridRight; x += kCellWidth)
    for (int y = kGridTop; y <= kGridBottom; ++y)
      ASSERT_EQ(d->pixel(x, y), 9) << "vertical line at " << x << "," << y;
  EXPECT_EQ(d->program.I, 5) << "the grid loop's counter ends one past 4";
}

// The fifth vertical line lies at x = 760: it must vanish, not wrap into the
// next rows at x = 120.
TEST(SelectionScreen, DrawsNothingOutsideTheGrid) {
  auto d = selection_screen_drawn();
  int stray = 0;
  for (int y = 0; y < screen::kPageHeight; ++y)
    for (int x = 0; x < screen::kPageWidth; ++x) {
      // The outer lines count as grid, so a stray pixel is one at least a pixel beyond them.
      // Labels and prompt are covered too, as they are drawn by the same routine.
      const bool in_grid = x >= kGridLeft && x <= kGridRight && y >= kGridTop &&
                           y <= kGridBottom;
      if (!in_grid && d->pixel(x, y) != 0) ++stray;
    }
  EXPECT_EQ(stray, 0);
}

TEST(SelectionScreen, LabelsEveryNetCellAndPromptsInTheLast) {
  auto d = selection_screen_drawn();
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("cell " + std::to_string(n));
    const Cell c = cell_of(n);
    // The search stays one pixel inside the cell because the grid lines have the label's colour,
    // 9. Comparing the whole set also catches stray pixels of that colour, not just missing ones.
    EXPECT_EQ(pixels_of_colour(d->page(), 9, c.left + 1, c.top + 1, c.right - 1,
                               c.bottom - 1),
              testing_support::text_pixels("(" + std::to_string(n) + ")",
                                           c.left + 5, c.top + 5, 1, 2));
  }
  const Cell prompt = cell_of(12);
  PixelSet expected = testing_support::text_pixels(
      figures::texts::kPromptLine1.standard, 490, 310, 1, 1);
  expected.merge(testing_support::text_pixels(
      figures::texts::kPromptLine2.standard, 510, 340, 1, 1));
  // Two empty sets would compare equal below, so the expected text must be shown to have pixels
  // first.
  EXPECT_FALSE(expected.empty());
  // Gathers the pixels of every colour but the background, so that anything drawn in this cell
  // besides the prompt shows up. The grid lines are left out here, as their colour 9 is among
  // those gathered.
  const PixelSet prompt_cell_pixels = [&] {
    PixelSet all;
    for (int colour = 1; colour < 16; ++colour)
      all.merge(pixels_of_colour(d->page(), colour, prompt.left + 1,
                                 prompt.top + 1, prompt.right - 1,
                                 prompt.bottom - 1));
    return all;
  }();
  EXPECT_EQ(prompt_cell_pixels, expected) << "only the prompt, no thumbnail";
  // The check above ignores which colour a pixel has; this one requires the whole prompt to be in
  // colour 11. The bounds may take in the grid lines, since those are colour 9.
  EXPECT_EQ(pixels_of_colour(d->page(), 11, prompt.left, prompt.top,
                             prompt.right, prompt.bottom),
            expected);
}

// Each thumbnail fills 19 × 19 pixels in colour 3 and keeps all four sides of
// that square in colour 15; everything else it draws is colour 15.
TEST(Thumbnails, FillTheBaseInsideAnOutlinedSquare) {
  auto d = std::make_unique<RoutineDriver>();
  // Only the thumbnails are drawn, without the grid, so the scans below can take in the cell's
  // sides without meeting line pixels of colour 9.
  d->program.DrawThumbnails();
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("net " + std::to_string(n));
    const Cell c = cell_of(n);
    const PixelSet base =
        pixels_of_colour(d->page(), 3, c.left, c.top, c.right, c.bottom);
    // Fatal, because begin() and rbegin() are dereferenced next and must not be on an empty set.
    ASSERT_EQ(base.size(), 19u * 19u);
    // This relies on PixelSet being ordered by x and then y: the first pixel is the top-left
    // corner of the fill and the last its bottom-right one. With 19 pixels a side they lie 18
    // apart.
    const auto [left, top] = *base.begin();
    const auto [right, bottom] = *base.rbegin();
    EXPECT_EQ(right - left, 18);
    EXPECT_EQ(bottom - top, 18);
    // One counter walks all four sides, corners included. For the upright sides, i - left + top
    // turns it into a row: i = left − 1 gives top − 1, and i = right + 1 gives bottom + 1.
    for (int i = left - 1; i <= right + 1; ++i) {
      EXPECT_EQ(d->pixel(i, top - 1), 15) << i;
      EXPECT_EQ(d->pixel(i, bottom + 1), 15) << i;
      EXPECT_EQ(d->pixel(left - 1, i - left + top), 15) << i;
      EXPECT_EQ(d->pixel(right + 1, i - left + top), 15) << i;
    }
    int other_colours = 0;
    for (int y = c.top; y <= c.bottom; ++y)
      for (int x = c.left; x <= c.right; ++x) {
        const int colour = d->pixel(x, y);
        if (colour != 0 && colour != 3 && colour != 15) ++other_colours;
      }
    EXPECT_EQ(other_colours, 0);
  }
}

// Net 11's thumbnail starts its lower row 20 px right of the cell's left side
// and its upper row 20 px below the cell's top.
TEST(Thumbnails, Net11SitsInItsCellAsDrawn) {
  auto d = std::make_unique<RoutineDriver>();
  d->program.DrawThumbnails();
  const Cell c = cell_of(11);
  // Both start at the far side of the cell, so that any outline pixel found can only bring them
  // down.
  int leftmost = c.right, topmost = c.bottom;
  for (auto [x, y] :
       pixels_of_colour(d->page(), 15, c.left, c.top, c.right, c.bottom)) {
    leftmost = std::min(leftmost, x);
    topmost = std::min(topmost, y);
  }
  EXPECT_EQ(leftmost, 360);
  EXPECT_EQ(topmost, 320);
  // The two extremes belong to different squares: the lower row reaches furthest left, at (360,
  // 340), and the upper row furthest up, at (400, 320). The cell's corner nearest to both stays
  // empty.
  EXPECT_EQ(d->pixel(360, 340), 15);
  EXPECT_EQ(d->pixel(400, 320), 15);
}

// Every thumbnail shows the squares and base of its large figure at a fifth of
// the size; both are read back from the pages the routines draw.
TEST(Thumbnails, ShowTheLargeFiguresAtAFifth) {
  auto thumbs = std::make_unique<RoutineDriver>();
  thumbs->program.DrawThumbnails();
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("net " + std::to_string(n));
    // Each large figure gets its own page, as all eleven are drawn at the same place and would
    // cover one another. The thumbnails can share one, each lying in its own cell.
    auto large = std::make_unique<RoutineDriver>();
    large->program.X = 200;
    large->program.Y = 50;
    large->program.DrawNet(n);
    // The grid must start at the same 200, 50 set before DrawNet, or the squares would be read at
    // shifted places. Its squares are 100 px, five times the thumbnails' 20.
    const FigureGrid large_grid{200, 50, 100};
    const auto large_squares = squares_seen(large->page(), large_grid, 11, 3);
    const auto thumb_squares =
        squares_seen(thumbs->page(), thumbnail_grid(n), 11, 3);
    // Six squares joined by their sides show that the reading found a real figure. Without this,
    // two readings that both found nothing would match below.
    EXPECT_EQ(large_squares.size(), 6u);
    EXPECT_TRUE(testing_support::joined_by_sides(large_squares));
    EXPECT_EQ(thumb_squares, large_squares);
    const auto large_base = base_seen(large->page(), large_grid, 3);
    EXPECT_EQ(large_base.size(), 1u);
    EXPECT_EQ(base_seen(thumbs->page(), thumbnail_grid(n), 3), large_base);
  }
}

// The window stays serviced while the screens are drawn: an event check
// comes at least after every second drawing call (a grid round draws two).
TEST(SelectionScreen, ServicesEventsWhileDrawing) {
  struct Case {
    const char* what;
    std::function<void(game::Program&)> draw;
  };
  const std::vector<Case> cases = {
      {"selection screen", [](game::Program& p) { p.DrawSelectionScreen(); }},
      {"thumbnails", [](game::Program& p) { p.DrawThumbnails(); }},
      {"net 11",
       [](game::Program& p) {
         p.X = 200;
         p.Y = 50;
         p.DrawNet(11);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto d = std::make_unique<RoutineDriver>();
    std::uint64_t version_at_last_check = 0, widest_gap = 0;
    int checks = 0;
    // Runs at each event check and measures how far the page's version has moved since the one
    // before. The first gap is counted from 0, so drawing done before the first check is included.
    d->backend.on_service = [&](screen::HeadlessBackend&) {
      const std::uint64_t v = d->page().version;
      widest_gap = std::max(widest_gap, v - version_at_last_check);
      version_at_last_check = v;
      ++checks;
    };
    k.draw(d->program);
    // Drawing after the last check triggers no callback, so that final stretch has to be measured
    // here.
    widest_gap =
        std::max(widest_gap, d->page().version - version_at_last_check);
    // A routine that drew nothing would have no gap at all and pass the next check, so it must be
    // seen to draw.
    EXPECT_GT(d->page().version, 10u);
    EXPECT_LE(widest_gap, 2u) << "after " << checks << " checks";
  }
}

// --- PickNet ---------------------------------------------------------------

struct Point {
  // The text goes only into the failure trace, to tell which of the many clicks went wrong.
  int x, y;
  const char* what;
};

// Clicks that must pick nothing. Each is followed by a click inside cell 5,
// which must then be the one picked.
const std::vector<Point> kIgnoredClicks = {
    {340, 100, "inner vertical line x 340"},
    {480, 180, "inner vertical line x 480"},
    {270, 140, "inner horizontal line y 140"},
    {410, 220, "inner horizontal line y 220"},
    {270, 300, "inner horizontal line y 300"},
    {340, 220, "crossing of inner lines"},
    {200, 100, "outer line x 200"},
    {620, 180, "outer line x 620"},
    {270, 60, "outer line y 60"},
    {410, 380, "outer line y 380"},
    {620, 380, "bottom-right corner"},
    {480, 340, "prompt cell's left side"},
    {481, 301, "prompt cell, just inside"},
    {550, 340, "prompt cell, middle"},
    {619, 379, "prompt cell, far corner"},
    {199, 100, "left of the grid"},
    {621, 100, "right of the grid"},
    {270, 59, "above the grid"},
    {410, 381, "below the grid"},
    {80, 80, "on the cube figure"},
    {495, 37, "quit button, left bound"},
    {550, 37, "quit button, right bound"},
    {522, 27, "quit button, top bound"},
    {522, 47, "quit button, bottom bound"},
};

TEST(PickNet, IgnoresClicksOnLinesThePromptAndOutside) {
  for (const Point& p : kIgnoredClicks) {
    SCOPED_TRACE(p.what);
    auto d = std::make_unique<RoutineDriver>();
    // Both clicks are queued before PickNet starts, so it has to take the first, go on waiting and
    // then act on the second within a single call.
    d->click(p.x, p.y);
    d->click(410, 180);
    EXPECT_EQ(d->call(&game::Program::PickNet), Result::Returned);
    EXPECT_EQ(d->program.II, 5);
    // The last four points lie on the quit button's bounds, where a click must not end the program
    // either.
    EXPECT_FALSE(d->backend.ended());
  }
}

TEST(PickNet, KeepsWaitingAfterAnIgnoredClick) {
  auto d = std::make_unique<RoutineDriver>();
  d->click(340, 100);
  // With no second click the queued input runs out while PickNet is still polling, which the
  // driver reports as WaitingForInput. The position of the ignored click is kept even though no
  // net was picked.
  EXPECT_EQ(d->call(&game::Program::PickNet), Result::WaitingForInput);
  EXPECT_EQ(d->program.II, 0);
  EXPECT_EQ(d->program.MX, 340);
  EXPECT_EQ(d->program.MY, 100);
}

// Centre and the innermost pixels at two corners of every net cell.
TEST(PickNet, PicksTheNetOfTheCellClicked) {
  for (int n = 1; n <= 11; ++n) {
    const Cell c = cell_of(n);
    for (Point p :
         {Point{(c.left + c.right) / 2, (c.top + c.bottom) / 2, "centre"},
          Point{c.left + 1, c.top + 1, "top-left"},
          Point{c.right - 1, c.bottom - 1, "bottom-right"}}) {
      SCOPED_TRACE("net " + std::to_string(n) + " " + p.what);
      // A new driver for each click keeps an earlier pick or leftover input from passing for the
      // result of this one.
      auto d = std::make_unique<RoutineDriver>();
      d->click(p.x, p.y);
      EXPECT_EQ(d->call(&game::Program::PickNet), Result::Returned);
      EXPECT_EQ(d->program.II, n);
    }
  }
}

TEST(PickNet, QuitButtonInsideItsBoundsEndsTheProgram) {
  // The corners are the innermost pixels that count: the bounds 495, 550, 27 and 47 are themselves
  // outside, as kIgnoredClicks checks from the other side.
  for (Point p : {Point{496, 28, "top-left"}, Point{549, 46, "bottom-right"},
                  Point{522, 37, "middle"}}) {
    SCOPED_TRACE(p.what);
    auto d = std::make_unique<RoutineDriver>();
    d->click(p.x, p.y);
    d->click(410, 180);  // never reached
    EXPECT_EQ(d->call(&game::Program::PickNet), Result::ProgramEnded);
    EXPECT_TRUE(d->backend.ended());
    EXPECT_EQ(d->program.II, 0);
  }
}

TEST(PickNet, ThePositionAtTheReleaseCounts) {
  struct Case {
    Point press, release;
    Result result;
    int net;
  };
  // The press and the release lie in different places, so a result taken from the press would
  // show. In the last case a press on quit, released in net 10, must pick that net and not end the
  // program.
  const std::vector<Case> cases = {
      {{270, 100, "in net 1"}, {410, 100, "in net 2"}, Result::Returned, 2},
      {{270, 100, "in net 1"},
       {340, 100, "on a line"},
       Result::WaitingForInput,
       0},
      {{270, 100, "in net 1"}, {522, 37, "on quit"}, Result::ProgramEnded, 0},
      {{522, 37, "on quit"}, {270, 340, "in net 10"}, Result::Returned, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("press ") + k.press.what + ", release " +
                 k.release.what);
    auto d = std::make_unique<RoutineDriver>();
    // Queued as two steps rather than with click(), which takes a single position for both.
    d->press(k.press.x, k.press.y);
    d->release(k.release.x, k.release.y);
    EXPECT_EQ(d->call(&game::Program::PickNet), k.result);
    EXPECT_EQ(d->program.II, k.net);
    EXPECT_EQ(d->program.MX, k.release.x);
    EXPECT_EQ(d->program.MY, k.release.y);
  }
}

TEST(PickNet, MovingWithoutPressingDoesNothing) {
  auto d = std::make_unique<RoutineDriver>();
  // The moves pass over two nets and the quit button, places where a click would have had an
  // effect, and the button stays up throughout.
  for (Point p : {Point{270, 100, "net 1"}, Point{522, 37, "quit"},
                  Point{410, 340, "net 11"}})
    d->move(p.x, p.y);
  EXPECT_EQ(d->call(&game::Program::PickNet), Result::WaitingForInput);
  EXPECT_EQ(d->program.II, 0);
  EXPECT_FALSE(d->backend.ended());
}

TEST(PickNet, AButtonAlreadyHeldCountsAsThePress) {
  auto d = std::make_unique<RoutineDriver>();
  // Set on the backend directly instead of being queued, so the button is already down before
  // PickNet polls for the first time.
  d->backend.set_pointer(270, 100);
  d->backend.set_button(true);
  d->move(270, 100);  // the first poll still sees the button held
  d->release(550, 260);
  EXPECT_EQ(d->call(&game::Program::PickNet), Result::Returned);
  // The release at (550, 260) is the centre of cell 9. Had PickNet waited for a fresh press, it
  // would have run out of input without a pick.
  EXPECT_EQ(d->program.II, 9);
}

TEST(PickNet, ServicesEventsBeforeEveryPoll) {
  auto d = std::make_unique<RoutineDriver>();
  d->click(340, 100);
  d->move(300, 300);
  d->click(410, 180);
  // Taken before the call, so that the first poll also needs an event check of its own ahead of
  // it.
  std::uint64_t checks_at_last_poll = d->backend.service_count();
  int polls_without_check = 0;
  // The driver's own hook is what plays the queued input, so it is moved out and called at the end
  // of the new one. Replacing it without that call would leave PickNet without its clicks.
  auto poll = std::move(d->backend.on_button_read);
  d->backend.on_button_read = [&](screen::HeadlessBackend& b) {
    // An unchanged count means that no event check came between the last poll and this one. The
    // count is then stored anew, so every poll is compared with the one just before it.
    if (b.service_count() == checks_at_last_poll) ++polls_without_check;
    checks_at_last_poll = b.service_count();
    poll(b);
  };
  EXPECT_EQ(d->call(&game::Program::PickNet), Result::Returned);
  // Makes sure that the hook had polls to judge, since with none the count of missed checks would
  // be 0 as well.
  EXPECT_GE(d->backend.button_reads(), 5u);
  EXPECT_EQ(polls_without_check, 0);
}

// --- The selection step within the whole program ---------------------------

using testing_support::ProgramHarness;

TEST(SelectionInTheProgram, QuitButtonOnTheSelectionScreenEndsTheProgram) {
  auto h = std::make_unique<ProgramHarness>();
  // The first click falls on a grid line and is ignored, so the quit button is tried after the
  // program has already gone round its wait once.
  h->click(340, 100);
  h->click(522, 37);
  EXPECT_EQ(h->run(), ProgramHarness::Outcome::ProgramEnded);
  EXPECT_TRUE(h->backend.ended());
}

TEST(SelectionInTheProgram, WaitsOnTheSelectionScreenUntilANetIsPicked) {
  auto h = std::make_unique<ProgramHarness>();
  // One click on a grid line and one in the prompt cell: neither may pick a net or take the
  // program on to the next screen.
  h->click(480, 180);
  h->click(550, 340);
  EXPECT_EQ(h->run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(h->program.II, 0);
  EXPECT_EQ(h->pixel(340, 100), 9);  // grid still shown
  EXPECT_EQ(h->pixel(250, 100), 3);  // net 1's thumbnail base
}

TEST(SelectionInTheProgram, APickClearsTheGridAndDrawsThatNet) {
  auto h = std::make_unique<ProgramHarness>();
  // The centre of cell 11, which spans 340 to 480 across and 300 to 380 down.
  h->click(410, 340);
  // The program does not end after the pick. It draws the net and then waits for more input, so
  // the page can be read at that point.
  EXPECT_EQ(h->run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(h->program.II, 11);
  EXPECT_EQ(h->pixel(480, 100), 0);  // grid line cleared
  EXPECT_EQ(h->pixel(350, 200), 3);  // net 11's base face, large
  EXPECT_EQ(h->pixel(100, 300), 9);  // its square left of the cleared area
}

}  // namespace
