// The primitives, the program's figures and presenting, timed by Google
// Benchmark. Each figure has its baseline here, run in the same process:
// the flood fill of the whole page against a memset of the page, presenting
// against what a plain SDL program does for the same picture.
//
// The window benchmarks need a display (Xvfb); without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "figures/cube_faces.h"
#include "figures/net_figures.h"
#include "game/cube_opening.h"
#include "game/folding/net_on_cube.h"
#include "game/opening_frame.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/window_frame.h"
#include "screen/page.h"
#include "screen/page_blit.h"
#include "screen/page_fit.h"
#include "screen/palette.h"
#include "screen/primitives.h"
#include "screen/screen.h"
#include "screen/sharp_scale.h"

namespace {

using screen::kPageHeight;
using screen::kPageWidth;

// ---- flood fill against memset ------------------------------------------

void BM_MemsetPage(benchmark::State& state) {
  auto page = std::make_unique<screen::Page>();
  int colour = 0;
  for (auto _ : state) {
    std::memset(page->pixels.data(), colour++ & 15, page->pixels.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * page->pixels.size());
}
BENCHMARK(BM_MemsetPage);

// The whole page is one region: the fill paints every pixel.
void BM_PaintRegionWholePage(benchmark::State& state) {
  auto page = std::make_unique<screen::Page>();
  for (auto _ : state) {
    screen::paint_region(*page, 320, 240, 5, 15);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * page->pixels.size());
}
BENCHMARK(BM_PaintRegionWholePage);

// ---- the program's figures, on the headless backend ----------------------

// The program after StartUp; each timed drawing starts from that page again
// (restored outside the timing), so that every iteration draws the same.
struct HeadlessProgram {
  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
  screen::Page start;
  HeadlessProgram() {
    program.StartUp();
    start = screen.page();
  }
  void restore(benchmark::State& state) {
    state.PauseTiming();
    screen.page().pixels = start.pixels;
    state.ResumeTiming();
  }
};

void BM_DrawCube(benchmark::State& state) {
  auto run = std::make_unique<HeadlessProgram>();
  for (auto _ : state) {
    run->restore(state);
    run->program.X = 80;
    run->program.Y = 80;
    run->program.DrawCube();
  }
}
BENCHMARK(BM_DrawCube)->Unit(benchmark::kMicrosecond);

void BM_DrawNet(benchmark::State& state) {
  auto run = std::make_unique<HeadlessProgram>();
  const int net = static_cast<int>(state.range(0));
  for (auto _ : state) {
    run->restore(state);
    run->program.X = 200;
    run->program.Y = 50;
    run->program.DrawNet(net);
  }
}
BENCHMARK(BM_DrawNet)->DenseRange(1, 11)->Unit(benchmark::kMicrosecond);

// The clock stands still: a solving time of 0 s earns all five rings.
void BM_ShowRatingFullTarget(benchmark::State& state) {
  auto run = std::make_unique<HeadlessProgram>();
  for (auto _ : state) {
    run->restore(state);
    run->program.STIM = 0;
    run->program.ShowRating();
  }
}
BENCHMARK(BM_ShowRatingFullTarget)->Unit(benchmark::kMicrosecond);

// ---- a frame of the cube opening, filled against wires -------------------

// Every frame of every net's opening (its first accepted cuts) on the page
// DrawNet leaves; items are frames. The baseline draws the same faces as
// outlines over the kept page, as the opening did before it was filled.
struct OpeningRun {
  HeadlessProgram run;
  std::vector<std::unique_ptr<game::CubeOpening>> openings;
  std::vector<game::OpeningPages> pages;
  screen::PageArea under;
  static constexpr int kTop = 50;
  OpeningRun() {
    for (int net = 1; net <= 11; ++net) {
      const folding::NetOnCube folded = folding::fold_net(net);
      std::bitset<12> cuts;
      for (const folding::OutlineEdge& e : folded.edges)
        cuts[e.cube_edge - 1] = true;
      openings.push_back(std::make_unique<game::CubeOpening>(
          folded, *folding::squares_of_faces(folded, cuts), figures::kNetOrigin,
          figures::kNetSquare, kTop));
      run.program.X = 200;
      run.program.Y = 50;
      run.program.DrawNet(net);
      pages.push_back(
          game::keep_opening_pages(run.screen.page(), *openings.back(), kTop));
    }
    under = screen::save_area(run.screen.page(), 0, kTop,
                              screen::kPageWidth - 1, screen::kPageHeight - 1);
  }
};

void BM_OpeningFrameWires(benchmark::State& state) {
  auto o = std::make_unique<OpeningRun>();
  screen::Page& page = o->run.screen.page();
  std::int64_t frames = 0;
  for (auto _ : state)
    for (const auto& opening : o->openings)
      for (int f = 0; f < opening->frames(); ++f, ++frames) {
        screen::restore_area(page, o->under);
        for (const game::OpeningFace& face : opening->frame(f)) {
          const bool base = face.face == figures::kBaseCubeFace;
          screen::fill_polygon(page, face.polygon, base ? 3 : 0);
          for (const auto& [a, b] : face.sides)
            screen::draw_line(page, a.x, a.y, b.x, b.y, 9,
                              screen::LineMode::Line, 0);
        }
        benchmark::ClobberMemory();
      }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_OpeningFrameWires)->Unit(benchmark::kMillisecond);

void BM_OpeningFrameFilled(benchmark::State& state) {
  auto o = std::make_unique<OpeningRun>();
  screen::Page& page = o->run.screen.page();
  std::int64_t frames = 0;
  for (auto _ : state)
    for (std::size_t n = 0; n < o->openings.size(); ++n)
      for (int f = 0; f < o->openings[n]->frames(); ++f, ++frames) {
        game::draw_opening_frame(page, o->pages[n], o->openings[n]->frame(f),
                                 9);
        benchmark::ClobberMemory();
      }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_OpeningFrameFilled)->Unit(benchmark::kMillisecond);

// ---- presenting -----------------------------------------------------------

// Two pages that differ everywhere, so each present shows a changed page.
struct TwoPages {
  std::unique_ptr<screen::Page> pages[2] = {std::make_unique<screen::Page>(),
                                            std::make_unique<screen::Page>()};
  TwoPages() {
    for (int i = 0; i < kPageWidth * kPageHeight; ++i) {
      pages[0]->pixels[i] = static_cast<std::uint8_t>(i % 16);
      pages[1]->pixels[i] = static_cast<std::uint8_t>((i + 1) % 16);
    }
  }
  const screen::Page& next() { return *pages[++shown & 1]; }
  unsigned shown = 0;
};

screen::PixelColours xrgb_colours() {
  screen::PixelColours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const screen::Rgb& c = screen::kPalette[i];
    colours[i] = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  }
  return colours;
}

// Indices to pixels alone, into memory: the whole page at a whole scale.
void BM_DrawPageBlocks(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  TwoPages pages;
  const screen::Size size{kPageWidth * scale, kPageHeight * scale};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) *
                                    size.height);
  const screen::Framebuffer frame{pixels.data(), size.width * 4, size.width,
                                  size.height};
  const screen::PagePlacement placement = screen::place_page(size);
  const screen::PixelColours colours = xrgb_colours();
  for (auto _ : state) {
    screen::draw_page(pages.next().pixels, {0, 0, kPageWidth, kPageHeight},
                      colours, placement, frame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawPageBlocks)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// The same by sharp scaling: the whole page filling a screen of the size
// given (1366 × 768 → 1024 × 768; 1920 × 1080 → 1440 × 1080). The two pages
// differ in every pixel and from each neighbour, so every edge is blended.
void BM_DrawPageFill(benchmark::State& state) {
  TwoPages pages;
  const screen::Size size{static_cast<int>(state.range(0)),
                          static_cast<int>(state.range(1))};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) *
                                    size.height);
  const screen::Framebuffer frame{pixels.data(), size.width * 4, size.width,
                                  size.height};
  const screen::PagePlacement placement =
      screen::place_page(size, screen::Scaling::Fill);
  const screen::PixelColours colours = xrgb_colours();
  screen::SharpScaler scaler;
  for (auto _ : state) {
    screen::draw_page(pages.next().pixels, {0, 0, kPageWidth, kPageHeight},
                      colours, placement, frame, scaler);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawPageFill)
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// Finding what changed: an edge's worth of pixels differs.
void BM_ChangedRectEdge(benchmark::State& state) {
  auto page = std::make_unique<screen::PagePixels>();
  auto shown = std::make_unique<screen::PagePixels>();
  for (int x = 80; x < 180; ++x) (*page)[100 * kPageWidth + x] = 11;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen::changed_rect(*page, *shown));
  }
}
BENCHMARK(BM_ChangedRectEdge)->Unit(benchmark::kMicrosecond);

