#!/bin/sh
# The guides' renderer on a small Japanese guide: every text in the IPA
# Gothic font, embedded; the text there, its title once; dated
# SOURCE_DATE_EPOCH; the same bytes from two runs at other times in other
# time zones.
#   tests/release/guide_pdf_test.sh SOURCE_DIR WORK_DIR
set -eu
source="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "release.guide_pdf: $*" >&2
  exit 1
}
render() {
  TZ="$1" SOURCE_DATE_EPOCH=1767225600 \
    sh "$source/scripts/release/guide-pdf.sh" "$source/tests/release/fixtures/guide.md" "$2" ||
    fail "the renderer failed (TZ=$1)"
}
render UTC "$work/first.pdf"
sleep 1
render Asia/Tokyo "$work/second.pdf"
cmp -s "$work/first.pdf" "$work/second.pdf" ||
  fail "two renderings differ: $(cmp "$work/first.pdf" "$work/second.pdf" 2>&1)"

# pdffonts: a header of two lines, then one font a line: name, type...,
# and "emb" in the column after the encoding.
pdffonts "$work/first.pdf" >"$work/fonts.txt" || fail "pdffonts cannot read the PDF"
fonts="$(tail -n +3 "$work/fonts.txt")"
[ -n "$fonts" ] || fail "the PDF embeds no font"
echo "$fonts" | while read -r line; do
  name="$(echo "$line" | awk '{ print $1 }')"
  case "$name" in
    [A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]+IPAGothic) ;;
    *) fail "a font other than IPAGothic: $line" ;;
  esac
  echo "$line" | grep -q 'Identity-H *yes' || fail "a font not embedded: $line"
done

pdfinfo -isodates "$work/first.pdf" >"$work/info.txt"
for field in CreationDate ModDate; do
  grep -q "^$field: *2026-01-01T00:00:00" "$work/info.txt" ||
    fail "$field is not SOURCE_DATE_EPOCH's: $(grep "^$field" "$work/info.txt")"
done
grep -q "^Title: *先生のための手引き（試し）$" "$work/info.txt" ||
  fail "the title is not the guide's heading: $(grep '^Title' "$work/info.txt")"

pdftotext "$work/first.pdf" "$work/text.txt"
for words in "立方体の展開図は" "子どもたちがダブルクリックで開きます" "ウェブアプリ" "違います" \
  "立方体の展開図（cubenets）"; do
  grep -q "$words" "$work/text.txt" || fail "the PDF does not say $words"
done
# The front matter's title and the heading under it are one title.
titles="$(grep -c "先生のための手引き（試し）" "$work/text.txt")"
[ "$titles" -eq 1 ] || fail "the title is there $titles times, not once"
echo "release.guide_pdf: the same bytes twice, IPAGothic only, dated and titled"
