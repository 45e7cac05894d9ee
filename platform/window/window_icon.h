// The window's icon: the program's own picture, drawn as the window opens.
#pragma once

struct SDL_Window;

namespace screen {

// The size drawn for the window: desktops scale it for the title bar, the
// task bar and the window switcher.
inline constexpr int kWindowIconSize = 64;

// Gives the window the program's icon (on X11, its _NET_WM_ICON). Without
// one the window still works, so a failure here is not reported. On Windows
// the executable's icon resource already serves every size; nothing is done.
void set_window_icon(SDL_Window* window);

}  // namespace screen
