// Whether the desktop asks programs for less motion: GNOME's
// enable-animations turned off, or Windows' client-area animations.
#pragma once

namespace screen {

enum class DesktopMotion { Full, Reduced };

// Read once at start. Without the desktop's settings library (GIO, loaded
// at run time) or its schema, the answer is Full: nothing depends on it.
DesktopMotion desktop_motion();

}  // namespace screen
