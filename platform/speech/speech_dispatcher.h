// What the program says, said aloud by speech-dispatcher (screen/assistive.h):
// each announcement as a message (an assertive one as important, which is
// said before what waits), and, as text that a newer one may replace, the
// screen's name when it changes and the name of the target the focus moves
// to, which a screen reader would read in the browser.
//
// libspeechd.so.2 is loaded at run time, so that the program runs where it
// is missing; the connection follows speech-dispatcher's own rules
// (SPEECHD_ADDRESS, or its socket in the user's runtime folder).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "screen/assistive.h"

namespace platform {

class Speech : public screen::Assistive {
 public:
  // The speech, or why there is none, in a few words.
  static std::unique_ptr<Speech> open(std::string& why);
  ~Speech() override;
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  void announce(std::string_view utf8, screen::Urgency urgency) override;
  void describe(const screen::ScreenDescription& screen) override;

 private:
  struct Library;
  explicit Speech(std::unique_ptr<Library> library);
  void say(std::string_view utf8, int priority);

  std::unique_ptr<Library> library_;
  std::string screen_;                  // the screen last named
  std::optional<std::string> focused_;  // the target last named
};

}  // namespace platform
