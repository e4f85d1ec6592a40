#!/usr/bin/env bash
# Dropped frames as a player sees them: 30 s of an autoplayed run in the window (under Xvfb when
# there is no display) with the game's own frame log (--frame-log), then the frames whose
# main-thread CPU time passed a 60 Hz frame's 16.7 ms, the intervals between frames (median,
# 99th percentile, slowest, and how many passed 33 ms: a frame shown twice at 50 frames a
# second), the time the window took to show each picture (a software rasteriser draws it then),
# and the merged points of still scenery. The run plays one physics step a frame at
# true speed, 50 frames a second, at the level a new player starts with unless --quality is given.
#   bench/window_frames.sh [rail-charge] [seconds] [extra game options...]
set -euo pipefail
game=${1:-build/release/src/app/rail-charge}
seconds=${2:-30}
shift $(($# < 2 ? $# : 2))
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$game" "$seconds" "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/rail-charge-frames-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
"$game" --autoplay --seed 5 --data-dir "$work/data" --frame-log "$work/frames.txt" "$@" >/dev/null 2>&1 &
pid=$!
sleep "$seconds"
kill -TERM "$pid"
wait "$pid" || true
# The first two seconds (the window opening, the first merges) are the start, not the run.
awk -v load="$(cut -d' ' -f1 /proc/loadavg)" '
  /^#/ { next }
  { frame++; if (frame <= 100) next
    n++; cpu[n] = $2; gap[n] = $3; baked += $4; if ($4 > 0) bakes++; shown[n] = $5
    if ($2 > 16.7) over++; if ($3 > 33.3) late++ }
  function sorted(a, m,   i, j, t) { for (i = 2; i <= m; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
  END {
    sorted(cpu, n); sorted(gap, n); sorted(shown, n)
    printf "frames %d (after the first 100), load average %s\n", n, load
    printf "main-thread CPU per frame: median %.2f ms, 99th pct %.2f ms, slowest %.2f ms, over 16.7 ms: %d\n",
           cpu[int(n / 2) + 1], cpu[int(n * 0.99) + 1], cpu[n], over
    printf "interval between frames: median %.2f ms, 99th pct %.2f ms, slowest %.2f ms, over 33.3 ms: %d\n",
           gap[int(n / 2) + 1], gap[int(n * 0.99) + 1], gap[n], late
    printf "showing the picture: median %.2f ms, 99th pct %.2f ms, slowest %.2f ms\n",
           shown[int(n / 2) + 1], shown[int(n * 0.99) + 1], shown[n]
    printf "still scenery merged: %d points in %d frames\n", baked, bakes
  }' "$work/frames.txt"
