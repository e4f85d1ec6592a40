#!/usr/bin/env bash
# The window game's cost as a player sees it: over 10 s in the menu and 10 s of an autoplayed run
# (under Xvfb when there is no display), the CPU seconds the game used per wall second (every
# thread: the game's, the sound's and the software renderer's), and its resident memory at the
# end and at its peak; then both again with the sound on, through OpenAL's null output, which
# plays to no device but makes the game synthesise and mix its sounds as on a machine with a
# sound card (a machine without one runs the first two silently).
#   bench/window_cpu_bench.sh [rail-charge] [seconds]
set -euo pipefail
game=${1:-build/release/src/app/rail-charge}
seconds=${2:-10}
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$game" "$seconds"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/rail-charge-cpu-XXXXXX")
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

measure() {
  local what=$1 sound=$2
  shift 2
  env ${sound:+"ALSOFT_DRIVERS=$sound"} "$game" --data-dir "$work/${what// /-}" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3  # the window opens and the sounds are made
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(date +%s.%N)
  c1=$(cpu_ticks "$pid")
  local rss peak
  rss=$(status_kib "$pid" VmRSS)
  peak=$(status_kib "$pid" VmHWM)
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v what="$what" -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v rss="$rss" -v peak="$peak" \
    'BEGIN { printf "%s: %.2f CPU s per wall s over %.1f s, resident %.0f MiB (peak %.0f MiB)\n",
             what, (c1 - c0) / hz / (t1 - t0), t1 - t0, rss / 1024, peak / 1024 }'
}

measure menu ""
measure run "" --autoplay
measure "menu, sound on" null
measure "run, sound on" null --autoplay
