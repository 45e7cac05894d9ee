#!/bin/sh
# The release's tests: ./release.sh twice in two fresh clones, which must
# give the same SHA256SUMS; then, on the first release, every part with its
# notice and every version the same.
#   tests/release/run.sh [WORK_DIR]     (default: build-release-test)
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$root/build-release-test}"
sh "$root/tests/release/reproducible.sh" "$work"
clone="$work/first/cubenets"
version="$(sed -n 's/^project(cubenets VERSION \([0-9][0-9.]*\).*/\1/p' "$clone/CMakeLists.txt")"
python3 "$root/tests/release/notices_test.py" "$clone/release/cubenets-$version" "$clone/build-release"
python3 "$root/tests/release/versions_test.py" --source "$clone" \
  --build "$clone/build-release/deb/build" --release "$clone/release/cubenets-$version"
