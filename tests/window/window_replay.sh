#!/usr/bin/env bash
# One run, one outcome: a run autoplayed in the window with sound on and recorded, played back
# headless (no window, no sound) for as many physics steps, gives the same game events and the
# same save file, byte for byte.
# Run under a display (xvfb-run): tests/window/window_replay.sh rail-charge
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state  # the game's log file too
# OpenAL's null driver stands in for a sound card: the game opens it, makes its sounds and plays
# them, so every pitch and volume it draws is drawn.
ALSOFT_DRIVERS=null "$game" --autoplay --levels 4 --seed 9 --data-dir "$work/window" --record "$work/run.txt" \
  --trace > "$work/window.trace" 2> "$work/window.log"
if grep -q "no output device" "$work/window.log"; then
  echo "the window run had no sound device"; cat "$work/window.log"; exit 1
fi
grep '^{' "$work/window.trace" > "$work/window.events" || true
[[ $(grep -c '"event":"TrainArrived"' "$work/window.events") -ge 3 ]] || {
  echo "the window run did not reach level 4"; cat "$work/window.trace" "$work/window.log"; exit 1; }
# The window stopped a frame or two after its last event, which reached level 4; headless runs one
# physics step a frame, and the train rolls on for a second before anything happens again.
steps=$(tail -n 1 "$work/window.events" | sed -E 's/^\{"step":([0-9]+).*/\1/')
"$game" --headless --frames $((steps + 10)) --seed 9 --data-dir "$work/headless" --replay "$work/run.txt" \
  --trace > "$work/headless.trace"
grep '^{' "$work/headless.trace" > "$work/headless.events" || true
cmp "$work/window.events" "$work/headless.events" || {
  echo "the headless playback's events differ from the window run's"
  diff "$work/window.events" "$work/headless.events" | head -n 20; exit 1; }
cmp "$work/window/save.hi" "$work/headless/save.hi" || {
  echo "the headless playback's save file differs from the window run's"
  "$game" --dump-save "$work/window/save.hi"; "$game" --dump-save "$work/headless/save.hi"; exit 1; }
