#!/usr/bin/env bash
# `make run`'s script: the game talks to the rail-cloud this run started, on the port that service
# got from the system (never a fixed one that anything else could hold), and the service stops
# with the game. A --cloud-url of the player's own starts nothing.
#   run_script.sh scripts/run.sh BUILD_DIR
set -uo pipefail
script=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
failed=0

# Someone else's service on the port a local service used to have: the game must not talk to it.
mkdir -p "$work/other"
"$build/server/rail-cloud" --listen 127.0.0.1:8080 --data-dir "$work/other" >"$work/other/log" 2>&1 &
other=$!
trap 'kill "$other" 2>/dev/null; wait "$other" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 400); do
  grep -q '"event":"listening"\|"event":"cannot listen"' "$work/other/log" && break
  kill -0 "$other" 2>/dev/null || break
  sleep 0.05
done
grep -q '"event":"listening"' "$work/other/log" || echo "note: 127.0.0.1:8080 is taken; the stranger's service is left out"

bash "$script" "$build" --headless --frames 5 --verbose --data-dir "$work/data" >"$work/out" 2>"$work/err"
code=$?
if grep -q '"path":"/api' "$work/other/log"; then echo "FAIL: the game called the stranger's service"; failed=1; fi
[[ $code == 0 ]] || { echo "FAIL: exit $code"; cat "$work/err"; failed=1; }
log=$work/data/cloud/requests.log
port=$(grep -m 1 '"event":"listening"' "$log" | sed -E 's/.*"port":([0-9]+).*/\1/')
[[ -n $port ]] || { echo "FAIL: no service of this run in $log"; cat "$log"; failed=1; }
grep -qF "Cloud: service http://127.0.0.1:$port," "$work/err" ||
  { echo "FAIL: the game was not pointed at the run's own service (port $port)"; cat "$work/err"; failed=1; }
grep -q '"event":"stopped"' "$log" || { echo "FAIL: the service did not stop with the game"; cat "$log"; failed=1; }

bash "$script" "$build" --headless --frames 5 --verbose --data-dir "$work/own" --cloud-url https://cloud.example \
  >/dev/null 2>"$work/err2"
[[ ! -e $work/own/cloud ]] || { echo "FAIL: a service was started beside the player's own"; failed=1; }
grep -qF "Cloud: service https://cloud.example," "$work/err2" || { echo "FAIL: the player's own address"; cat "$work/err2"; failed=1; }
exit $failed
