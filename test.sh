#!/bin/sh
# Builds everything (installing what is missing) and runs every test.
set -eu
cd "$(dirname "$0")"
. scripts/packages.sh
# shellcheck disable=SC2086
sh scripts/ensure-packages.sh $TEST_PACKAGES
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBENETS_TESTS=ON
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
