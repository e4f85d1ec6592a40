#!/usr/bin/env bash
# The verifier's speed: records of 10-, 100- and 1,000-level autoplayed runs, each ended by a
# launch with no charge (a game over), verified one after another by `rail-charge --verify`; the
# CPU time of one verification (process start included) and the runs verified per second of one
# core, with the record's size.
set -euo pipefail
game=${1:-build/release/src/app/rail-charge}
base=/dev/shm
[[ -d $base && -w $base ]] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/rail-verify-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
repeats=${VERIFY_REPEATS:-10}
for levels in 10 100 1000; do
  "$game" --headless --autoplay --levels "$levels" --seed 5 --data-dir "$work/play$levels" \
    --record "$work/$levels.txt" > /dev/null
  last=$(awk '$1 == "up" { step = $2 } END { print step }' "$work/$levels.txt")
  printf 'down %d\nup %d\n' $((last + 400)) $((last + 400)) >> "$work/$levels.txt"
  verdict=$("$game" --verify "$work/$levels.txt")
  [[ $verdict == '{"verdict":"ok"'* ]] || { echo "levels=$levels: $verdict"; exit 1; }
  # The CPU time of the verifier processes alone: the children's user and system time from /proc.
  before=$(awk '{ print $16 + $17 }' /proc/$$/stat)
  for ((i = 0; i < repeats; i++)); do "$game" --verify "$work/$levels.txt" > /dev/null; done
  after=$(awk '{ print $16 + $17 }' /proc/$$/stat)
  ticks=$(getconf CLK_TCK)
  awk -v l="$levels" -v n="$repeats" -v t=$((after - before)) -v hz="$ticks" -v bytes="$(wc -c < "$work/$levels.txt")" \
    -v v="$verdict" 'BEGIN { cpu = t / hz / n; printf "levels=%d record_bytes=%d cpu_ms_per_run=%.1f runs_per_core_second=%.1f %s\n", l, bytes, cpu * 1000, (cpu > 0 ? 1 / cpu : 0), v }'
done
