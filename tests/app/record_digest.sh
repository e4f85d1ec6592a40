#!/usr/bin/env bash
# A seeded autoplay session — launches, power-ups, coins offers, a challenge won and doubled,
# game overs, continues and restarts — writes a record whose digest (with the summary line) is
# pinned in record_digest.txt next to the simulation version the record names. A change that
# moves any run's outcome moves the record: it must raise kSimulationVersion
# (src/game/flow/RunInputs.h), so the cloud service never takes an old game's records for the new
# one's, and write the line this script prints into record_digest.txt. The record also replays to
# the same record.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export XDG_STATE_HOME=$work/state
trap 'rm -rf "$work"' EXIT
session=(--headless --autoplay --levels 60 --miss-every 13 --frames 40000 --seed 3)
# The whole output goes to a file first: through `| head -n 1` the game's second line could meet a
# closed pipe on a busy machine, and the session would die of SIGPIPE.
"$game" "${session[@]}" --data-dir "$work/a" --record "$work/run.txt" > "$work/output.txt"
head -n 1 "$work/output.txt" > "$work/summary.txt"
for click in accept double continue jump magnet restart watch; do
  grep -q "^click $click " "$work/run.txt" || { echo "the session never clicked '$click'"; cat "$work/summary.txt"; exit 1; }
done
"$game" --headless --frames 40000 --data-dir "$work/b" --replay "$work/run.txt" --record "$work/again.txt" > /dev/null
cmp "$work/run.txt" "$work/again.txt" || { echo "the replay recorded another record"; diff "$work/run.txt" "$work/again.txt" | head; exit 1; }
simulation=$(sed -nE '1s/^record format=[0-9]+ simulation=([0-9]+)$/\1/p' "$work/run.txt")
digest="simulation=$simulation record_sha256=$(cat "$work/run.txt" "$work/summary.txt" | sha256sum | cut -d' ' -f1)"
expected=$(grep -v '^#' "$here/record_digest.txt")
echo "digest:   $digest"
echo "expected: $expected"
if [[ "$digest" != "$expected" ]]; then
  if [[ "${digest%% *}" == "${expected%% *}" ]]; then
    echo "the seeded session played differently under the same simulation version: raise kSimulationVersion"
  fi
  exit 1
fi
