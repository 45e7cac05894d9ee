#!/bin/sh
# Runs every fuzz target for SECONDS, starting from its corpus in the
# repository; fails on the first finding.
# Usage: run.sh FUZZ_BUILD_DIR SECONDS
set -eu
dir="$1"
seconds="$2"
corpus_root="$(cd "$(dirname "$0")" && pwd)/corpus"
# The longest input each target reads: fuzz_primitives stops after eight
# calls of at most 50 bytes each.
for entry in primitives:401 text:512 replay_script:512; do
  target="${entry%%:*}"
  max_len="${entry#*:}"
  work="$(mktemp -d)"
  mkdir "$work/corpus"
  cp "$corpus_root/$target"/* "$work/corpus"/ 2>/dev/null || true
  if "$dir/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" \
      >"$work/log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
    echo "fuzz_$target: ${runs:-?} executions in $seconds s, no finding"
    rm -rf "$work"
  else
    tail -40 "$work/log" >&2
    echo "fuzz_$target found a problem; artifacts in $work" >&2
    exit 1
  fi
done