// A window of the page's size at a scale, on the display in DISPLAY.
struct TestWindow {
  SDL_Window* window = nullptr;
  bool ok = false;
  explicit TestWindow(screen::Size size, bool software_renderer = false) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (software_renderer) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, size.width, size.height, 0);
    ok = window != nullptr;
  }
  ~TestWindow() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  explicit TestWindow(int scale, bool software_renderer = false)
      : TestWindow(screen::Size{kPageWidth * scale, kPageHeight * scale},
                   software_renderer) {}
  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
    }
  }
};

// The window's framebuffer size in pixels, as the window backend reads it.
screen::Size framebuffer_size(SDL_Window* window) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return {0, 0};
  return {surface->w, surface->h};
}

// cubenets' present of a changed page: indices to the window's pixels and
// the upload to the display (the X server has it when this returns).
void present_changed_pages(benchmark::State& state, screen::Size window,
                           screen::Scaling scaling) {
  TestWindow test(window);
  if (!test.ok) {
    state.SkipWithError("no display");
    return;
  }
  TwoPages pages;
  screen::WindowFrame frame(test.window);
  const screen::PagePlacement placement =
      screen::place_page(framebuffer_size(test.window), scaling);
  frame.show(pages.next(), placement, true);
  for (auto _ : state) {
    frame.show(pages.next(), placement, false);
  }
  test.pump();
}

