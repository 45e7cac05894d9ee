#!/bin/sh
# Makes the printable worksheets with one command, on a fresh Debian or Ubuntu
# machine too: installs only what the worksheet tool needs (compiler, CMake,
# cairo and the Japanese font; with sudo when not run as root), builds that
# tool alone and runs it with the arguments given.
#   tools/print/worksheets.sh [--paper b5] [--no-answers] [--lang en] ... [OUTPUT.pdf]
#   CUBENETS_PRINT_BUILD_DIR  build folder (default: build-print at the top)
#   CUBENETS_JOBS             parallel compile jobs (default: all processors)
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/packages.sh"
# shellcheck disable=SC2086
sh "$root/scripts/ensure-packages.sh" $PRINT_PACKAGES
build="${CUBENETS_PRINT_BUILD_DIR:-$root/build-print}"
# Quiet unless it fails, so that the tool's own one-line messages stand alone.
mkdir -p "$build"
log="$build/worksheets-build.log"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
         -DCUBENETS_WINDOW=OFF -DCUBENETS_TESTS=OFF &&
       cmake --build "$build" --target cubenets-print -j"${CUBENETS_JOBS:-$(nproc)}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "cubenets: building the worksheet tool failed (see above)" >&2
  exit 1
fi
exec "$build/tools/print/cubenets-print" "$@"
