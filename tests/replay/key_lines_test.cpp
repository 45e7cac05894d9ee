// The replay script's key lines: what they name, how they are refused, and
// when the program reads the key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/screen.h"
#include "tools/replay/driver.h"
#include "tools/replay/run.h"
#include "tools/replay/script.h"

namespace {

using replay::Command;
using screen::Key;

TEST(ReplayKeyLines, NameEveryKeyTheProgramAnswers) {
  // The last entry is indented and has a tab between its words, so the parser has to accept either
  // kind of white space.
  const auto script = replay::parse_script(
      "key tab\nkey backtab\nkey left\nkey right\nkey up\nkey down\n"
      "key space\nkey enter\n  key\tescape\n");
  ASSERT_TRUE(script.ok()) << script.errors.front().message;
  const std::vector<Key> keys = {Key::Tab,   Key::BackTab, Key::Left,
                                 Key::Right, Key::Up,      Key::Down,
                                 Key::Space, Key::Enter,   Key::Escape};
  // Fatal on purpose: the loop indexes script.lines by the positions in keys and would run past
  // its end if a line were lost.
  ASSERT_EQ(script.lines.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(script.lines[i].command, Command::Key);
    EXPECT_EQ(script.lines[i].key, keys[i]);
  }
}

TEST(ReplayKeyLines, RefuseWhatIsNoKey) {
  // Names are matched by case, so "Tab" is refused although "tab" is a key. A message here may be
  // just the start of the full one, as for "key return".
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"key", "key: missing NAME"},
      {"key Tab",
       "key: NAME must be one of tab, backtab, left, right, up, "
       "down, space, enter, escape, not \"Tab\""},
      {"key return", "key: NAME must be one of"},
      {"key tab tab", "key: unexpected \"tab\" after NAME"},
  };
  for (const auto& c : cases) {
    const auto script = replay::parse_script(c.line);
    ASSERT_EQ(script.errors.size(), 1u) << c.line;
    // rfind with position 0 can match only at the very start, so this is a prefix test: 0 on a
    // match, npos otherwise.
    EXPECT_EQ(script.errors[0].message.rfind(c.message, 0), 0u)
        << c.line << ": " << script.errors[0].message;
  }
}

// The key takes effect at a poll of its own; the program reads it at its
// next key poll, before it next reads the button.
TEST(ReplayKeyLines, TheKeyIsReadBeforeTheNextButtonPoll) {
  screen::HeadlessBackend backend;
  auto screen = std::make_unique<screen::Screen>(backend);
  game::Program program(*screen);
  // Both writers return nullopt, which the driver takes as success; a string would end the run as
  // a failed output.
  struct NoOutput : replay::OutputSink {
    std::optional<std::string> write_page(const replay::Line&,
                                          const screen::Page&) override {
      return std::nullopt;
    }
    std::optional<std::string> write_vars(const replay::Line&,
                                          const std::string&) override {
      return std::nullopt;
    }
  } sink;
  const auto script = replay::parse_script("key space\nkey escape\n");
  replay::Driver driver(script.lines, program, sink);
  driver.attach(backend);
  std::vector<std::pair<int, Key>> read;  // (button polls so far, key)
  const auto result = replay::drive(driver, [&] {
    // The loop has no exit of its own: drive() returns once a button poll finds the script used
    // up.
    for (;;) {
      screen->ServiceEvents();
      const Key key = screen->ReadKey();
      // The count is taken before this pass's MouseButton(), so it tells how many polls came
      // before the key. Pass 1 reads no key and its poll takes "key space"; pass 2 reads Space at
      // count 1 and its poll takes "key escape"; pass 3 reads Escape at count 2, and its poll ends
      // the run.
      if (key != Key::None) read.push_back({backend.button_reads(), key});
      screen->MouseButton();
    }
  });
  EXPECT_EQ(result.ending, replay::Ending::ScriptFinished);
  const std::vector<std::pair<int, Key>> expected = {{1, Key::Space},
                                                     {2, Key::Escape}};
  EXPECT_EQ(read, expected);
}

}  // namespace
