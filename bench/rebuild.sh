#!/usr/bin/env bash
# How long a build takes to catch up after one file changed: bench/rebuild.sh [build dir] [file...].
# It brings the build up to date first, then touches each file in turn and times the rebuild with
# ccache off, links included. CONFIG=test (default) is the sanitizer build `make test` builds,
# CONFIG=release the one `make build` and `make run` build (static libraries, benchmarks where
# Google Benchmark is installed). The default files are the engine's most included headers and the
# game's most included ones.
set -euo pipefail
cd "$(dirname "$0")/.."
config=${CONFIG:-test}
build=${1:-build/$config}
shift || true
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  files=(src/platform/core/Component.h src/platform/core/World.h src/platform/core/Event.h
         src/game/flow/GameController.h src/game/train/TrainController.h src/game/track/TrackPathBuilder.h)
fi
jobs=${JOBS:-$(nproc)}

case $config in
  test)
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -Og" \
          -DRC_SANITIZE=ON -DRC_SHARED_LIBS=ON -DRC_BENCH=OFF >/dev/null ;;
  release)
    bench=OFF
    dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q 'install ok installed' && bench=ON
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRC_TESTS=OFF -DRC_BENCH=$bench >/dev/null ;;
  *) echo "CONFIG is test or release, not $config" >&2; exit 64 ;;
esac
cmake --build "$build" -j "$jobs" >/dev/null

# steps: everything the build ran (compiles, links and generated files such as the icons).
printf '%-45s %8s %8s %8s %10s %14s\n' file compiles links steps seconds 'load (1 min)'
for file in "${files[@]}"; do
  [[ -f $file ]] || { echo "no such file: $file" >&2; exit 1; }
  touch "$file"
  load=$(cut -d' ' -f1 /proc/loadavg)
  start=$(date +%s.%N)
  out=$(CCACHE_DISABLE=1 cmake --build "$build" -j "$jobs")
  end=$(date +%s.%N)
  compiles=$(grep -c 'Building CXX' <<<"$out" || true)
  links=$(grep -c 'Linking CXX' <<<"$out" || true)
  steps=$(grep -c '^\[[0-9]*/[0-9]*\]' <<<"$out" || true)
  printf '%-45s %8d %8d %8d %10.1f %14s\n' "$file" "$compiles" "$links" "$steps" "$(awk "BEGIN { print $end - $start }")" "$load"
done
echo "config=$config jobs=$jobs (cores: $(nproc))"
