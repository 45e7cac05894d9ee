// Xlib's error and I/O error hooks: one line and status 1, or a harmless race.
#include "platform/window/window_x11_faults.h"

#if defined(__unix__) && !defined(__APPLE__) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#define CUBENETS_WATCH_X11 1
#endif

namespace screen {

#if CUBENETS_WATCH_X11
namespace {

// SDL loads libX11 itself, linked or by dlopen; looking it up here avoids
// linking it a second way. The handle only adds a reference.
void* x11_library() { return dlopen("libX11.so.6", RTLD_LAZY); }

extern "C" int end_for_lost_display(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  std::fprintf(stderr,
               "cubenets: lost the connection to the display %s; ending\n",
               name != nullptr ? name : "");
  // Not exit(): the X call that got here cannot be finished, so nothing
  // that might make X calls may run any more.
  _exit(1);
}

extern "C" int end_for_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
    return 0;  // a message to a window already gone
  }
  char text[160] = "unknown error";
  using GetText = int (*)(Display*, int, char*, int);
  if (void* x11 = x11_library()) {
    if (auto get_text =
            reinterpret_cast<GetText>(dlsym(x11, "XGetErrorText"))) {
      get_text(display, error->error_code, text, sizeof text);
    }
  }
  std::fprintf(stderr,
               "cubenets: the X server refused a request (%s, request %d.%d); "
               "ending\n",
               text, error->request_code, error->minor_code);
  _exit(1);
}

}  // namespace

void watch_x11_faults() {
  void* x11 = x11_library();
  if (x11 == nullptr) return;
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  using SetIoHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"))) {
    set(end_for_x_error);
  }
  if (auto set =
          reinterpret_cast<SetIoHandler>(dlsym(x11, "XSetIOErrorHandler"))) {
    set(end_for_lost_display);
  }
  // The library stays loaded, for SDL and for the handlers above.
}
#else
void watch_x11_faults() {}
#endif

}  // namespace screen
