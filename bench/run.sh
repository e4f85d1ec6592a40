#!/usr/bin/env bash
# Runs every benchmark program of a build, one after another: bench/run.sh [build dir]
set -euo pipefail
BUILD=${1:-build/release}
status=0
found=0
for program in "$BUILD"/bench/bench_*; do
  [[ -x "$program" && -f "$program" ]] || continue
  found=1
  echo "== $(basename "$program")"
  # Window benchmarks need a display: start a virtual one when there is none.
  if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$program" || status=1
  else
    "$program" || status=1
  fi
done
# Scripts that time the whole game.
for script in "$(dirname "$0")"/*_bench.sh "$(dirname "$0")"/window_frames.sh; do
  [[ -f "$script" ]] || continue
  echo "== $(basename "$script" .sh)"
  bash "$script" "$BUILD/src/app/rail-charge" || status=1
done
if [[ $found -eq 0 ]]; then
  echo "no benchmark programs in $BUILD/bench (build with -DRC_BENCH=ON first)" >&2
  exit 1
fi
exit $status
