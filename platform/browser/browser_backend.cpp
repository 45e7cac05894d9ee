// The browser backend: events, presenting, waiting and the end, in a web page.
#include "platform/browser/browser_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "screen/palette.h"

// The page's half, platform/browser/browser_backend.js.
extern "C" {
// Returns 1 when the page is shown through WebGL (cubenets_page_show).
int cubenets_page_open(const std::uint32_t* colours);
int cubenets_page_take(int* events, int capacity);
void cubenets_page_canvas_size(int* size);
void cubenets_page_place(int width, int height, int x, int y, int page_width,
                         int page_height);
void cubenets_page_present(const std::uint32_t* pixels, int x, int y, int width,
                           int height);
// `pixels`: the page's 640 × 480 colour indices, of which (x, y, width,
// height) changed.
void cubenets_page_show(const std::uint8_t* pixels, int x, int y, int width,
                        int height);
void cubenets_page_wait(int milliseconds);  // suspends; negative: until input
void cubenets_page_end();                   // suspends for good
int cubenets_page_option(const char* name, char* value, int capacity);
void cubenets_page_announce(const char* utf8, int assertive);
// `names`: the targets' names, each ended by a newline; `fields`: six ints a
// target (role, pressed, left, top, right, bottom); `focused`: -1 for none.
void cubenets_page_describe(const char* name, const char* names,
                            const int* fields, int count, int focused);
int cubenets_page_reduced_motion();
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
constexpr int kEventFields = 4;  // kind, x, y, touch

enum EventKind : int {
  kRelease = 0,
  kPress = 1,
  kMove = 2,
  kResized = 3,
  kToggleScaling = 4,
  kKey = 5,             // x holds the Key
  kVisibility = 6,      // x: 1 hidden, 0 shown
  kFocusTarget = 7,     // x: the target the page's focus moved to
  kActivateTarget = 8,  // x: the target the page clicked
};

constexpr int kTargetFields = 6;

constexpr int kLastKey = static_cast<int>(Key::Escape);
static_assert(static_cast<int>(Key::Tab) == 1 &&
                  static_cast<int>(Key::BackTab) == 2 &&
                  static_cast<int>(Key::Left) == 3 &&
                  static_cast<int>(Key::Down) == 6 &&
                  static_cast<int>(Key::Space) == 7 && kLastKey == 9,
              "the key numbers browser_backend.js sends");

}  // namespace

BrowserBackend::BrowserBackend(ScalingChoice scaling)
    : start_ms_(emscripten_get_now()),
      schedule_(*this, browser_schedule()),
      scaling_(scaling) {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb& rgb = kPalette[i];
    // ImageData holds R, G, B, A bytes; wasm is little-endian.
    colours_[i] = 0xff000000u | std::uint32_t{rgb.b} << 16 |
                  std::uint32_t{rgb.g} << 8 | std::uint32_t{rgb.r};
  }
  through_webgl_ = cubenets_page_open(colours_.data()) != 0;
  lay_out();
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
  std::array<int, kEventFields * kEventsPerTake> events;
  ButtonQueue& buttons = schedule_.buttons();
  int count = 0;
  do {
    count = cubenets_page_take(events.data(), kEventsPerTake);
    for (int i = 0; i < count; ++i) {
      const int* event = &events[kEventFields * i];
      const Pointer at = to_page(event[1], event[2], event[3] != 0);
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
        case kToggleScaling:
          // The tab is the program's whole screen: it counts as filling it.
          scaling_.toggle(true);
          lay_out();
          break;
        case kKey:
          if (event[1] > 0 && event[1] <= kLastKey)
            schedule_.keys().push(static_cast<Key>(event[1]));
          break;
        case kVisibility:
          schedule_.set_watched(event[1] == 0);
          break;
        case kFocusTarget:
          if (event[1] >= 0)
            focus_requests_.push_back(static_cast<std::size_t>(event[1]));
          break;
        case kActivateTarget:
          if (event[1] >= 0 &&
              static_cast<std::size_t>(event[1]) < clicks_.size()) {
            // Press and release in one take, as a quick click: the queue
            // shows the press to at least one poll.
            const Pointer at = clicks_[static_cast<std::size_t>(event[1])];
            buttons.push(true, at);
            buttons.push(false, at);
          }
          break;
        default:
          break;
      }
    }
  } while (count == kEventsPerTake);
}

