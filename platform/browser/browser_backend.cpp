// The browser backend: pacing, input, presenting and the end, in a web page.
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
void cubenets_page_present(const std::uint32_t* rgba);
void cubenets_page_wait(int milliseconds);  // suspends; negative: until input
void cubenets_page_end();                   // suspends for good
int cubenets_page_flag(const char* name);
}

namespace screen {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

// One display frame at 60 Hz: the page is put on the canvas at most this often.
constexpr Nanoseconds kFrame{16'000'000};
// The longest the program runs without letting the browser in; well inside
// the 10 ms after which a page starts to feel stuck.
constexpr Nanoseconds kYieldInterval{5'000'000};
constexpr int kEventsPerTake = 32;

enum EventKind : int {
  kRelease = 0,
  kPress = 1,
  kMove = 2,
  kResized = 3,
  kKey = 4,  // x holds the Key
};

constexpr int kLastKey = static_cast<int>(Key::Escape);
static_assert(static_cast<int>(Key::Tab) == 1 &&
                  static_cast<int>(Key::BackTab) == 2 &&
                  static_cast<int>(Key::Left) == 3 &&
                  static_cast<int>(Key::Down) == 6 &&
                  static_cast<int>(Key::Space) == 7 && kLastKey == 9,
              "the key numbers browser_backend.js sends");

}  // namespace

BrowserBackend::BrowserBackend() : start_ms_(emscripten_get_now()) {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb& rgb = kPalette[i];
    // ImageData holds R, G, B, A bytes; wasm is little-endian.
    colours_[i] = 0xff000000u | std::uint32_t{rgb.b} << 16 |
                  std::uint32_t{rgb.g} << 8 | std::uint32_t{rgb.r};
  }
  pixels_.resize(std::size_t{kPageWidth} * kPageHeight);
  cubenets_page_open();
  pump();
}

bool BrowserBackend::page_flag(const char* name) {
  return cubenets_page_flag(name) != 0;
}

Nanoseconds BrowserBackend::elapsed() const {
  return Nanoseconds{
      static_cast<std::int64_t>((emscripten_get_now() - start_ms_) * 1e6)};
}

std::int32_t BrowserBackend::clock_seconds() {
  return static_cast<std::int32_t>(
      std::floor((emscripten_get_now() - start_ms_) / 1000.0));
}

int BrowserBackend::read_button() {
  const int state = buttons_.poll();
  pacer_.note_button(state);
  return state;
}

void BrowserBackend::end() {
  cubenets_page_end();
  // The wait above is never woken; the program stays suspended on the end
  // screen until the page is loaded again.
  __builtin_unreachable();
}

void BrowserBackend::check_in() {
  const Nanoseconds now = elapsed();
  pump();
  present_if_due(now);
  const Pacer::Decision decision = pacer_.settle(now);
  // A key taken in but not yet read is input to answer, not idleness: a key
  // changes nothing the pacer sees.
  if (decision.idle && keys_.waiting() == 0) {
    wait_for_input();
  } else if (decision.sleep > Nanoseconds{0}) {
    wait(decision.sleep);
  } else if (now - last_yield_ >= kYieldInterval) {
    wait(Nanoseconds{0});
  }
}

void BrowserBackend::pump() {
  std::array<int, 3 * kEventsPerTake> events;
  int count = 0;
  do {
    count = cubenets_page_take(events.data(), kEventsPerTake);
    for (int i = 0; i < count; ++i) {
      const int* event = &events[3 * i];
      const Pointer at{event[1], event[2]};
      switch (event[0]) {
        case kRelease:
        case kPress:
          buttons_.push(event[0] == kPress, at);
          break;
        case kMove:
          buttons_.move(at);
          break;
        case kResized:
          lay_out();
          break;
        case kKey:
          if (event[1] > 0 && event[1] <= kLastKey)
            keys_.push(static_cast<Key>(event[1]));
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

bool BrowserBackend::present_pending() const {
  return page_ != nullptr && (!shown_any_ || page_->version != shown_version_);
}

void BrowserBackend::present_if_due(Nanoseconds now) {
  if (!present_pending() || now - last_present_ < kFrame) return;
  last_present_ = now;
  present();
}

void BrowserBackend::present() {
  std::transform(page_->pixels.begin(), page_->pixels.end(), pixels_.begin(),
                 [this](std::uint8_t index) { return colours_[index & 15]; });
  cubenets_page_present(pixels_.data());
  shown_version_ = page_->version;
  shown_any_ = true;
}

void BrowserBackend::wait(Nanoseconds timeout) {
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(
      std::max(timeout, Nanoseconds{0}));
  cubenets_page_wait(static_cast<int>(milliseconds.count()));
  last_yield_ = elapsed();
}

void BrowserBackend::wait_for_input() {
  if (present_pending()) {
    // Show the page once its frame is due; input ends the wait early.
    wait(last_present_ + kFrame - elapsed());
    present_if_due(elapsed());
    return;
  }
  cubenets_page_wait(-1);
  last_yield_ = elapsed();
}

}  // namespace screen
