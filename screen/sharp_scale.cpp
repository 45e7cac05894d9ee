// Sharp scaling and area averaging of the page into a framebuffer.
#include "screen/sharp_scale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {
namespace {

constexpr std::uint32_t kLow = 0x00ff00ffu;   // bytes 0 and 2
constexpr std::uint32_t kHigh = 0xff00ff00u;  // bytes 1 and 3
constexpr std::uint32_t kHalf = 0x00800080u;  // rounding, in both lanes

// a·wa + b·(256 − wa), each byte on its own, rounded. The two bytes of a
// lane hold at most 255 · 256 + 128 between them, so nothing carries.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa) {
  const std::uint32_t wb = 256 - wa;
  const std::uint32_t low = (((a & kLow) * wa + (b & kLow) * wb + kHalf) >> 8);
  const std::uint32_t high =
      ((a >> 8) & kLow) * wa + ((b >> 8) & kLow) * wb + kHalf;
  return (low & kLow) | (high & kHigh);
}

// Two rows mixed with one weight, byte by byte, as mix() does.
void mix_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t wa,
              int count, std::uint32_t* out) {
  int j = 0;
#if defined(__SSE2__)
  // SSE2 is part of every x86-64; other machines take the plain loop.
  const __m128i zero = _mm_setzero_si128();
  const __m128i weight_a = _mm_set1_epi16(static_cast<short>(wa));
  const __m128i weight_b = _mm_set1_epi16(static_cast<short>(256 - wa));
  const __m128i half = _mm_set1_epi16(128);
  const auto lanes = [&](__m128i x, __m128i y) {
    // 16-bit lanes: at most 255 · 256 + 128, so the low 16 bits are exact.
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, weight_a),
                                    _mm_mullo_epi16(y, weight_b)),
                      half);
    return _mm_srli_epi16(sum, 8);
  };
  for (; j + 4 <= count; j += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + j));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j));
    const __m128i low =
        lanes(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
    const __m128i high =
        lanes(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                     _mm_packus_epi16(low, high));
  }
#endif
  for (; j < count; ++j) out[j] = mix(a[j], b[j], wa);
}

// Σ weight · colour over colours whose weights add up to 256.
struct Sum {
  std::uint32_t low = kHalf;
  std::uint32_t high = kHalf;
  void add(std::uint32_t colour, std::uint32_t weight) {
    low += (colour & kLow) * weight;
    high += ((colour >> 8) & kLow) * weight;
  }
  std::uint32_t value() const { return ((low >> 8) & kLow) | (high & kHigh); }
};

bool same_placement(const PagePlacement& a, const PagePlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height && a.whole_scale == b.whole_scale;
}

}  // namespace

AxisTaps axis_taps(int output_extent, int page_extent) {
  AxisTaps taps;
  const long long w = std::max(output_extent, 1);
  const long long p = std::max(page_extent, 1);
  taps.count_max =
      static_cast<int>(std::min<long long>(p, (p + w - 1) / w + 1));
  taps.first.resize(w);
  taps.count.resize(w);
  taps.weights.assign(static_cast<std::size_t>(w) * taps.count_max, 0);
  // Output pixel j covers page positions [j·p, (j + 1)·p) in units of 1/w
  // of a page pixel. Weights are taken from the rounded running total of
  // the covered length, so that they add up to exactly 256.
  const auto rounded = [p](long long covered) {
    return static_cast<int>((covered * 512 + p) / (2 * p));
  };
  for (long long j = 0; j < w; ++j) {
    const long long start = j * p;
    const long long end = start + p;
    const long long first = start / w;
    const long long last = (end - 1) / w;
    std::uint16_t* weights =
        taps.weights.data() + static_cast<std::size_t>(j) * taps.count_max;
    int count = 0;
    int skipped = 0;  // leading page pixels whose share rounds to nothing
    int total = 0;
    for (long long i = first; i <= last; ++i) {
      const int upto = rounded(std::min(end, (i + 1) * w) - start);
      const int weight = upto - total;
      total = upto;
      if (weight == 0 && count == 0) {
        ++skipped;
        continue;
      }
      weights[count++] = static_cast<std::uint16_t>(weight);
    }
    while (count > 1 && weights[count - 1] == 0) --count;
    taps.first[j] = static_cast<int>(first) + skipped;
    taps.count[j] = count;
  }
  return taps;
}

OutputSpan output_span(int page_start, int page_end, int output_extent,
                       int page_extent) {
  const long long w = output_extent;
  const long long p = std::max(page_extent, 1);
  return {static_cast<int>(page_start * w / p),
          static_cast<int>((page_end * w + p - 1) / p)};
}

