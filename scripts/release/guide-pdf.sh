#!/bin/sh
# One guide as a PDF: Markdown through pandoc to HTML, printed by Chromium
# without a window, set in IPA Gothic, its dates and ID fixed.
#   scripts/release/guide-pdf.sh GUIDE.md OUT.pdf
#   SOURCE_DATE_EPOCH  the PDF's date (default: 0)
set -eu
[ $# -eq 2 ] || { echo "usage: scripts/release/guide-pdf.sh GUIDE.md OUT.pdf" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
script_name=scripts/release/guide-pdf.sh
. "$here/../build-steps.sh"
[ -f "$1" ] || fail "no guide at $1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
title="$(sed -n 's/^# //p' "$1" | head -n 1)"
[ -n "$title" ] || fail "$1 has no '# ' title"
{ printf '<style>\n'; cat "$here/guide.css"; printf '</style>\n'; } >"$work/style.html"
pandoc --from=gfm+east_asian_line_breaks --to=html5 --standalone --metadata pagetitle="$title" \
  --variable lang=ja --include-in-header="$work/style.html" \
  --output="$work/guide.html" "$1" || fail "pandoc could not read $1"
# Its own profile and home, so that nothing from another run or user reaches it.
HOME="$work" chromium --headless --no-sandbox --disable-gpu --no-first-run \
  --user-data-dir="$work/profile" --no-pdf-header-footer \
  --print-to-pdf="$work/guide.pdf" "file://$work/guide.html" >"$work/chromium.log" 2>&1 ||
  { cat "$work/chromium.log" >&2; fail "chromium could not print $1"; }
[ -s "$work/guide.pdf" ] || { cat "$work/chromium.log" >&2; fail "chromium printed no PDF of $1"; }
python3 "$here/fix_pdf_dates.py" "$work/guide.pdf" "${SOURCE_DATE_EPOCH:-0}" ||
  fail "cannot fix the dates of the PDF of $1"
mv "$work/guide.pdf" "$2" || fail "cannot write $2"