Pointer BrowserBackend::to_page(int x, int y, bool touch) const {
  // The page half gives positions in canvas pixels.
  Pointer at = page_point(x, y, canvas_size_, canvas_size_, placement_);
  at.touch = touch;
  return at;
}

void BrowserBackend::lay_out() {
  std::array<int, 2> size{};
  cubenets_page_canvas_size(size.data());
  canvas_size_ = {std::max(size[0], 1), std::max(size[1], 1)};
  placement_ = place_page(canvas_size_, scaling_.in_force(true));
  if (through_webgl_) {
    frame_.clear();  // the graphics processor holds the canvas's pixels
    frame_.shrink_to_fit();
  } else {
    frame_.assign(
        static_cast<std::size_t>(canvas_size_.width) * canvas_size_.height,
        0xff000000u);
  }
  cubenets_page_place(canvas_size_.width, canvas_size_.height, placement_.x,
                      placement_.y, placement_.width, placement_.height);
  schedule_.damage();
}

void BrowserBackend::present(const Page& page, bool whole) {
  if (through_webgl_) {
    const PixelRect changed = whole ? PixelRect{0, 0, kPageWidth, kPageHeight}
                                    : changed_rect(page.pixels, shown_);
    if (changed.empty()) return;
    copy_rect(page.pixels, changed, shown_);
    cubenets_page_show(page.pixels.data(), changed.x, changed.y, changed.width,
                       changed.height);
    return;
  }
  const Framebuffer frame{frame_.data(), canvas_size_.width * 4,
                          canvas_size_.width, canvas_size_.height};
  const PixelRect sent = painter_.paint(page.pixels, whole, colours_,
                                        0xff000000u, placement_, frame);
  if (!sent.empty()) {
    cubenets_page_present(frame_.data(), sent.x, sent.y, sent.width,
                          sent.height);
  }
}

void BrowserBackend::wait_until(Nanoseconds deadline) {
  const std::uint64_t arrivals = schedule_.arrivals();
  // At least one wait: with the deadline past it is a bare yield. A resize
  // also ends a wait early; the wait then goes on.
  do {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(
        std::max(deadline - now(), Nanoseconds{0}));
    cubenets_page_wait(static_cast<int>(milliseconds.count()));
    take_events();
  } while (schedule_.arrivals() == arrivals && now() < deadline);
}

void BrowserBackend::wait_for_event() {
  cubenets_page_wait(-1);
  take_events();
}

void BrowserBackend::announce(std::string_view utf8, Urgency urgency) {
  const std::string text(utf8);
  cubenets_page_announce(text.c_str(), urgency == Urgency::Assertive ? 1 : 0);
}

void BrowserBackend::describe(const ScreenDescription& screen) {
  std::string names;
  std::vector<int> fields;
  clicks_.clear();
  for (const AccessibleTarget& t : screen.targets) {
    names += t.name;
    names += '\n';
    fields.insert(fields.end(),
                  {t.role == AccessibleTarget::Role::Toggle ? 1 : 0,
                   t.pressed ? 1 : 0, t.left, t.top, t.right, t.bottom});
    clicks_.push_back({.x = t.click_x, .y = t.click_y});
  }
  static_assert(kTargetFields == 6);
  const std::string name = screen.name;
  cubenets_page_describe(
      name.c_str(), names.c_str(), fields.data(),
      static_cast<int>(screen.targets.size()),
      screen.focused ? static_cast<int>(*screen.focused) : -1);
}

std::optional<FocusRequest> BrowserBackend::read_focus_request() {
  if (focus_requests_.empty()) return std::nullopt;
  const std::size_t target = focus_requests_.front();
  focus_requests_.pop_front();
  return FocusRequest{.kind = FocusRequest::Kind::Focus, .target = target};
}

std::string page_address_option(const char* name) {
  std::array<char, 64> value{};
  const int length =
      cubenets_page_option(name, value.data(), static_cast<int>(value.size()));
  return std::string(value.data(), std::clamp(length, 0, 63));
}

bool prefers_reduced_motion() { return cubenets_page_reduced_motion() != 0; }

}  // namespace screen
