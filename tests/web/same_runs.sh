#!/usr/bin/env bash
# The same seed and presses give the same run in the browser build (its wasm, headless under
# node) as in the desktop build: the same summary line and the same digest of the run's events
# (--trace, one line per event with its physics step, level, coins and speed). Only the wall-clock
# line differs, and is left out.
#
#   same_runs.sh NATIVE_RAIL_CHARGE WASM_RAIL_CHARGE_JS
set -euo pipefail
native=$(realpath "$1")
wasm=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# Whole runs without a game over. A run that restarts after a game over parts by a physics step
# at its first restart (README, "Play in the browser"): ranked runs are replayed by the build
# that recorded them.
for run in "1 300" "42 300" "20270104 150"; do
  read -r seed levels <<<"$run"
  args=(--headless --autoplay --levels "$levels" --seed "$seed" --trace)
  "$native" "${args[@]}" --data-dir "$work/native-$seed" | grep -v '^wall=' >"$work/native.trace"
  # From the wasm's folder, where its script finds its data file.
  (cd "$(dirname "$wasm")" && node --no-experimental-fetch "$wasm" "${args[@]}") | grep -v '^wall=' >"$work/wasm.trace"
  summary=$(tail -n 1 "$work/native.trace")
  if cmp -s "$work/native.trace" "$work/wasm.trace"; then
    echo "ok   seed $seed, $levels levels: $(sha256sum <"$work/native.trace" | cut -c1-16) $summary"
  else
    echo "FAIL seed $seed, $levels levels: the runs part at"
    diff "$work/native.trace" "$work/wasm.trace" | head -n 6
    failed=1
  fi
done
exit $failed
