// Removing the half-written temporary file when a signal ends the program.
#pragma once

#include <csignal>
#include <string>

namespace platform {

// While a guard lives, SIGTERM, SIGINT and SIGHUP remove its file and then
// end the program as the signal would have. One guard at a time.
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& path);
  ~TemporaryFileGuard();
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
};

// While it lives, SIGTERM, SIGINT and SIGHUP wait: no ending signal can
// fall between creating a file and guarding it.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace platform
