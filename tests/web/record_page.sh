#!/bin/sh
# The class record page in headless Chromium against the print tool's table.
#   record_page.sh SOURCE_DIR WORK_DIR PRINT_TOOL
# The page is static (web/record.html, .js, .css): it is served from the
# source tree, without the browser build. Fails naming what is missing when
# node, npm or chromium is (./test.sh installs them).
set -eu
source_dir="$1"
work="$2"
print_tool="$3"
# shellcheck source=tests/web/need_browser.sh
. "$source_dir/tests/web/need_browser.sh"
need_browser web_record_page node npm
rm -rf "$work"
mkdir -p "$work"
cp "$source_dir/web/package.json" "$source_dir/web/package-lock.json" "$work/"
cp -R "$source_dir/web/tests" "$work/tests"
cd "$work"
npm ci --no-audit --no-fund --loglevel=error
CUBENETS_SOURCE_DIR="$source_dir" CUBENETS_PRINT="$print_tool" \
  CUBENETS_CHROMIUM="$chromium" \
  timeout --kill-after=10 300 node --test tests/record_page.mjs
