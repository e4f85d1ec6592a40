#!/usr/bin/env bash
# Autoplay with deliberate misses: every game over offers the run's one continue, the player takes
# it and waits out the rewarded card, and the next miss of the run ends it. The same seed gives the
# same summary; with the ads turned off no continue is ever offered.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --autoplay --frames 30000 --miss-every 6 --seed 5 --data-dir "$work/$1" "${@:2}" | head -n 1; }
field() { sed -E "s/.*[ ^]?$1=([0-9]+).*/\1/" <<<"$2"; }
first=$(run a)
second=$(run b)
off=$(run c --no-ads)
echo "first:   $first"
echo "second:  $second"
echo "no ads:  $off"
[[ "$first" == "$second" ]] || { echo "the same seed gave two different summaries"; exit 1; }
continues=$(field continues "$first")
runs=$(field runs "$first")
overs=$(field gameovers "$first")
(( continues >= 3 )) || { echo "too few continues: $continues"; exit 1; }
(( continues <= runs )) || { echo "more continues ($continues) than runs ($runs)"; exit 1; }
# Each game over is either continued or ends its run; the last run may still be going.
(( overs == continues + runs - 1 || overs == continues + runs )) || { echo "game overs do not add up"; exit 1; }
[[ "$(field continues "$off")" == 0 ]] || { echo "a continue without ads"; exit 1; }
