#!/bin/sh
# Builds the floor page into OUT_DIR, each file also precompressed as the
# app's are (brotli, gzip -n), so that both are served alike.
#   build.sh OUT_DIR
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
mkdir -p "$out"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcc -Oz -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sSUPPORT_ERRNO=0 \
  -sINITIAL_MEMORY=8MB -sTEXTDECODER=2 "$here/floor.c" -o "$out/floor.js"
cp "$here/index.html" "$out/index.html"
for file in index.html floor.js floor.wasm; do
  brotli --quality=11 --stdout "$out/$file" >"$out/$file.br"
  gzip -9 -n --stdout "$out/$file" >"$out/$file.gz"
done
