#!/bin/sh
# Replays every script of the tests in each language given, with and without
# --aids, under --check-texts; fails naming each script and language whose
# texts leave their boxes or lack a glyph.
# usage: every_language.sh REPLAY WORK LANG...
set -u
replay=$1 work=$2
shift 2
here=$(dirname "$0")
failed=0 runs=0
rm -rf "$work" && mkdir -p "$work" || exit 1
for script in "$here"/golden/*/script.txt "$here"/scripts/*.txt; do
  for lang in "$@"; do
    for aids in "" --aids; do
      cp "$script" "$work/script.txt" || exit 1
      (cd "$work" && "$replay" --lang="$lang" $aids --check-texts script.txt \
        >/dev/null 2>errors.txt)
      status=$?
      runs=$((runs + 1))
      # 3: a text outside its box or without a glyph; the scripts that are
      # refused (2) or fail to write (1) on purpose do so in every language.
      if [ "$status" -eq 3 ]; then
        echo "$script --lang=$lang $aids:"
        cat "$work/errors.txt"
        failed=$((failed + 1))
      fi
    done
  done
done
echo "$runs runs, $failed with texts outside their boxes or without glyphs"
[ "$runs" -gt 0 ] && [ "$failed" -eq 0 ]