void SharpScaler::prepare(const PagePlacement& placement,
                          const PixelColours& colours) {
  if (prepared_ && same_placement(placement, placement_) &&
      colours == colours_) {
    return;
  }
  prepared_ = true;
  placement_ = placement;
  colours_ = colours;
  across_ = axis_taps(placement.width, kPageWidth);
  down_ = axis_taps(placement.height, kPageHeight);
  columns_.clear();
  pair_colours_.clear();
  groups_.clear();
  group_colours_.clear();
  if (across_.count_max <= 2) {
    // One slot per weight the row uses; a single tap is a weight of 256.
    std::vector<int> slot_of(257, -1);
    columns_.resize(across_.size());
    for (int j = 0; j < across_.size(); ++j) {
      const int weight = across_.count[j] == 1 ? 256 : across_.weights_of(j)[0];
      if (slot_of[weight] < 0) {
        slot_of[weight] = static_cast<int>(pair_colours_.size() / 256);
        for (int pair = 0; pair < 256; ++pair) {
          pair_colours_.push_back(
              mix(colours[pair & 15], colours[pair >> 4], weight));
        }
      }
      columns_[j] = static_cast<std::uint32_t>(across_.first[j]) |
                    static_cast<std::uint32_t>(slot_of[weight]) << 16;
    }
    prepare_groups();
  }
  row_stride_ = placement.width + kGroup;
  scaled_.resize(static_cast<std::size_t>(down_.count_max) * row_stride_);
  sources_.assign(down_.count_max, nullptr);
}

void SharpScaler::prepare_groups() {
  // A scale of p/q in lowest terms repeats every q page pixels: 4 patterns
  // at 1440 of 640, 5 at 1024. Beyond kMaxPatterns the row is made column
  // by column instead, which costs about twice as much.
  constexpr int kMaxPatterns = 16;
  std::vector<std::uint32_t> groups(kPageWidth, 0);
  std::vector<int> starts(kPageWidth + 1, across_.size());
  std::vector<std::vector<std::uint32_t>> patterns;  // slots per pattern
  int j = 0;
  for (int i = 0; i < kPageWidth; ++i) {
    starts[i] = j;
    std::vector<std::uint32_t> slots;
    while (j < across_.size() && across_.first[j] == i) {
      slots.push_back(columns_[j] >> 16);
      ++j;
    }
    if (static_cast<int>(slots.size()) > kGroup) return;
    auto found = std::find(patterns.begin(), patterns.end(), slots);
    if (found == patterns.end()) {
      if (static_cast<int>(patterns.size()) == kMaxPatterns) return;
      patterns.push_back(slots);
      found = patterns.end() - 1;
    }
    groups[i] = static_cast<std::uint32_t>(found - patterns.begin()) << 8 |
                static_cast<std::uint32_t>(slots.size());
  }
  if (j != across_.size()) return;  // columns out of order: not expected
  std::size_t widest = 0;
  for (const auto& pattern : patterns)
    widest = std::max(widest, pattern.size());
  const int width = widest <= 4 ? 4 : kGroup;
  group_colours_.assign(patterns.size() * 256 * width, 0);
  for (std::size_t g = 0; g < patterns.size(); ++g)
    for (int pair = 0; pair < 256; ++pair)
      for (std::size_t k = 0; k < patterns[g].size(); ++k)
        group_colours_[(g * 256 + pair) * width + k] =
            pair_colours_[patterns[g][k] * 256 + pair];
  group_width_ = width;
  groups_ = std::move(groups);
  group_start_ = std::move(starts);
}

template <int kWidth>
void SharpScaler::copy_groups(const std::uint8_t* pairs, int first_pixel,
                              int last_pixel, std::uint32_t* row) const {
  std::uint32_t* out = row + group_start_[first_pixel];
  const std::uint32_t* colours = group_colours_.data();
  const std::uint32_t* groups = groups_.data();
  for (int i = first_pixel; i <= last_pixel; ++i) {
    const std::uint32_t group = groups[i];
    std::memcpy(out, colours + ((group >> 8 << 8) + pairs[i]) * kWidth,
                kWidth * sizeof(std::uint32_t));
    out += group & 0xff;
  }
}

