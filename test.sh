#!/bin/sh
# Builds everything (installing what is missing) and runs every test:
#   1. the test suite, including the real window under Xvfb, the Windows
#      program (built by windows/build.sh) under Wine, the Debian package
#      (built by linux/build-deb.sh), installed on this machine, run and
#      removed again, clang-format and clang-tidy, built with warnings as
#      errors;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (less what the sanitizers cannot change: the Windows program's and the
#      package's tests, which build their own programs; the browser tests,
#      whose wasm build is not sanitized; clang-tidy, which reads the sources
#      only);
#   3. each fuzz target for a short while (CUBENETS_FUZZ_SECONDS, default 30);
#   4. the release (./release.sh) in two fresh clones: the same bytes from
#      both, every part's licence in each artefact, one version everywhere.
# CUBENETS_QUICK=1 runs the first stage only; CUBENETS_JOBS sets how many
# jobs build and test at once (default: one per processor).
set -eu
cd "$(dirname "$0")"
. scripts/packages.sh
# shellcheck disable=SC2086
sh scripts/ensure-packages.sh $TEST_PACKAGES
jobs="${CUBENETS_JOBS:-$(nproc)}"

echo "== tests"
# The benchmarks are built too (not run: ./bench.sh does), so that they keep
# building as the code they measure changes.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBENETS_WERROR=ON \
  -DCUBENETS_BENCH=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")

[ "${CUBENETS_QUICK:-0}" = 1 ] && exit 0

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCUBENETS_SANITIZE=ON \
  -DCUBENETS_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize &&
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
  LSAN_OPTIONS="suppressions=$(pwd)/../tests/sanitizer/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure -j"$jobs" --label-exclude "windows|package|browser|tidy")

echo "== fuzzing"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBENETS_FUZZ=ON -DCUBENETS_WINDOW=OFF -DCUBENETS_TESTS=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_primitives fuzz_text fuzz_replay_script
sh tests/fuzz/run.sh build-fuzz/tests/fuzz "${CUBENETS_FUZZ_SECONDS:-30}"

echo "== the release, twice"
sh tests/release/run.sh
