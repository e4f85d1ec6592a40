#!/usr/bin/env bash
# How long the sanitizer build (the one `make test` builds) takes to catch up after one header
# changed: bench/rebuild.sh [build dir] [header...]. It brings the build up to date first, then
# touches each header in turn and times the rebuild with ccache off, links included. The default
# headers are the engine's most included ones and the game's most included ones.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
shift || true
headers=("$@")
if [[ ${#headers[@]} -eq 0 ]]; then
  headers=(src/platform/core/Component.h src/platform/core/World.h src/platform/core/Event.h
           src/game/flow/GameController.h src/game/train/TrainController.h src/game/track/TrackPathBuilder.h)
fi
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -Og" \
      -DRC_SANITIZE=ON -DRC_SHARED_LIBS=ON -DRC_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

printf '%-45s %8s %8s %10s\n' header compiles links seconds
for header in "${headers[@]}"; do
  [[ -f $header ]] || { echo "no such header: $header" >&2; exit 1; }
  touch "$header"
  start=$(date +%s.%N)
  out=$(CCACHE_DISABLE=1 cmake --build "$build" -j "$jobs")
  end=$(date +%s.%N)
  compiles=$(grep -c 'Building CXX' <<<"$out" || true)
  links=$(grep -c 'Linking CXX' <<<"$out" || true)
  printf '%-45s %8d %8d %10.1f\n' "$header" "$compiles" "$links" "$(awk "BEGIN { print $end - $start }")"
done
echo "jobs=$jobs (cores: $(nproc))"
