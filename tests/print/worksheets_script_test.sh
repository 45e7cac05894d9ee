#!/bin/sh
# The teacher's one command: tools/print/worksheets.sh builds the worksheet
# tool on its own and makes the sheets; a bad option gets one line, status 2
# and no file.
#   worksheets_script_test.sh SOURCE_DIR WORK_DIR
set -eu
source_dir="$1"
work="$2"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work/out"
mkdir -p "$work/out"
cd "$work/out"
export CUBENETS_PRINT_BUILD_DIR="$work/build"

sh "$source_dir/tools/print/worksheets.sh" --nets 2,5 --no-answers sheets.pdf ||
  fail "the script did not make the sheets"
[ "$(head -c 5 sheets.pdf)" = "%PDF-" ] || fail "sheets.pdf is no PDF"

status=0
sh "$source_dir/tools/print/worksheets.sh" --paper a3 refused.pdf \
  >stdout.txt 2>stderr.txt || status=$?
[ "$status" -eq 2 ] || fail "a bad paper size gave status $status, not 2"
[ "$(wc -l <stderr.txt)" -eq 1 ] || fail "not one line: $(cat stderr.txt)"
grep -q '^cubenets-print: unknown paper size "a3"' stderr.txt ||
  fail "unexpected message: $(cat stderr.txt)"
[ ! -s stdout.txt ] || fail "output on stdout: $(cat stdout.txt)"
[ ! -e refused.pdf ] || fail "a refused run left refused.pdf"
echo "worksheets.sh made the sheets and refused a bad option"
