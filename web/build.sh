#!/bin/sh
# Builds the browser version into web/dist/, installing what is missing:
#   index.html, app.js, app.wasm  the page and the program, for a web server;
#   manifest.webmanifest, sw.js, icon-*.png  to install it and run it offline;
#   manifest-LANG.webmanifest  the same app in another language (?lang=LANG);
#   cubenets.html  all of it in one file, to open from a USB stick or a share;
#   record.html, record.js, record.css  the class table from the children's
#                   records, and this browser's record as a card;
#   worksheets.pdf  the children's worksheets to print, made by the native
#                   worksheet tool (tools/print/worksheets.sh).
#   CUBENETS_WEB_BUILD_DIR  build folder (default: build-emscripten at the top)
#   CUBENETS_WEB_DIST       output folder (default: web/dist)
#   CUBENETS_REPLAY         the replay tool that draws the icons (default: built
#                           in build-replay at the top)
#   CUBENETS_JOBS           parallel compile jobs (default: all processors)
#   SOURCE_DATE_EPOCH       the worksheets' date (default: the last commit's)
set -eu
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
build="${CUBENETS_WEB_BUILD_DIR:-$root/build-emscripten}"
dist="${CUBENETS_WEB_DIST:-$web/dist}"
jobs="${CUBENETS_JOBS:-$(nproc)}"

packages="emscripten cmake make imagemagick brotli gzip python3"
[ -n "${CUBENETS_REPLAY:-}" ] || packages="$packages g++ pkg-config libpng-dev"
# shellcheck disable=SC2086
sh "$root/scripts/ensure-packages.sh" $packages
# Debian's emscripten finds its JavaScript helpers (acorn, terser) here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S "$web" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" --target app -j"$jobs"

replay="${CUBENETS_REPLAY:-}"
if [ -z "$replay" ]; then
  native="$root/build-replay"
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release \
    -DCUBENETS_WINDOW=OFF -DCUBENETS_TESTS=OFF >/dev/null
  cmake --build "$native" --target cubenets-replay -j"$jobs"
  replay="$native/tools/replay/cubenets-replay"
fi
sh "$web/icon.sh" "$replay" "$build/icons"

# The worksheets are one of the build's files: the offline copy keeps them.
# Dated by the last commit (0 outside a git checkout), so that the same
# sources give the same PDF and the offline cache's name changes only with
# them.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)"
  SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-0}"
fi
SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" \
  CUBENETS_PRINT_BUILD_DIR="$build/print" CUBENETS_JOBS="$jobs" \
  sh "$root/tools/print/worksheets.sh" --no-answers "$build/worksheets.pdf"
# Assembled beside the old folder, which is replaced only when all is there.
rm -rf "$dist.new"
# The page's own texts come from the program's translations.
cp "$build/program/figures/generated/texts.json" "$build/texts.json"
node "$web/assemble.mjs" "$build" "$build/icons" "$dist.new"
# The licences of what the page carries: the emscripten runtime, the fonts'
# glyphs, and the IPA font in the worksheets.
python3 "$root/scripts/notices/assemble.py" web "$dist.new/THIRD-PARTY-NOTICES.txt"
rm -rf "$dist"
mv "$dist.new" "$dist"
echo "cubenets: $dist is ready: serve it from any static web server, or open" \
  "cubenets.html from any folder" >&2
