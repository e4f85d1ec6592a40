#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each (default 60), starting from the kept corpus.
#   tests/fuzz/run.sh build/fuzz 600
# New inputs go to BUILD/fuzz-work/corpus/<target>; a finding is written to BUILD/fuzz-work/artifacts
# and makes the script fail. Fix the bug, then keep the input in tests/fuzz/corpus as a regression case.
set -euo pipefail

build=${1:?usage: run.sh BUILD [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-work
mkdir -p "$work/artifacts"

shopt -s nullglob
targets=("$build"/tests/fuzz/fuzz_*)
if ((${#targets[@]} == 0)); then
  echo "fuzz: no fuzz targets in $build/tests/fuzz" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  mkdir -p "$work/corpus/$name"
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$work/artifacts/$name-" -print_final_stats=1 \
    "$work/corpus/$name" "$here/corpus"
done
