#!/usr/bin/env bash
# Autoplay soak: 1,000 levels with a fixed seed reach level 1,000 without a crash or a game over,
# a second run with the same seed prints the same summary, and the end state (level, coins and the
# save file's bytes) matches the digest committed next to this script, so a change of the game's
# behaviour shows even when two runs of the same build agree. A change that is meant to alter the
# run updates autoplay_digest.txt with the line this script prints. The same with dummy runs, which
# try every new piece with a full-charge launch and replace it up to ten times. A fifth run goes
# shopping: it ends a run whenever its coins buy a lootbox and opens boxes until every theme is
# won; each new run may open with the challenge offer (a single run never meets one: the offer is
# made when a run starts, and the first start of a game has no advertisement loaded yet), so this
# run plays challenges on its way to level 1000, winning some and losing others. A sixth run shops
# too, missing every third launch: its shopping crash is answered by a continue, and the continued
# run must go on to its next game over and the lootbox, never back to a fresh run of its own.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export XDG_STATE_HOME=$work/state
trap 'rm -rf "$work"' EXIT
# The whole output goes to a file: through `| head -n 1` the game's second line could meet a closed
# pipe on a busy machine, and the run would die of SIGPIPE.
run() { "$game" --headless --autoplay --levels 1000 --seed 11 "${@:2}" --data-dir "$work/$1" >"$work/$1.all" && head -n 1 "$work/$1.all" >"$work/$1.out"; }
# The runs are independent: run them side by side.
run a & run b & run c --dummy-runs & run d --dummy-runs & run e --lootbox & run f --lootbox --miss-every 3 --frames 40000 &
wait
first=$(<"$work/a.out") second=$(<"$work/b.out") third=$(<"$work/c.out") fourth=$(<"$work/d.out") shopping=$(<"$work/e.out")
missing=$(<"$work/f.out")
echo "first:  $first"
echo "second: $second"
echo "dummy:  $third"
echo "again:  $fourth"
echo "shop:   $shopping"
echo "miss:   $missing"
[[ "$first" == "$second" ]] || { echo "the same seed gave two different summaries"; exit 1; }
[[ "$first" == level=1000\ * ]] || { echo "the run did not reach level 1000"; exit 1; }
[[ "$first" == *" crashes=0 gameovers=0 "* ]] || { echo "the autoplay player crashed or lost"; exit 1; }
cmp -s "$work/a/save.hi" "$work/b/save.hi" || { echo "the same seed saved two different files"; exit 1; }
[[ "$third" == "$fourth" ]] || { echo "with dummy runs the same seed gave two different summaries"; exit 1; }
[[ "$third" == level=1000\ * ]] || { echo "with dummy runs the autoplay did not reach level 1000"; exit 1; }
field() { sed -E "s/.*[ ^]?$1=([0-9]+).*/\1/" <<<"$2"; }
[[ "$shopping" == level=1000\ * ]] || { echo "the shopping run did not reach level 1000"; exit 1; }
(( $(field challenges_won "$shopping") > 0 && $(field challenges_lost "$shopping") > 0 )) || { echo "the shopping run did not both win and lose a challenge"; exit 1; }
(( $(field boxes "$shopping") > 0 )) || { echo "the shopping run opened no lootbox"; exit 1; }
(( $(field boxes "$missing") > 0 )) || { echo "the shopping run that misses opened no lootbox"; exit 1; }
# A run is continued once at most: more continues than runs means runs were thrown away after one.
(( $(field continues "$missing") <= $(field runs "$missing") + 1 )) || { echo "the shopping run that misses lost its continued runs"; exit 1; }
level=$(sed -E 's/^level=([0-9]+) .*/\1/' <<<"$first")
coins=$(sed -E 's/.* coins=([0-9]+) .*/\1/' <<<"$first")
digest="level=$level coins=$coins save_sha256=$(sha256sum "$work/a/save.hi" | cut -d' ' -f1)"
expected=$(grep -v '^#' "$here/autoplay_digest.txt")
echo "digest:   $digest"
echo "expected: $expected"
[[ "$digest" == "$expected" ]] || { echo "the seeded run ends in another state than autoplay_digest.txt records"; exit 1; }
