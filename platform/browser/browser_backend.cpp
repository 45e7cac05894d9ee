// The browser backend: events, presenting, waiting and the end, in a web page.
#include "platform/browser/browser_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "screen/page_fit.h"
#include "screen/palette.h"

// The page's half, platform/browser/browser_backend.js.
extern "C" {
void cubenets_page_open();
int cubenets_page_take(int* triples, int capacity);
void cubenets_page_viewport(int* size);
void cubenets_page_place(int x, int y, int width, int height);
void cubenets_page_present(const std::uint32_t* rgba, int x, int y, int width,
                           int height);
void cubenets_page_wait(int milliseconds);  // suspends; negative: until input
void cubenets_page_end();                   // suspends for good
}

namespace screen {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

CheckInSchedule::Settings browser_schedule() {
  CheckInSchedule::Settings settings;
  // The longest the program runs without letting the browser in; well
  // inside the 10 ms after which a page starts to feel stuck.
  settings.yield_interval = Nanoseconds{5'000'000};
  return settings;
}

constexpr int kEventsPerTake = 32;

enum EventKind : int {
  kRelease = 0,
  kPress = 1,
  kMove = 2,
  kResized = 3,
  kVisibility = 4,  // x: 1 hidden, 0 shown
};

}  // namespace

BrowserBackend::BrowserBackend()
    : start_ms_(emscripten_get_now()), schedule_(*this, browser_schedule()) {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb& rgb = kPalette[i];
    // ImageData holds R, G, B, A bytes; wasm is little-endian.
    colours_[i] = 0xff000000u | std::uint32_t{rgb.b} << 16 |
                  std::uint32_t{rgb.g} << 8 | std::uint32_t{rgb.r};
  }
  pixels_.resize(std::size_t{kPageWidth} * kPageHeight);
  cubenets_page_open();
  take_events();
}

Nanoseconds BrowserBackend::now() {
  return Nanoseconds{
      static_cast<std::int64_t>((emscripten_get_now() - start_ms_) * 1e6)};
}

std::int32_t BrowserBackend::clock_seconds() {
  return static_cast<std::int32_t>(
      std::floor((emscripten_get_now() - start_ms_) / 1000.0));
}

void BrowserBackend::end() {
  cubenets_page_end();
  // The wait above is never woken; the program stays suspended on the end
  // screen until the page is loaded again.
  __builtin_unreachable();
}

void BrowserBackend::take_events() {
  std::array<int, 3 * kEventsPerTake> events;
  ButtonQueue& buttons = schedule_.buttons();
  int count = 0;
  do {
    count = cubenets_page_take(events.data(), kEventsPerTake);
    for (int i = 0; i < count; ++i) {
      const int* event = &events[3 * i];
      const Pointer at{event[1], event[2]};
      switch (event[0]) {
        case kRelease:
        case kPress:
          buttons.push(event[0] == kPress, at);
          break;
        case kMove:
          buttons.move(at);
          break;
        case kResized:
          lay_out();
          break;
        case kVisibility:
          schedule_.set_watched(event[1] == 0);
          break;
        default:
          break;
      }
    }
  } while (count == kEventsPerTake);
}

void BrowserBackend::lay_out() {
  std::array<int, 2> size{};
  cubenets_page_viewport(size.data());
  const PagePlacement placement = place_page({size[0], size[1]});
  cubenets_page_place(placement.x, placement.y, placement.width,
                      placement.height);
}

void BrowserBackend::present(const Page& page, bool whole) {
  const PixelRect rect = whole ? PixelRect{0, 0, kPageWidth, kPageHeight}
                               : changed_rect(page.pixels, shown_);
  if (rect.empty()) return;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kPageWidth;
    std::transform(page.pixels.begin() + row + rect.x,
                   page.pixels.begin() + row + rect.x + rect.width,
                   pixels_.begin() + row + rect.x,
                   [this](std::uint8_t index) { return colours_[index & 15]; });
  }
  copy_rect(page.pixels, rect, shown_);
  cubenets_page_present(pixels_.data(), rect.x, rect.y, rect.width,
                        rect.height);
}

void BrowserBackend::wait_until(Nanoseconds deadline) {
  const std::uint64_t arrivals = schedule_.buttons().arrivals();
  // At least one wait: with the deadline past it is a bare yield. A resize
  // also ends a wait early; the wait then goes on.
  do {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(
        std::max(deadline - now(), Nanoseconds{0}));
    cubenets_page_wait(static_cast<int>(milliseconds.count()));
    take_events();
  } while (schedule_.buttons().arrivals() == arrivals && now() < deadline);
}

void BrowserBackend::wait_for_event() {
  cubenets_page_wait(-1);
  take_events();
}

}  // namespace screen
