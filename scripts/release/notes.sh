#!/bin/sh
# The release notes of one version: its section of CHANGELOG.md, heading
# included, without the blank lines around it.
#   scripts/release/notes.sh VERSION [CHANGELOG.md]
set -eu
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: scripts/release/notes.sh VERSION [CHANGELOG.md]" >&2; exit 2; }
changelog="${2:-$(cd "$(dirname "$0")/../.." && pwd)/CHANGELOG.md}"
awk -v version="$1" '
  /^## / { if (inside) exit; if ($2 == version) { inside = 1; found = 1 } }
  inside { lines[++n] = $0 }
  END {
    if (!found) exit 1
    while (n > 0 && lines[n] ~ /^[ \t]*$/) n--
    for (i = 1; i <= n; i++) print lines[i]
  }' "$changelog" || {
  echo "scripts/release/notes.sh: $changelog has no section '## $1'" >&2
  exit 1
}