void SharpScaler::scale_row(const std::uint8_t* source, int first, int end,
                            std::uint32_t* row) {
  const auto pair_at = [source](int i) {
    const int right = i + 1 < kPageWidth ? source[i + 1] : source[i];
    return (source[i] & 15) | (right & 15) << 4;
  };
  if (!groups_.empty()) {
    // One copy of kGroup colours per page pixel, of which the group's
    // count are kept: the next group overwrites the rest.
    const int first_pixel = across_.first[first];
    const int last_pixel = across_.first[end - 1];
    std::uint8_t pairs[kPageWidth];
    int i = first_pixel;
#if defined(__SSE2__)
    // SSE2 is part of every x86-64; other machines take the plain loop.
    const __m128i low = _mm_set1_epi8(15);
    for (; i + 16 < last_pixel; i += 16) {
      const __m128i left = _mm_and_si128(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), low);
      const __m128i right = _mm_and_si128(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 1)),
          low);
      // Bytes of at most 15 shift left by 4 within their 16-bit lanes
      // without reaching the next byte.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + i),
                       _mm_or_si128(left, _mm_slli_epi16(right, 4)));
    }
#endif
    for (; i < last_pixel; ++i) {
      pairs[i] = static_cast<std::uint8_t>((source[i] & 15) |
                                           (source[i + 1] & 15) << 4);
    }
    pairs[last_pixel] = static_cast<std::uint8_t>(pair_at(last_pixel));
    if (group_width_ == 4) {
      copy_groups<4>(pairs, first_pixel, last_pixel, row);
    } else {
      copy_groups<kGroup>(pairs, first_pixel, last_pixel, row);
    }
    return;
  }
  if (!columns_.empty()) {
    const std::uint32_t* colours = pair_colours_.data();
    for (int j = first; j < end; ++j) {
      const std::uint32_t column = columns_[j];
      row[j] = colours[(column >> 16) * 256 + pair_at(column & 0xffff)];
    }
    return;
  }
  for (int j = first; j < end; ++j) {
    const std::uint8_t* at = source + across_.first[j];
    const std::uint16_t* weights = across_.weights_of(j);
    Sum sum;
    for (int t = 0; t < across_.count[j]; ++t)
      sum.add(colours_[at[t] & 15], weights[t]);
    row[j] = sum.value();
  }
}

PixelRect SharpScaler::draw(const PagePixels& page, PixelRect rect,
                            const PixelColours& colours,
                            const PagePlacement& placement,
                            Framebuffer target) {
  rect = intersect(rect, {0, 0, kPageWidth, kPageHeight});
  if (rect.empty() || placement.width <= 0 || placement.height <= 0) return {};
  const OutputSpan columns =
      output_span(rect.x, rect.x + rect.width, placement.width, kPageWidth);
  const OutputSpan rows =
      output_span(rect.y, rect.y + rect.height, placement.height, kPageHeight);
  const PixelRect out = intersect(
      {placement.x + columns.first, placement.y + rows.first,
       columns.end - columns.first, rows.end - rows.first},
      intersect({placement.x, placement.y, placement.width, placement.height},
                {0, 0, target.width, target.height}));
  if (out.empty()) return {};
  prepare(placement, colours);

  const int first_column = out.x - placement.x;
  const int end_column = first_column + out.width;
  // The page rows an output row needs, scaled along the row: consecutive
  // rows go to different slots, and each is scaled once per draw. What a
  // slot holds is this draw's alone: the next draw may have another page,
  // other columns, so it starts with every slot empty.
  const int slots = down_.count_max;
  std::vector<int> held(slots, -1);  // the page row in each slot
  const auto scaled_page_row = [&](int row) -> const std::uint32_t* {
    const int slot = row % slots;
    std::uint32_t* buffer =
        scaled_.data() + static_cast<std::size_t>(slot) * row_stride_;
    if (held[slot] != row) {
      scale_row(page.data() + static_cast<std::size_t>(row) * kPageWidth,
                first_column, end_column, buffer);
      held[slot] = row;
    }
    return buffer + first_column;
  };

  const std::size_t bytes = static_cast<std::size_t>(out.width) * 4;
  for (int k = out.y - placement.y; k < out.y - placement.y + out.height; ++k) {
    std::uint32_t* dest = frame_row(target, placement.y + k) + out.x;
    const int first = down_.first[k];
    const std::uint16_t* weights = down_.weights_of(k);
    const int count = down_.count[k];
    if (count == 1) {
      std::memcpy(dest, scaled_page_row(first), bytes);
    } else if (count == 2) {
      const std::uint32_t* a = scaled_page_row(first);
      const std::uint32_t* b = scaled_page_row(first + 1);
      mix_rows(a, b, weights[0], out.width, dest);
    } else {
      for (int t = 0; t < count; ++t) sources_[t] = scaled_page_row(first + t);
      for (int j = 0; j < out.width; ++j) {
        Sum sum;
        for (int t = 0; t < count; ++t) sum.add(sources_[t][j], weights[t]);
        dest[j] = sum.value();
      }
    }
  }
  return out;
}

}  // namespace screen
