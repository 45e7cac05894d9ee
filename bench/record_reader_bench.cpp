// Reading a class record of a million events, timed by Google Benchmark,
// against its baseline in the same process: finding every line end of the
// same bytes, which any reader must at least do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "game/record/record_reader.h"

namespace {

constexpr int kEvents = 1'000'000;

// A record as a whole school year of one machine might grow: sittings of
// a start, answers of every verdict, an end; names with and without quotes.
const std::string& million_events() {
  static const std::string text = [] {
    const char* verdicts[] = {"right",     "loop",        "pieces",
                              "other-net", "turned-over", "base-elsewhere"};
    std::string t =
        "\xEF\xBB\xBF"
        "format,time,event,name,net,cuts,verdict,seconds\r\n";
    t.reserve(80u * kEvents);
    for (int i = 0; i < kEvents; ++i) {
      const std::string name = i % 3 == 0 ? "\"Sato, Ken\"" : "12";
      const std::string time = "2026-11-05T10:" + std::to_string(10 + i % 50) +
                               ":" + std::to_string(10 + i % 49) + "+09:00";
      if (i % 20 == 0) {
        t += "cubenets-record-1," + time + ",start," + name + ",,,,\r\n";
      } else if (i % 20 == 19) {
        t += "cubenets-record-1," + time + ",end," + name + ",,,,\r\n";
      } else {
        t += "cubenets-record-1," + time + ",answer," + name + "," +
             std::to_string(1 + i % 11) + ",1 2 4 6 8 9 12," + verdicts[i % 6] +
             "," + std::to_string(i % 600) + "\r\n";
      }
    }
    return t;
  }();
  return text;
}

void BM_FindLineEnds(benchmark::State& state) {
  const std::string& text = million_events();
  for (auto _ : state) {
    const auto lines = std::count(text.begin(), text.end(), '\n');
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindLineEnds)->Unit(benchmark::kMillisecond);

void BM_ReadMillionEvents(benchmark::State& state) {
  const std::string& text = million_events();
  for (auto _ : state) {
    const record::Record r = record::read_record_text("bench.csv", text);
    if (r.events.size() != kEvents || !r.problems.empty())
      state.SkipWithError("the record was not read whole");
    benchmark::DoNotOptimize(r.events.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadMillionEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
