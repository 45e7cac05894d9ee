#!/bin/sh
# The release notes are one version's section of the changelog, whole, and
# a version without a section is refused in one line.
#   tests/release/notes_test.sh SOURCE_DIR
set -eu
notes="$1/scripts/release/notes.sh"
changelog="$1/tests/release/fixtures/CHANGELOG.md"
fail() {
  echo "release.notes: $*" >&2
  exit 1
}
expected="$(printf '%s\n' '## 1.0.0 — 2026-12-22' '' 'The first release.' '' '- The game.')"
actual="$(sh "$notes" 1.0.0 "$changelog")" || fail "no notes for 1.0.0"
[ "$actual" = "$expected" ] || fail "the notes of 1.0.0 are
$actual"
actual="$(sh "$notes" 2.0.0 "$changelog")" || fail "no notes for 2.0.0"
[ "$actual" = "$(printf '%s\n' '## 2.0.0 — 2027-03-01' '' '- Newer things.')" ] ||
  fail "the notes of 2.0.0 are
$actual"
if message="$(sh "$notes" 1.0 "$changelog" 2>&1 >/dev/null)"; then
  fail "notes for 1.0, which has no section"
fi
[ "$(echo "$message" | wc -l)" -eq 1 ] && echo "$message" | grep -q "'## 1.0'" ||
  fail "the refusal is not one line naming the version: $message"
echo "release.notes: each section whole, a missing one refused"
