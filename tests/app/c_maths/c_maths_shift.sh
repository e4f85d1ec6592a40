#!/usr/bin/env bash
# A run does not depend on the C library's maths: with every result of its maths functions moved
# by 0.1 % (CMathsShift.cpp, preloaded), seeded sessions play to the same events as without. So
# glibc, musl (the browser build) or any other C library give the same runs, and a record
# replays the same everywhere. The sessions meet game overs, continues, restarts, lootbox visits
# and the dummy runs; each of them parted from its shifted twin before the movement code took
# its angles from platform/math/SameBits.h.
#
#   c_maths_shift.sh RAIL_CHARGE C_MATHS_SHIFT_LIBRARY
set -euo pipefail
game=$1
shift_library=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
# The sanitizer build's runtime wants to come first; here it comes second, which is harmless.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

failed=0
for session in "3 6 --no-ads" "4 7 --dummy-runs" "7 5 --lootbox"; do
  read -r seed miss extra <<<"$session"
  args=(--headless --autoplay --trace --seed "$seed" --miss-every "$miss" --frames 40000 "$extra")
  "$game" "${args[@]}" --data-dir "$work/plain" | grep -v '^wall=' >"$work/plain.trace"
  RC_C_MATHS_CALLS=$work/calls LD_PRELOAD=$shift_library "$game" "${args[@]}" --data-dir "$work/shifted" |
    grep -v '^wall=' >"$work/shifted.trace"
  rm -rf "$work/plain" "$work/shifted"
  calls=$(cat "$work/calls")
  if ((calls == 0)); then
    echo "FAIL seed $seed $extra: the shifted run made no call to the C library's maths (was it preloaded?)"
    failed=1
  elif cmp -s "$work/plain.trace" "$work/shifted.trace"; then
    echo "ok   seed $seed, a miss every ${miss}th launch, $extra: $(wc -l <"$work/plain.trace") events the same over $calls shifted results"
  else
    echo "FAIL seed $seed, a miss every ${miss}th launch, $extra: the C library's maths moved the run"
    diff "$work/plain.trace" "$work/shifted.trace" | head -n 6 || true
    failed=1
  fi
done
exit $failed
