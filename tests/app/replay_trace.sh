#!/usr/bin/env bash
# A recorded run played back gives the same trace, byte for byte; a broken replay file is refused.
set -euo pipefail
game=$1
work=$(mktemp -d)
export XDG_STATE_HOME=$work/state
trap 'rm -rf "$work"' EXIT
"$game" --headless --autoplay --levels 5 --seed 4 --data-dir "$work/a" --record "$work/run.txt" --trace > "$work/a.trace"
frames=$(tail -n 2 "$work/a.trace" | head -n 1 | sed -E 's/.* frames=([0-9]+) .*/\1/')
"$game" --headless --frames "$frames" --seed 4 --data-dir "$work/b" --replay "$work/run.txt" --trace > "$work/b.trace"
grep '^{' "$work/a.trace" > "$work/a.events"
grep '^{' "$work/b.trace" > "$work/b.events"
cmp "$work/a.events" "$work/b.events" || { echo "the replay's trace differs from the recorded run's"; exit 1; }
[[ $(grep -c '"event":"TrainArrived"' "$work/a.events") -ge 4 ]] || { echo "the run did not go on four times"; exit 1; }
printf 'down 5\nsideways 7\n' > "$work/bad.txt"
if "$game" --headless --frames 10 --data-dir "$work/c" --replay "$work/bad.txt" 2> "$work/err.txt"; then
  echo "a malformed replay file was accepted"; exit 1
fi
grep -q "line 2" "$work/err.txt" || { echo "the error does not name the bad line"; cat "$work/err.txt"; exit 1; }
