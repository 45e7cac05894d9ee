#!/bin/sh
# Builds the browser version and plays it in headless Chromium.
#   run.sh SOURCE_DIR WORK_DIR REPLAY FIGURES_JSON SCALED_PAGE
# REPLAY is the replay tool that draws the app's icons and the pages the
# canvas is compared with; FIGURES_JSON is the native build's export of the
# program's tables, which the tests read their positions from; SCALED_PAGE
# scales such a page as the window does (tests/web/scaled_page.cpp). Screenshots
# of the page as it is hosted, offline, from a disk and with its notices are
# left in WORK_DIR/screenshots. Fails naming what is missing when
# emscripten, node, npm or chromium is (./test.sh installs them).
set -eu
source_dir="$1"
work="$2"
replay="$3"
figures="$4"
scaled_page="$5"
if [ ! -f "$figures" ]; then
  echo "the exported tables $figures are missing (build figures_json)" >&2
  exit 1
fi
# shellcheck source=tests/web/need_browser.sh
. "$source_dir/tests/web/need_browser.sh"
need_browser web_browser emcc node npm convert

CUBENETS_WEB_BUILD_DIR="$work/build" CUBENETS_WEB_DIST="$work/dist" \
  CUBENETS_REPLAY="$replay" sh "$source_dir/web/build.sh"

# The tests and their npm packages run from a copy, so that the source
# tree's web/node_modules is left alone.
rm -rf "$work/tests"
mkdir -p "$work/tests"
cp "$source_dir/web/package.json" "$source_dir/web/package-lock.json" "$work/tests/"
cp -R "$source_dir/web/tests" "$work/tests/tests"
cd "$work/tests"
npm ci --no-audit --no-fund --loglevel=error
export CUBENETS_SOURCE_DIR="$source_dir" CUBENETS_WEB_DIST="$work/dist"
export CUBENETS_CHROMIUM="$chromium" CUBENETS_FIGURES="$figures"
export CUBENETS_REPLAY="$replay" CUBENETS_SCALED_PAGE="$scaled_page"
rm -rf "$work/screenshots"
export CUBENETS_WEB_SCREENSHOTS="$work/screenshots"
# The screenshots of the placements, to look at.
export CUBENETS_WEB_SHOTS="$work/screenshots"
# Pictures of a failed page comparison go here.
export CUBENETS_TEST_OUT="$work/page_failures"
# One file at a time: each starts its own browser, and the machine may be small.
# A file that hangs fails after five minutes instead of holding up the whole
# run. node --test runs the file in a child process, which Playwright's
# signal handler may keep alive while it tries to close a browser that does
# not answer: timeout ends its own process group, and what is left of that
# group (the file's process, a browser it started) is ended after it, so
# that nothing of a file runs on, or listens on a port, after the run.
limit=300
run_file() {
  timeout --kill-after=10 "$limit" node --test "$1" &
  group=$!
  code=0
  wait "$group" || code=$?
  left=10
  while [ "$left" -gt 0 ] && kill -0 "-$group" 2>/dev/null; do
    sleep 1
    left=$((left - 1))
  done
  if kill -KILL "-$group" 2>/dev/null; then
    echo "web_browser: $1 left processes running; ended them" >&2
    [ "$code" != 0 ] || code=1
  fi
  [ "$code" != 124 ] || echo "web_browser: $1 still ran after $limit s" >&2
  return "$code"
}
status=0
for file in tests/*.test.mjs; do
  code=0
  run_file "$file" || code=$?
  # Under a full parallel run the placement file once failed every layout
  # and passed alone: it read its reference page from a canvas the program
  # could still be drawing (it now takes it from the replay tool). While
  # that mend proves itself, a failing or hung file is run once more, and
  # said so; a file that fails twice fails the test.
  if [ "$code" != 0 ]; then
    echo "web_browser: $file failed (status $code); running it once more" >&2
    code=0
    run_file "$file" || code=$?
  fi
  [ "$code" = 0 ] || status=1
done
exit "$status"
