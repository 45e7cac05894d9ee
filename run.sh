#!/bin/sh
# Builds cubenets (installing what is missing) and opens its window; the
# arguments go to the program (--aids, --kana).
set -eu
cd "$(dirname "$0")"
. scripts/packages.sh
# shellcheck disable=SC2086
sh scripts/ensure-packages.sh $BUILD_PACKAGES
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCUBENETS_TESTS=OFF >/dev/null
cmake --build build --target cubenets -j"$(nproc)"
exec ./build/cubenets "$@"
