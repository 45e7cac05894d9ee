// The baseline for start-up, memory, idle cost and click latency: the least
// an SDL program does to show a 640 × 480 picture in a window.
//
// Usage: bare_window WIDTH HEIGHT [--stay] [--clicks] [--default-renderer]
//
// Opens a window of WIDTH × HEIGHT, presents one black frame (clear and
// present, nothing else) and ends.
// --stay:   then waits for window events (blocked) until closed or SIGTERM.
// --clicks: as --stay, and each button release changes a box of the picture
//           and presents the whole picture again, scaled to the window, as a
//           plain SDL program would (convert, upload, copy, present).
// Like cubenets it loads no GL driver: SDL's software renderer on the X11
// framebuffer. --default-renderer leaves SDL its defaults instead (on X11 an
// OpenGL renderer, which is a software GL with a thread per core on a
// machine without a graphics driver).
// Trace lines on stderr, in the format cubenets writes with
// CUBENETS_TRACE_TIMES: "present NS VERSION", "release NS VERSION",
// "answered NS VERSION", NS from CLOCK_MONOTONIC.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;

void trace(const char* what, unsigned long long version) {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "%s %lld %llu\n", what,
               static_cast<long long>(now.count()), version);
}

int fail(const char* call) {
  std::fprintf(stderr, "bare_window: %s failed: %s\n", call, SDL_GetError());
  return 1;
}

struct Options {
  int width = kPageWidth;
  int height = kPageHeight;
  bool stay = false;
  bool clicks = false;
  bool default_renderer = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: bare_window WIDTH HEIGHT [--stay] "
                 "[--clicks] [--default-renderer]\n");
    return 2;
  }
  options.width = std::atoi(argv[1]);
  options.height = std::atoi(argv[2]);
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stay") == 0) options.stay = true;
    if (std::strcmp(argv[i], "--clicks") == 0)
      options.stay = options.clicks = true;
    if (std::strcmp(argv[i], "--default-renderer") == 0)
      options.default_renderer = true;
  }
  if (!options.default_renderer) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
  SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, 0);
  if (window == nullptr) return fail("SDL_CreateWindow");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return fail("SDL_CreateRenderer");
  SDL_Texture* texture = nullptr;

  std::vector<std::uint8_t> page(kPageWidth * kPageHeight, 0);
  std::vector<std::uint32_t> pixels(page.size());
  constexpr std::array<std::uint32_t, 2> kColours = {0xff000000u, 0xffffff55u};
  unsigned long long version = 0;
  const auto show = [&] {
    if (texture == nullptr) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, kPageWidth,
                                  kPageHeight);
      if (texture == nullptr) return;
    }
    for (std::size_t i = 0; i < page.size(); ++i) pixels[i] = kColours[page[i]];
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kPageWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    trace("present", version);
  };
  // The first frame: the least an SDL program presents.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  trace("present", version);

  for (bool running = options.stay; running;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) != 1) return fail("SDL_WaitEvent");
    if (event.type == SDL_QUIT) running = false;
    if (options.clicks && event.type == SDL_MOUSEBUTTONUP) {
      trace("release", version);
      // A box about the size of a cube edge changes colour.
      for (int y = 100; y < 103; ++y)
        for (int x = 80; x < 180; ++x) page[y * kPageWidth + x] ^= 1;
      ++version;
      trace("answered", version);
      show();
    }
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
