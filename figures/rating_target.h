// The rating target: its rings and the time bands that choose how many.
#pragma once

#include <array>
#include <limits>

namespace figures {

struct TargetCentre {
  int x, y;
};
inline constexpr TargetCentre kTargetCentre = {.x = 370, .y = 200};
// Every circle and fill of the target, and the border its fills stop at.
inline constexpr int kTargetColour = 13;

// Rings are numbered from the inside out. Each is an outer circle, an inner
// one 10 pixels smaller and a fill started straight above the centre. The
// fills of rings 1 to 3 start on their own inner circle, a border pixel, so
// with this runtime's fill rule they paint nothing and those rings show as
// two circles.
struct Ring {
  int ring;
  int outer;  // radius of the outer circle
  int inner;  // radius of the inner circle
  struct {
    int x, y;
  } paint;  // where the fill starts
};

inline constexpr std::array<Ring, 5> kRings = {{
    {.ring = 1, .outer = 30, .inner = 20, .paint = {370, 180}},  // innermost
    {.ring = 2, .outer = 60, .inner = 50, .paint = {370, 150}},
    {.ring = 3, .outer = 90, .inner = 80, .paint = {370, 120}},
    {.ring = 4, .outer = 120, .inner = 110, .paint = {370, 95}},
    {.ring = 5, .outer = 150, .inner = 140, .paint = {370, 70}},  // outermost
}};

// The first band whose lower bound the time reaches picks the innermost ring
// drawn; every ring from there out is drawn. The last band takes every
// smaller time, a negative one (the clock went back) included.
struct TimeBand {
  float from_seconds;
  int first_ring;
};

inline constexpr std::array<TimeBand, 5> kTimeBands = {{
    {.from_seconds = 120, .first_ring = 5},  // two minutes or more: 1 ring
    {.from_seconds = 60, .first_ring = 4},   // a minute or more: 2 rings
    {.from_seconds = 30, .first_ring = 3},   // 3 rings
    {.from_seconds = 20, .first_ring = 2},   // 4 rings
    {.from_seconds = -std::numeric_limits<float>::infinity(),
     .first_ring = 1},  // below 20 seconds: all 5 rings
}};

}  // namespace figures
