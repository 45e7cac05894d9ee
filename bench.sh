#!/bin/sh
# Builds the benchmarks (installing what is missing) and runs them all,
# each figure against its goal and a baseline taken in the same run.
# The figures and how to read them: docs/performance.md.
#   ./bench.sh            every benchmark, as documented (about 5 minutes)
#   ./bench.sh --quick    fewer repetitions, for a look while working
#   ./bench.sh --only clicks crisp   some of: idle idle_fill pauses clicks
#                                    clicks_fill remote crisp startup
#                                    primitives headless browser web
#                                    browser_scaling records quota
set -eu
cd "$(dirname "$0")"
. scripts/packages.sh
# shellcheck disable=SC2086
sh scripts/ensure-packages.sh $BENCH_PACKAGES

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBENETS_BENCH=ON -DCUBENETS_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target cubenets cubenets-replay \
  bare_window pause_duration primitives_bench record_reader_bench figures_json
python3 bench/run_benchmarks.py build-bench --figures build-bench/figures.json "$@"
