#!/usr/bin/env bash
# The table of the game's speed figures, each measured in this run beside a reference measured on
# the same machine in the same run (the CPU time of a fixed job: SHA-256 of 256 MiB of zeros), so
# a reader can compare the ratios across machines: bench/figures.sh [build dir]. Needs the release
# build with the benchmarks (make bench builds it) and Xvfb when there is no display. Takes about
# four minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game=$build/src/app/rail-charge
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$build"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/rail-charge-figures-XXXXXX")
trap 'rm -rf "$work"' EXIT

# CPU seconds of the fixed job, taken before and after the figures; the table shows both.
reference() {
  local TIMEFORMAT=%U
  { time sh -c 'head -c 268435456 /dev/zero | sha256sum >/dev/null'; } 2>&1
}
load() { cut -d' ' -f1 /proc/loadavg; }

ref_before=$(reference)
frames=$(bash bench/window_frames.sh "$game" 30)
cpu=$(bash bench/window_cpu_bench.sh "$game" 10)
autoplay=$(bash bench/autoplay_bench.sh "$game")
# One process a level: Xvfb may refuse a sixth OpenGL window to one process.
for level in 0 1 2 3 4 5; do
  "$build/bench/bench_app" --benchmark_filter="BM_WindowGameFrame/quality:$level/theme:1/" \
    --benchmark_format=json 2>/dev/null > "$work/quality-$level.json" || true
done
# The automatic quality over 30 s of the menu of a new player (development lines in the log).
XDG_STATE_HOME=$work/state "$game" --dev --data-dir "$work/auto" >/dev/null 2>&1 &
pid=$!
sleep 30
kill -TERM "$pid"
wait "$pid" || true
settled=$("$game" --dump-save "$work/auto/save.hi" 2>/dev/null | sed -n 's/.*"graphicQuality": *\([0-9]*\).*/\1/p')
means=$(grep -o 'Current Average Framerate is: [0-9.]*' "$work/state/rail-charge/game.log" | awk '{printf "%s%.1f", sep, $NF; sep=", "}')
ref_after=$(reference)

echo "| figure | value | goal |"
echo "| --- | ---: | --- |"
echo "| reference: SHA-256 of 256 MiB, CPU s (before / after the figures) | $ref_before / $ref_after | |"
echo "| window run, 30 s: frames over 16.7 ms of main-thread CPU | $(echo "$frames" | sed -n 's/^main-thread.*over 16.7 ms: \([0-9]*\).*/\1/p') | 0 |"
echo "| window run, 30 s: 99th percentile frame interval, ms | $(echo "$frames" | sed -n 's/^interval.*99th pct \([0-9.]*\) ms.*/\1/p') | ≤ 20 |"
echo "| window run, 30 s: 99th percentile of presenting a picture, ms | $(echo "$frames" | sed -n 's/^showing the picture.*99th pct \([0-9.]*\) ms.*/\1/p') | |"
echo "| window run, 30 s: slowest main-thread frame, ms | $(echo "$frames" | sed -n 's/^main-thread.*slowest \([0-9.]*\) ms.*/\1/p') | |"
echo "| idle menu, CPU s per s (all threads) | $(echo "$cpu" | sed -n 's/^menu: \([0-9.]*\) CPU.*/\1/p') | ≤ 0.5 |"
echo "| run, CPU s per s | $(echo "$cpu" | sed -n 's/^run: \([0-9.]*\) CPU.*/\1/p') | ≤ 0.7 |"
echo "| run with sound, peak resident MiB | $(echo "$cpu" | sed -n 's/^run, sound on:.*peak \([0-9]*\) MiB.*/\1/p') | < 130 |"
echo "| headless autoplay, 1,000 levels: levels per s | $(echo "$autoplay" | sed -n 's/^levels=1000 .*levels_per_second=\([0-9.]*\).*/\1/p') | ≥ 2,000 |"
python3 - "$work"/quality-*.json <<'PY'
import json, re, sys
runs = []
for name in sys.argv[1:]:
    try:
        runs += json.load(open(name))["benchmarks"]
    except (OSError, ValueError, KeyError):
        pass
for run in runs:
    level = re.search(r"quality:(\d)", run["name"])
    if level and "median_frame_ms" in run:
        print(f"| window frame at quality {level.group(1)} ({run.get('label', '').split(',')[0]}), median of the whole frame, ms "
              f"| {run['median_frame_ms']:.1f} | |")
PY
echo "| automatic quality after 30 s of the menu: level (means measured) | ${settled:-?} (${means:-none}) | |"
echo
echo "load average at the end: $(load)"
