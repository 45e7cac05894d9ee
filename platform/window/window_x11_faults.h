// What the window does when X goes wrong under it.
//
// Xlib's own handlers print several lines and call exit() from inside
// whatever X call noticed the fault, running exit handlers and destructors
// over a half-finished SDL call. Once watched:
// - The display going away (the X server ends, the connection breaks)
//   writes one line naming the display to stderr and ends the process at
//   once with status 1.
// - A message sent to a window that no longer exists is dropped silently.
//   SDL sends itself a wake-up message from a second connection whenever an
//   event arrives while it waits; when that event is the window being
//   closed, the window can be gone before the server reads the message, and
//   Xlib's default handler would then end a cleanly closed program with
//   status 1. (Drag-and-drop and clipboard replies to vanished windows are
//   the same harmless race.)
// - Any other X error writes one line and ends with status 1, as Xlib would.
#pragma once

namespace screen {

// Call before SDL_Init, so that SDL's own error hook passes errors on to
// these handlers and restores them, not Xlib's, when it shuts down. Without
// libX11 (another platform) nothing changes.
void watch_x11_faults();

}  // namespace screen
