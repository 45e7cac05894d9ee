#!/bin/sh
# The long forms of the reliability checks (the test command runs short ones):
#   - each fuzz target for CUBENETS_FUZZ_SECONDS (default 600);
#   - 1,000,000 random input events through the whole program;
#   - 10,000 solved puzzles in one run, with resident memory watched;
#   - valgrind memcheck over a replayed session;
#   - how fast the window ends after a close, SIGTERM, SIGHUP or a lost
#     display, in each phase of the game.
set -eu
cd "$(dirname "$0")"
. scripts/packages.sh
# shellcheck disable=SC2086
sh scripts/ensure-packages.sh $TEST_PACKAGES
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs" --target cubenets_tests cubenets-replay cubenets \
  figures_json

echo "== random play: 1,000,000 events"
CUBENETS_RANDOM_EVENTS=1000000 ./build-test/tests/cubenets_tests --gtest_filter='RandomPlay.*'
echo "== soak: 10,000 solved puzzles"
CUBENETS_SOAK_PUZZLES=10000 ./build-test/tests/cubenets_tests --gtest_filter='Soak.*'
echo "== valgrind memcheck"
(cd build-test && ctest --output-on-failure -R '^valgrind\.')

echo "== exit times of the real window"
python3 tests/window/window_test.py exit-times --rounds 5 --exe build-test/cubenets \
  --figures build-test/figures.json --out build-test/exit-times

echo "== fuzzing"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBENETS_FUZZ=ON -DCUBENETS_WINDOW=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_primitives fuzz_text fuzz_replay_script
sh tests/fuzz/run.sh build-fuzz/tests/fuzz "${CUBENETS_FUZZ_SECONDS:-600}"
