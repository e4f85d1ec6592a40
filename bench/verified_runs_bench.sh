#!/usr/bin/env bash
# Verified runs end to end on a real rail-cloud (SQLite, 4 verifier workers): the time from the
# report of one 100-level run to its ranking on an idle service, then 1,000 queued 100-level runs
# (each played by autoplay on its own ticket's seed) and the time until all are ranked.
#   bench/verified_runs_bench.sh [build dir] [runs]
set -euo pipefail
build=${1:-build/release}
runs=${2:-1000}
game=$build/src/app/rail-charge
work=$(mktemp -d)
trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
"$build/server/rail-cloud" --listen 127.0.0.1:0 --data-dir "$work/cloud" --verifier "$game" --verify-workers 4 \
  > "$work/cloud.log" 2>&1 &
service=$!
port=
for _ in $(seq 200); do
  port=$(grep -m 1 '"event":"listening"' "$work/cloud.log" | sed -E 's/.*"port":([0-9]+).*/\1/') || true
  [[ -n $port ]] && break
  sleep 0.05
done
url=http://127.0.0.1:$port
token=$(curl -s -X POST -H 'Content-Type: application/json' \
  -d '{"email":"bench@example.com","password":"secret123","password_confirmation":"secret123"}' "$url/api/register" |
  sed -E 's/.*"token":"([^"]+)".*/\1/')
# "RUN SEED" of a new ticket, on a line of its own.
ticket() { curl -s -X POST -H "Authorization: Bearer $token" "$url/api/runs" | sed -E 's/.*"run":([0-9]+),"seed":([0-9]+).*/\1 \2\n/'; }
# One record of 100 levels on the ticket's seed, ended by a launch with no charge.
play() {
  local run=$1 seed=$2
  "$game" --headless --autoplay --levels 100 --seed "$seed" --data-dir "$work/play-$run" --record "$work/$run.txt" > /dev/null
  local last
  last=$(awk '$1 == "up" { s = $2 } END { print s }' "$work/$run.txt")
  printf 'down %d\nup %d\n' $((last + 400)) $((last + 400)) >> "$work/$run.txt"
  rm -rf "$work/play-$run"
}
report() {
  python3 -c 'import json, sys; print(json.dumps({"score": 100, "run": int(sys.argv[1]), "record": open(sys.argv[2]).read()}))' \
    "$1" "$work/$1.txt" | curl -s -o /dev/null -w '%{http_code}' -X POST -H "Authorization: Bearer $token" \
    -H 'Content-Type: application/json' --data-binary @- "$url/api/leaderboards/leaderboard"
}
state() { curl -s "$url/api/runs/$1" | sed -E 's/.*"state":"([a-z]+)".*/\1/'; }
now() { date +%s.%N; }

read -r run seed < <(ticket)
play "$run" "$seed"
start=$(now)
report "$run" > /dev/null
while [[ $(state "$run") != verified ]]; do sleep 0.005; done
echo "one 100-level run, report to ranked on an idle service: $(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.0f ms", (b - a) * 1000 }')"

: > "$work/tickets"
for ((i = 0; i < runs; i++)); do ticket | head -n 1 >> "$work/tickets"; done
export -f play
export game work
xargs -P "$(nproc)" -L 1 bash -c 'play "$0" "$1"' < "$work/tickets"
start=$(now)
# Every report from one client, one after another on one connection.
python3 - "$url" "$token" "$work" <<'PY'
import http.client, json, sys, urllib.parse
url, token, work = sys.argv[1:4]
target = urllib.parse.urlsplit(url)
connection = http.client.HTTPConnection(target.hostname, target.port)
for line in open(f"{work}/tickets"):
    run = int(line.split()[0])
    body = json.dumps({"score": 100, "run": run, "record": open(f"{work}/{run}.txt").read()})
    connection.request("POST", "/api/leaderboards/leaderboard", body,
                       {"Authorization": "Bearer " + token, "Content-Type": "application/json"})
    connection.getresponse().read()
PY
queued=$(now)
last=$(tail -n 1 "$work/tickets" | cut -d' ' -f1)
first=$(head -n 1 "$work/tickets" | cut -d' ' -f1)
until [[ $(state "$last") =~ verified|refused ]]; do sleep 0.1; done
for ((r = first; r <= last; r++)); do until [[ $(state "$r") =~ verified|refused ]]; do sleep 0.1; done; done
done_at=$(now)
verified=0
for ((r = first; r <= last; r++)); do [[ $(state "$r") == verified ]] && verified=$((verified + 1)); done
awk -v n="$runs" -v v="$verified" -v a="$start" -v q="$queued" -v b="$done_at" \
  'BEGIN { printf "%d queued 100-level runs on 4 workers: reported in %.1f s, all judged %.1f s after the first report, %d verified\n", n, q - a, b - a, v }'