// cubenets' present after a click: one edge of the cube changed colour.
void present_edge_changes(benchmark::State& state, screen::Size window,
                          screen::Scaling scaling) {
  TestWindow test(window);
  if (!test.ok) {
    state.SkipWithError("no display");
    return;
  }
  auto page = std::make_unique<screen::Page>();
  screen::WindowFrame frame(test.window);
  const screen::PagePlacement placement =
      screen::place_page(framebuffer_size(test.window), scaling);
  frame.show(*page, placement, true);
  std::uint8_t colour = 7;
  for (auto _ : state) {
    colour = colour == 7 ? 11 : 7;
    for (int y = 129; y <= 131; ++y)
      for (int x = 80; x <= 180; ++x) page->pixels[y * kPageWidth + x] = colour;
    frame.show(*page, placement, false);
  }
  test.pump();
}

// A window of whole multiples of the page, the page in crisp blocks.
screen::Size scaled_window(const benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  return {kPageWidth * scale, kPageHeight * scale};
}

// A window of a whole screen's size (as in full screen), the page filling it.
screen::Size screen_window(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

void BM_PresentChangedPage(benchmark::State& state) {
  present_changed_pages(state, scaled_window(state), screen::Scaling::Crisp);
}
BENCHMARK(BM_PresentChangedPage)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PresentEdgeChange(benchmark::State& state) {
  present_edge_changes(state, scaled_window(state), screen::Scaling::Crisp);
}
BENCHMARK(BM_PresentEdgeChange)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PresentChangedPageFill(benchmark::State& state) {
  present_changed_pages(state, screen_window(state), screen::Scaling::Fill);
}
// The screens the fill goal covers, up to 5K (scales 1.6 to 6).
void fill_screens(benchmark::internal::Benchmark* bench) {
  for (const auto& [width, height] :
       {std::pair{1366, 768}, std::pair{1920, 1080}, std::pair{2560, 1440},
        std::pair{3200, 1800}, std::pair{3840, 2160}, std::pair{5120, 2880}})
    bench->Args({width, height});
}

BENCHMARK(BM_PresentChangedPageFill)
    ->Apply(fill_screens)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Baseline for the fill present: the least any present drawn on the
// processor costs at the window's size, every pixel of the window surface
// written (one colour, alternating) and the surface sent to the display.
void BM_PresentFloor(benchmark::State& state) {
  TestWindow test(screen_window(state));
  if (!test.ok) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(test.window);
  if (surface == nullptr) {
    state.SkipWithError("no window surface");
    return;
  }
  std::uint32_t colour = 0;
  for (auto _ : state) {
    colour ^= 0x00ffffffu;
    if (SDL_FillRect(surface, nullptr, colour) != 0 ||
        SDL_UpdateWindowSurface(test.window) != 0) {
      state.SkipWithError("cannot present");
      break;
    }
  }
  test.pump();
}
BENCHMARK(BM_PresentFloor)
    ->Apply(fill_screens)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PresentEdgeChangeFill(benchmark::State& state) {
  present_edge_changes(state, screen_window(state), screen::Scaling::Fill);
}
BENCHMARK(BM_PresentEdgeChangeFill)
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Baseline: a plain SDL program's present of a changed page with SDL's
// software renderer: convert to a streaming texture, copy it scaled, present.
void BM_RendererPresentChangedPage(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  TestWindow test(scale, true);
  if (!test.ok) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(test.window, -1, 0);
  SDL_Texture* texture =
      renderer == nullptr
          ? nullptr
          : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STREAMING, kPageWidth,
                              kPageHeight);
  if (texture == nullptr) {
    state.SkipWithError("no renderer");
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    return;
  }
  TwoPages pages;
  screen::PixelColours colours = xrgb_colours();
  for (auto& c : colours) c |= 0xff000000u;
  std::vector<std::uint32_t> pixels(kPageWidth * kPageHeight);
  for (auto _ : state) {
    const screen::Page& page = pages.next();
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = colours[page.pixels[i] & 15];
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kPageWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  test.pump();
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_RendererPresentChangedPage)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
