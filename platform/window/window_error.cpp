// Warnings of SDL failures that the window outlives.
#include "platform/window/window_error.h"

#include <SDL.h>

#include <cstdio>

namespace screen {

void warn_sdl_failure(const char* what) {
  std::fprintf(stderr, "cubenets: %s: %s\n", what, SDL_GetError());
}

}  // namespace screen
