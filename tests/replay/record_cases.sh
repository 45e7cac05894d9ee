#!/bin/sh
# The class record of a replayed sitting, byte for byte: a new file, a name,
# appending, a torn last line, a write torn by the file size limit, a torn
# header, a file of another format.
#   record_cases.sh TOOL WORK_DIR CASE_DIR
set -u
tool=$1
work=$2
cases=$3
script=$cases/two_wrong_one_right.txt
golden=$cases/two_wrong_one_right.csv
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The golden's lines after the byte-order mark and the header.
body() { tail -n +2 "$1"; }

# A new file, in a folder that is not there yet.
"$tool" --record="$work/new/record.csv" "$script" || fail "new: status $?"
cmp "$work/new/record.csv" "$golden" || fail "new: not the golden record"

# A name, quoted where it holds a comma or a quote.
"$tool" '--record-name=3年2組 "あおい", 12' --record="$work/named.csv" \
  "$script" || fail "named: status $?"
cmp "$work/named.csv" "$cases/named.csv" || fail "named: not the golden record"

# The aids change nothing in the record: the verdict is written whether or
# not they show it.
"$tool" --aids --record="$work/aids.csv" "$script" || fail "aids: status $?"
cmp "$work/aids.csv" "$golden" || fail "aids: not the golden record"

# Nor does the record change a page: the same sitting, a page after each
# answer and at the end, with and without it.
mkdir -p "$work/pages_kept" "$work/pages_plain"
awk '{ print } /^click 175 220$/ { n++; print "page answer" n ".pgm" }
  END { print "page last.pgm" }' "$script" | grep -v '^click 520 37$'   >"$work/pages.txt"
(cd "$work/pages_kept" && "$tool" --record=kept.csv "$work/pages.txt") ||
  fail "pages: status $?"
(cd "$work/pages_plain" && "$tool" "$work/pages.txt") || fail "pages: status $?"
for page in answer1 answer2 answer3 last; do
  cmp "$work/pages_kept/$page.pgm" "$work/pages_plain/$page.pgm" ||
    fail "pages: $page differs with the record"
done
[ "$(ls "$work/pages_plain" | wc -l)" = 4 ] ||
  fail "pages: without --record: $(ls "$work/pages_plain")"

# A second sitting is appended under the one header.
cp "$golden" "$work/again.csv"
"$tool" --record="$work/again.csv" "$script" || fail "again: status $?"
{ cat "$golden"; body "$golden"; } >"$work/again.expected"
cmp "$work/again.csv" "$work/again.expected" || fail "again: not appended"

# A last line without its end (the write a power cut tore) is cut off, and
# so is one torn inside a quoted name holding a line end.
for torn in 'cubenets-record-1,2000-01-01T00:00:50Z,answ' \
  'cubenets-record-1,2000-01-01T00:00:50Z,answer,"Aoi
12",4,1 3,lo'; do
  { cat "$golden"; printf '%s' "$torn"; } >"$work/torn.csv"
  "$tool" --record="$work/torn.csv" "$script" || fail "torn: status $?"
  cmp "$work/torn.csv" "$work/again.expected" || fail "torn: $torn"
done

# A write that fails part-way (the file size limit, as a full disk would)
# ends the run with status 1 in one line, keeping every row before it; the
# row it tore is cut off when the record is next opened, and the next
# sitting follows the last whole row.
cp "$golden" "$work/limited.csv"
while [ "$(wc -c <"$work/limited.csv")" -lt 900 ]; do
  body "$golden" >>"$work/limited.csv"
done
cp "$work/limited.csv" "$work/limited.before"
(ulimit -f 2 && exec "$tool" --record="$work/limited.csv" "$script") \
  2>"$work/limited.err"
status=$?
[ "$status" = 1 ] || fail "size limit: status $status, expected 1"
grep -q 'cannot write the record' "$work/limited.err" ||
  fail "size limit: $(cat "$work/limited.err")"
[ "$(wc -l <"$work/limited.err")" = 1 ] || fail "size limit: not one line"
head -c "$(wc -c <"$work/limited.before")" "$work/limited.csv" |
  cmp -s - "$work/limited.before" || fail "size limit: earlier rows changed"
[ "$(tail -c 1 "$work/limited.csv" | od -An -c | tr -d ' ')" != '\n' ] ||
  fail "size limit: no row was torn (the limit is not where it was meant)"
{ head -n "$(wc -l <"$work/limited.csv")" "$work/limited.csv"
  body "$golden"; } >"$work/limited.expected"
"$tool" --record="$work/limited.csv" "$script" || fail "after the limit: $?"
cmp "$work/limited.csv" "$work/limited.expected" ||
  fail "after the limit: the torn row not cut off"

# A header cut short: the file begins again.
head -c 20 "$golden" >"$work/torn_header.csv"
"$tool" --record="$work/torn_header.csv" "$script" ||
  fail "torn header: status $?"
cmp "$work/torn_header.csv" "$golden" || fail "torn header: not begun again"

# Another format's file is refused before the program runs, and kept.
printf 'name,score\r\nAoi,3\r\n' >"$work/other.csv"
cp "$work/other.csv" "$work/other.before"
"$tool" --record="$work/other.csv" "$script" 2>"$work/other.err"
status=$?
[ "$status" = 2 ] || fail "other format: status $status, expected 2"
grep -q 'no class record: .*other.csv.* is not a class record' \
  "$work/other.err" || fail "other format: $(cat "$work/other.err")"
[ "$(wc -l <"$work/other.err")" = 1 ] || fail "other format: not one line"
cmp "$work/other.csv" "$work/other.before" || fail "other format: changed"

# A name with no record, and the window's options, are refused.
for options in --record-name=Aoi --record --record-clear; do
  "$tool" $options "$script" >/dev/null 2>"$work/refused.err"
  status=$?
  [ "$status" = 2 ] || fail "$options: status $status, expected 2"
done

# Without --record the replay writes no record anywhere.
mkdir -p "$work/home"
(cd "$work/home" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  "$tool" "$script") || fail "unrecorded: status $?"
[ -z "$(ls -A "$work/home")" ] || fail "unrecorded: $(ls -A "$work/home")"

[ "$failures" = 0 ] || exit 1
echo "record cases: all passed"
