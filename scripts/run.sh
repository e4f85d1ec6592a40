#!/usr/bin/env bash
# `make run`: the game with a cloud service to talk to. Unless the player set a service of their
# own ("baseUrl" in prefs.json of the data folder) or passed --cloud-url, a local rail-cloud is
# started for this run on a free port of 127.0.0.1, with its SQLite file in the game's data folder,
# and stopped when the game exits.
set -uo pipefail

build=${1:?usage: run.sh BUILD_DIR [GAME ARGS...]}
shift
game="$build/src/app/rail-charge"
cloud="$build/server/rail-cloud"

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/rail-charge"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --data-dir) data_dir="${args[i + 1]:-$data_dir}" ;;
    --data-dir=*) data_dir="${args[i]#--data-dir=}" ;;
    --cloud-url | --cloud-url=*) exec "$game" "$@" ;;
  esac
done
if [[ -f "$data_dir/prefs.json" ]] && grep -q '"baseUrl" *: *"[^"]' "$data_dir/prefs.json"; then
  exec "$game" "$@"
fi

# The service of this run, on a port the system picks: a fixed one (8080) would hand the player's
# password to whatever else listens there, another user's process on a shared machine included.
# (A data folder that cannot hold it is the game's to refuse.)
mkdir -p "$data_dir/cloud" 2>/dev/null && touch "$data_dir/cloud/requests.log" 2>/dev/null || exec "$game" "$@"
log="$data_dir/cloud/requests.log"
before=$(stat -c %s "$log")
# The game's own executable replays the runs the game reports, before they are ranked.
"$cloud" --listen 127.0.0.1:0 --data-dir "$data_dir/cloud" --verifier "$game" >>"$log" 2>&1 &
service=$!
trap 'kill -TERM "$service" 2>/dev/null; wait "$service" 2>/dev/null' EXIT
# It prints the port it got once it accepts connections; ten seconds are a last resort.
port=
for _ in $(seq 200); do
  port=$(tail -c +$((before + 1)) "$log" | grep -m 1 '"event":"listening"' | sed -E 's/.*"port":([0-9]+).*/\1/')
  [[ -n $port ]] && break
  kill -0 "$service" 2>/dev/null || break
  sleep 0.05
done
if [[ -z $port ]]; then
  echo "run: the local cloud service did not start (see $log); playing without it" >&2
  "$game" "$@"
  exit $?
fi

"$game" --cloud-url "http://127.0.0.1:$port" "$@"
status=$?
exit $status
