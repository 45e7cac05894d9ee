// Speech through speech-dispatcher's client library, loaded at run time.
#include "platform/speech/speech_dispatcher.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
// Speaks messages and screen changes by loading the speech-dispatcher client library with dlopen,
// so the program does not need it in order to start. open() finds the functions, connects, and
// hands back a Speech only when all of that worked, which is why say() and the destructor use the
// pointers unchecked. announce() and describe() both end in say(), and describe() remembers the
// last screen and target names so as to speak only changes. Without dlfcn.h, open() gives nothing
// and sets `why`.
#define CUBENETS_HAS_DLOPEN 1
#endif

#include <cstdlib>
#include <string>

namespace platform {

namespace {

// The few names of libspeechd's interface used here, as its header
// (libspeechd.h, version 2 of the library) declares them.
struct SpdConnection;
enum SpdPriority : int { kImportant = 1, kMessage = 2, kText = 3 };
enum SpdMode : int { kModeSingle = 0 };
using SpdOpen2 = SpdConnection* (*)(const char* client, const char* connection,
                                    const char* user, SpdMode mode,
                                    const void* address, int autospawn,
                                    char** error);
using SpdSay = int (*)(SpdConnection*, SpdPriority, const char* text);
using SpdClose = void (*)(SpdConnection*);

}  // namespace

// It has no destructor of its own: once the handle is set, each failing way out of open() must
// dlclose it, and ~Speech does so after a success. The function pointers are valid only while the
// handle is open.
struct Speech::Library {
  void* handle = nullptr;
  SpdSay say = nullptr;
  SpdClose close = nullptr;
  SpdConnection* connection = nullptr;
};

std::unique_ptr<Speech> Speech::open(std::string& why) {
#ifdef CUBENETS_HAS_DLOPEN
  auto library = std::make_unique<Library>();
  library->handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library->handle == nullptr) {
    why = "libspeechd.so.2 (speech-dispatcher) is not installed";
    return nullptr;
  }
  // dlsym's pointer is a function's here, as POSIX allows.
  const auto open2 =
      reinterpret_cast<SpdOpen2>(dlsym(library->handle, "spd_open2"));
  library->say = reinterpret_cast<SpdSay>(dlsym(library->handle, "spd_say"));
  library->close =
      reinterpret_cast<SpdClose>(dlsym(library->handle, "spd_close"));
  if (open2 == nullptr || library->say == nullptr ||
      library->close == nullptr) {
    why = "libspeechd.so.2 lacks spd_open2, spd_say or spd_close";
    dlclose(library->handle);
    return nullptr;
  }
  char* error = nullptr;
  const char* user = std::getenv("USER");
  library->connection = open2("cubenets", "main", user ? user : "cubenets",
                              kModeSingle, nullptr, 1, &error);
  if (library->connection == nullptr) {
    why = "cannot reach speech-dispatcher";
    if (error != nullptr) {
      why += std::string(": ") + error;
      // The library's own string, made by malloc.
      std::free(error);  // NOLINT(cppcoreguidelines-no-malloc)
    }
    dlclose(library->handle);
    return nullptr;
  }
  return std::unique_ptr<Speech>(new Speech(std::move(library)));
#else
  why = "speech-dispatcher is not on this system";
  return nullptr;
#endif
}

Speech::Speech(std::unique_ptr<Library> library)
    : library_(std::move(library)) {}

Speech::~Speech() {
#ifdef CUBENETS_HAS_DLOPEN
  // The connection goes first, since the code that closes it lies in the library that dlclose may
  // unload.
  library_->close(library_->connection);
  dlclose(library_->handle);
#endif
}

void Speech::say(std::string_view utf8, int priority) {
  // A string_view need not end in a null character, which the C call relies on.
  const std::string text(utf8);
  // A message that is not said leaves the game as it is: nothing to do.
  library_->say(library_->connection, static_cast<SpdPriority>(priority),
                text.c_str());
}

void Speech::announce(std::string_view utf8, screen::Urgency urgency) {
  say(utf8, urgency == screen::Urgency::Assertive ? kImportant : kMessage);
}

void Speech::describe(const screen::ScreenDescription& screen) {
  if (screen.name != screen_) {
    screen_ = screen.name;
    // Forgotten so that the new screen's target is spoken even when its name is the same as the
    // last one: "Back" focused on one screen and then "Back" on the next is said twice.
    focused_.reset();
    say(screen_, kText);
  }
  if (!screen.focused || *screen.focused >= screen.targets.size()) return;
  const std::string& name = screen.targets[*screen.focused].name;
  if (focused_ == name) return;
  focused_ = name;
  say(name, kText);
}

}  // namespace platform
