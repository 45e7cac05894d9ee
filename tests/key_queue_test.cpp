// The queue of keys between platform events and the program's key polls.
#include "screen/key_queue.h"

#include <gtest/gtest.h>

namespace {

using screen::Key;
using screen::KeyQueue;

TEST(KeyQueue, GivesKeysInTheOrderPressedOnePerPoll) {
  KeyQueue keys;
  EXPECT_EQ(keys.take(), Key::None);
  keys.push(Key::Tab);
  keys.push(Key::None);  // not a key: nothing waits for it
  keys.push(Key::Enter);
  EXPECT_EQ(keys.waiting(), 2u);
  EXPECT_EQ(keys.take(), Key::Tab);
  EXPECT_EQ(keys.take(), Key::Enter);
  EXPECT_EQ(keys.take(), Key::None);
}

TEST(KeyQueue, KeepsTheLatestWhenFullAndForgetsOnDrop) {
  KeyQueue keys;
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) keys.push(Key::Left);
  keys.push(Key::Escape);
  EXPECT_EQ(keys.waiting(), KeyQueue::kCapacity);
  Key last = Key::None;
  for (Key k = keys.take(); k != Key::None; k = keys.take()) last = k;
  EXPECT_EQ(last, Key::Escape);
  keys.push(Key::Space);
  keys.drop();
  EXPECT_EQ(keys.take(), Key::None);
}

}  // namespace
