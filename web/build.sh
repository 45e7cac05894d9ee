#!/bin/sh
# Builds the browser version into web/dist/ (index.html, app.js, app.wasm),
# installing Debian's emscripten first when it is missing.
#   CUBENETS_WEB_BUILD_DIR  build folder (default: build-emscripten at the top)
#   CUBENETS_WEB_DIST       output folder (default: web/dist)
set -eu
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
build="${CUBENETS_WEB_BUILD_DIR:-$root/build-emscripten}"
dist="${CUBENETS_WEB_DIST:-$web/dist}"

if ! command -v emcc >/dev/null 2>&1 || ! command -v cmake >/dev/null 2>&1 ||
   ! command -v make >/dev/null 2>&1; then
  sh "$root/scripts/ensure-packages.sh" emscripten cmake make
fi
# Debian's emscripten finds its JavaScript helpers (acorn, terser) here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S "$web" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" --target app -j"$(nproc)"

rm -rf "$dist"
mkdir -p "$dist"
cp "$web/index.html" "$build/app.js" "$build/app.wasm" "$dist/"
echo "cubenets: $dist is ready; serve it from any static web server" >&2
