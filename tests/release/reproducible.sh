#!/bin/sh
# Runs ./release.sh in two fresh clones of this tree, in different folders,
# one after the other, under different time zones, umasks and locales, and
# compares their SHA256SUMS. For each file that differs it names the file
# and shows the start of diffoscope's report.
#   tests/release/reproducible.sh [WORK_DIR]     (default: build-release-test)
# The clones hold HEAD and the tree's uncommitted changes to tracked files.
# WORK_DIR/first/cubenets/release/cubenets-VERSION stays for the release's
# other tests.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$root/build-release-test}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
fail() {
  echo "tests/release/reproducible.sh: $*" >&2
  exit 1
}

changes="$work/uncommitted.diff"
git -C "$root" diff --binary HEAD >"$changes"

# clone_into DIR: a fresh clone with the uncommitted changes.
clone_into() {
  rm -rf "$1"
  mkdir -p "$(dirname "$1")"
  git clone -q "$root" "$1" || fail "cannot clone $root into $1"
  git -C "$1" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
  if [ -s "$changes" ]; then
    git -C "$1" apply --binary "$changes" || fail "cannot apply the uncommitted changes in $1"
  fi
}

first="$work/first/cubenets"
second="$work/second/a/much/longer/path/to/cubenets"
clone_into "$first"
clone_into "$second"

echo "== the release in $first (TZ=UTC, umask 022)"
(cd "$first" && umask 022 && TZ=UTC LC_ALL=C ./release.sh) ||
  fail "the release in $first failed"
# Later, elsewhere, in Tokyo's time, with every file of the clone newer.
sleep 2
find "$second" -path "$second/.git" -prune -o -exec touch {} +
echo "== the release in $second (TZ=Asia/Tokyo, umask 077)"
(cd "$second" && umask 077 && TZ=Asia/Tokyo LC_ALL=C.UTF-8 ./release.sh) ||
  fail "the release in $second failed"

version="$(sed -n 's/^project(cubenets VERSION \([0-9][0-9.]*\).*/\1/p' "$first/CMakeLists.txt")"
a="$first/release/cubenets-$version"
b="$second/release/cubenets-$version"
[ -s "$a/SHA256SUMS" ] && [ -s "$b/SHA256SUMS" ] || fail "a release made no SHA256SUMS"
if cmp -s "$a/SHA256SUMS" "$b/SHA256SUMS"; then
  echo "the same SHA256SUMS from both releases:"
  cat "$a/SHA256SUMS"
  exit 0
fi
echo "the releases differ:" >&2
diff "$a/SHA256SUMS" "$b/SHA256SUMS" >&2 || true
# Each file named differently in the two lists, once.
cat "$a/SHA256SUMS" "$b/SHA256SUMS" | sort | uniq -u | awk '{ print $2 }' | sort -u |
  while read -r file; do
    echo "== $file differs" >&2
    if [ -f "$a/$file" ] && [ -f "$b/$file" ]; then
      diffoscope --no-progress --text - "$a/$file" "$b/$file" 2>&1 | head -n 40 >&2 || true
    else
      echo "   only one release has it" >&2
    fi
  done
exit 1
