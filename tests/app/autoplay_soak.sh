#!/usr/bin/env bash
# Autoplay soak: 1,000 levels with a fixed seed reach level 1,000 without a crash or a game over,
# and a second run with the same seed prints the same summary.
set -euo pipefail
game=$1
work=$(mktemp -d)
export XDG_STATE_HOME=$work/state
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --autoplay --levels 1000 --seed 11 --data-dir "$work/$1" | head -n 1; }
first=$(run a)
second=$(run b)
echo "first:  $first"
echo "second: $second"
[[ "$first" == "$second" ]] || { echo "the same seed gave two different summaries"; exit 1; }
[[ "$first" == level=1000\ * ]] || { echo "the run did not reach level 1000"; exit 1; }
[[ "$first" == *" crashes=0 gameovers=0 "* ]] || { echo "the autoplay player crashed or lost"; exit 1; }
