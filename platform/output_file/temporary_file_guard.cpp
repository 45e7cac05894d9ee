// Ending signals: removing the temporary file first, or held while it is made.
#include "platform/output_file/temporary_file_guard.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace platform {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can only reach static storage; the path is copied here
// whole before any handler is installed. 4096 is Linux's PATH_MAX.
char pending_path[4096];
volatile std::sig_atomic_t have_pending = 0;
std::array<struct sigaction, kEndingSignals.size()> previous{};

void remove_and_end(int signal) {
  if (have_pending) ::unlink(pending_path);
  // End as the signal would have: default action, raised again.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

}  // namespace

TemporaryFileGuard::TemporaryFileGuard(const std::string& path) {
  if (path.size() >= sizeof pending_path) return;
  std::memcpy(pending_path, path.c_str(), path.size() + 1);
  have_pending = 1;
  struct sigaction action {};
  action.sa_handler = remove_and_end;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &previous[i]);
    // A signal the caller ignores (nohup) stays ignored.
    if (previous[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

TemporaryFileGuard::~TemporaryFileGuard() {
  if (!have_pending) return;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    ::sigaction(kEndingSignals[i], &previous[i], nullptr);
  have_pending = 0;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : kEndingSignals) sigaddset(&ending, signal);
  ::sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace platform
