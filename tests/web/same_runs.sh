#!/usr/bin/env bash
# The same seed and presses give the same run in the browser build (its wasm, headless under
# node) as in the desktop build: the same summary line and the same digest of the run's events
# (--trace, one line per event with its physics step, level, coins and speed). Only the wall-clock
# line differs, and is left out. The runs go through game overs, continues after the rewarded ad,
# restarts with and without ads, visits to the lootbox and the dummy runs' unseen launches; then a
# record made by either build is replayed and verified by the other to the same end.
#
#   same_runs.sh NATIVE_RAIL_CHARGE WASM_RAIL_CHARGE_JS
set -euo pipefail
native=$(realpath "$1")
wasm=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# node runs the wasm in the work folder: the paths below are files there (the script mounts the
# folder it was started in and finds its own data file beside itself).
cd "$work"
export XDG_STATE_HOME=$work/state

failed=0
fail() {
  echo "FAIL $*"
  failed=1
}
wasm_run() { node --no-experimental-fetch "$wasm" "$@"; }

# Plays ARGS in both builds, each in a data folder of its own, and compares all they print.
# The summary's named fields must be above zero (the run really met what it is here for).
compare() {
  local name=$1 needs=$2
  shift 2
  "$native" --headless "$@" --data-dir native-data | grep -v '^wall=' >native.out || true
  wasm_run --headless "$@" --data-dir wasm-data | grep -v '^wall=' >wasm.out || true
  rm -rf native-data wasm-data
  local summary
  summary=$(tail -n 1 native.out)
  for field in $needs; do
    [[ " $summary " =~ \ $field=([1-9][0-9]*)\  ]] || { fail "$name: no $field in: $summary"; return; }
  done
  if cmp -s native.out wasm.out; then
    echo "ok   $name: $(wc -l <native.out) lines, $(sha256sum <native.out | cut -c1-16) $summary"
  else
    fail "$name: the runs part at"
    diff native.out wasm.out | head -n 6 || true
  fi
}

autoplay=(--autoplay --trace)
# Whole runs without a game over.
compare "seed 1, 300 levels" "" "${autoplay[@]}" --levels 300 --seed 1
compare "seed 42, 300 levels" "" "${autoplay[@]}" --levels 300 --seed 42
compare "seed 20270104, 150 levels" "" "${autoplay[@]}" --levels 150 --seed 20270104
# Game overs: each first one continued after the rewarded ad, each second one a restart.
compare "seed 1, a miss every 5th launch" "gameovers continues runs" "${autoplay[@]}" --miss-every 5 --seed 1 --frames 60000
compare "seed 42, a miss every 3rd launch" "gameovers continues runs" "${autoplay[@]}" --miss-every 3 --seed 42 --frames 40000
# Without ads there is no continue: every game over restarts.
compare "seed 7, no ads, a miss every 4th launch" "gameovers runs" "${autoplay[@]}" --no-ads --miss-every 4 --seed 7 --frames 30000
# After each game over the lootbox scene, then a new game scene; and the dummy runs' tries.
compare "seed 5, the lootbox after each game over" "gameovers boxes" "${autoplay[@]}" --lootbox --miss-every 6 --seed 5 --frames 40000
compare "seed 9, dummy runs" "gameovers" "${autoplay[@]}" --dummy-runs --miss-every 7 --seed 9 --frames 30000

# A record made by one build is replayed by the other to the same events and summary, and
# recorded again to the same bytes; its first run alone, as a ranked run is reported (the restart
# that began the next is left out), gets the same verdict from both builds' verifiers. Both ways
# round: the browser's ranked runs are verified by the service with the desktop build.
play() {
  local build=$1
  shift
  if [[ $build == desktop ]]; then "$native" "$@"; else wasm_run "$@"; fi
}
records() {
  local maker=$1 other=$2 seed=$3
  play "$maker" --headless --autoplay --levels 60 --miss-every 13 --frames 40000 --seed "$seed" \
    --data-dir recorded-data --record session.txt >/dev/null
  rm -rf recorded-data
  for input in "click continue" "click restart" "click double" "click magnet" "ad completed"; do
    grep -q "^$input " session.txt || fail "the $maker's recorded session has no '$input'"
  done
  compare "the $maker's record replayed" "" --replay session.txt --trace --frames 40000
  play "$other" --headless --replay session.txt --frames 40000 --data-dir replay-data --record again.txt >/dev/null
  rm -rf replay-data
  if cmp -s session.txt again.txt; then
    echo "ok   the $other records the $maker's record again: $(wc -l <session.txt) lines, $(sha256sum <session.txt | cut -c1-16)"
  else
    fail "the $other's replay of the $maker's record recorded another record"
    diff session.txt again.txt | head -n 6 || true
  fi
  awk '/^run /{ runs++ } runs > 1 { exit } !/^click restart /' session.txt >ranked.txt
  local desktop_verdict wasm_verdict
  desktop_verdict=$(play desktop --verify ranked.txt)
  wasm_verdict=$(play wasm --verify ranked.txt)
  if [[ $desktop_verdict == *'"verdict":"ok"'* && $desktop_verdict == "$wasm_verdict" ]]; then
    echo "ok   the same verdict on the first run of the $maker's record: $desktop_verdict"
  else
    fail "the verifiers disagree on the $maker's record: desktop $desktop_verdict, wasm $wasm_verdict"
  fi
}
records desktop wasm 3
records wasm desktop 11
exit $failed
