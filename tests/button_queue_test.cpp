// The click queue: short clicks survive polling, positions follow states.
#include "screen/button_queue.h"

#include <gtest/gtest.h>

namespace {

using screen::ButtonQueue;
using screen::Pointer;

bool same(Pointer a, Pointer b) { return a.x == b.x && a.y == b.y; }

// Each poll takes at most one transition off the queue, so a press and release pushed back to back
// need two polls to be read. The third poll finds nothing waiting and repeats the last state and
// position.
TEST(ButtonQueue, AClickBetweenTwoPollsIsSeenPressedThenReleased) {
  ButtonQueue queue;
  queue.push(true, {10, 20});
  queue.push(false, {12, 22});
  EXPECT_EQ(queue.poll(), 1);
  EXPECT_TRUE(same(queue.pointer(), {10, 20}));
  EXPECT_EQ(queue.poll(), 0);
  EXPECT_TRUE(same(queue.pointer(), {12, 22}));  // the release position
  EXPECT_EQ(queue.poll(), 0);
  EXPECT_TRUE(same(queue.pointer(), {12, 22}));
}

TEST(ButtonQueue, SeveralClicksAreSeenOneTransitionPerPoll) {
  ButtonQueue queue;
  // x carries the click's number and y tells a press (0) from its release (1), so a pointer check
  // shows exactly which transition was polled.
  for (int i = 0; i < 3; ++i) {
    queue.push(true, {i, 0});
    queue.push(false, {i, 1});
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(queue.poll(), 1);
    EXPECT_EQ(queue.poll(), 0);
    EXPECT_TRUE(same(queue.pointer(), {i, 1}));
  }
  EXPECT_EQ(queue.waiting(), 0u);
}

TEST(ButtonQueue, HeldButtonStaysPressedUntilItsRelease) {
  ButtonQueue queue;
  queue.push(true, {5, 5});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(queue.poll(), 1);
  queue.push(false, {6, 6});
  EXPECT_EQ(queue.poll(), 0);
}

// A move made while transitions wait is lost rather than postponed: (100, 100) never shows, and
// even with the queue empty again the pointer stays at (5, 6) until the next move.
TEST(ButtonQueue, PointerFollowsMovesOnlyWhileNothingWaits) {
  ButtonQueue queue;
  queue.move({1, 2});
  EXPECT_TRUE(same(queue.pointer(), {1, 2}));
  queue.push(true, {3, 4});
  queue.push(false, {5, 6});
  queue.move({100, 100});  // after the release, before the polls
  EXPECT_EQ(queue.poll(), 1);
  EXPECT_TRUE(same(queue.pointer(), {3, 4}));
  EXPECT_EQ(queue.poll(), 0);
  EXPECT_TRUE(same(queue.pointer(), {5, 6}));
  queue.move({7, 8});
  EXPECT_TRUE(same(queue.pointer(), {7, 8}));
}

// A push is compared with the latest state pushed, not the latest polled: the second press is
// ignored although the first is still waiting. Its position goes with it, so the pointer reads (2,
// 2) and not (3, 3).
TEST(ButtonQueue, ARepeatedStateIsNoTransition) {
  ButtonQueue queue;
  queue.push(false, {1, 1});  // already up
  EXPECT_EQ(queue.waiting(), 0u);
  queue.push(true, {2, 2});
  queue.push(true, {3, 3});
  EXPECT_EQ(queue.waiting(), 1u);
  EXPECT_EQ(queue.poll(), 1);
  EXPECT_TRUE(same(queue.pointer(), {2, 2}));
}

TEST(ButtonQueue, AFullQueueDropsItsOldestClicksAndStillAlternates) {
  ButtonQueue queue;
  const int clicks = 20;
  for (int i = 0; i < clicks; ++i) {
    queue.push(true, {i, 0});
    queue.push(false, {i, 1});
  }
  EXPECT_LE(queue.waiting(), ButtonQueue::kCapacity);
  // Works for whatever number of clicks survived: with 16 transitions left, kept is 8 and the loop
  // expects clicks 12 to 19. An odd remainder would leave one waiting and fail the last check.
  const int kept = static_cast<int>(queue.waiting()) / 2;
  for (int i = clicks - kept; i < clicks; ++i) {
    EXPECT_EQ(queue.poll(), 1);
    EXPECT_TRUE(same(queue.pointer(), {i, 0}));
    EXPECT_EQ(queue.poll(), 0);
    EXPECT_TRUE(same(queue.pointer(), {i, 1}));
  }
  EXPECT_EQ(queue.waiting(), 0u);
}

// The program has already seen the press, so what remains must begin with a release. Dropping an
// odd number of the 40 transitions would put a press first, and the program would miss that the
// button ever came up.
TEST(ButtonQueue, AFullQueueWhileHeldKeepsTheHeldPressFirst) {
  ButtonQueue queue;
  queue.push(true, {0, 0});
  EXPECT_EQ(queue.poll(), 1);  // held
  for (int i = 0; i < 20; ++i) {
    queue.push(false, {i, 1});
    queue.push(true, {i, 2});
  }
  // Alternation holds: the next poll is a release, the one after a press.
  EXPECT_EQ(queue.poll(), 0);
  EXPECT_EQ(queue.poll(), 1);
}

TEST(ButtonQueue, DroppingClicksKeepsOnlyTheButtonsPresentState) {
  struct Case {
    const char* name;
    bool held_before;  // the state the program last saw
    int transitions;   // alternating, starting with the opposite
    int expected_first_poll;
  };
  const Case cases[] = {
      {"two whole clicks while up", false, 4, 0},
      {"clicks ending with a press still held", false, 5, 1},
      {"held, released and pressed again", true, 2, 1},
      {"held, then released", true, 3, 0},
  };
  for (const Case& c : cases) {
    ButtonQueue queue;
    if (c.held_before) {
      queue.push(true, {0, 0});
      queue.poll();
    }
    // Starting with the opposite of the current state makes each push a real transition; a
    // repeated state would be ignored and the count in the table would be wrong.
    bool down = !c.held_before;
    for (int i = 0; i < c.transitions; ++i, down = !down) {
      queue.push(down, {i, i});
    }
    queue.drop_clicks();
    EXPECT_LE(queue.waiting(), 1u) << c.name;
    EXPECT_EQ(queue.poll(), c.expected_first_poll) << c.name;
    // A transition is left only when the final state differs from the one last polled. Push i is
    // made at (i, i), so after 5 transitions from up the press left over is the one at (4, 4).
    if (c.expected_first_poll != (c.held_before ? 1 : 0)) {
      // The one transition left is the latest, with its position.
      EXPECT_TRUE(same(queue.pointer(), {c.transitions - 1, c.transitions - 1}))
          << c.name;
    }
    EXPECT_EQ(queue.waiting(), 0u) << c.name;
  }
}

}  // namespace
