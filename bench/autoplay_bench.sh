#!/usr/bin/env bash
# Whole-game speed: headless autoplay without frame pacing, 100 and 1,000 levels, with the levels
# per second of wall time and the resident memory at the end of each run. The save file goes to a
# memory-backed folder when there is one, so the figure is the game's and not the disk's.
set -euo pipefail
game=${1:-build/release/src/app/rail-charge}
base=/dev/shm
[[ -d $base && -w $base ]] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/rail-charge-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state  # the game's log file too, not the player's
for levels in 100 1000; do
  out=$("$game" --headless --autoplay --levels "$levels" --seed 5 --data-dir "$work/$levels")
  echo "levels=$levels $(echo "$out" | tail -n 1)"
done
