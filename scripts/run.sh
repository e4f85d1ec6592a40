#!/usr/bin/env bash
# `make run`: the game with a cloud service to talk to. Unless the player set a service of their
# own ("baseUrl" in prefs.json of the data folder) or passed --cloud-url, a local rail-cloud runs on
# 127.0.0.1:8080 with its SQLite file in the game's data folder: the one already answering there,
# or one started here and stopped when the game exits.
set -uo pipefail

build=${1:?usage: run.sh BUILD_DIR [GAME ARGS...]}
shift
game="$build/src/app/rail-charge"
cloud="$build/server/rail-cloud"
address=127.0.0.1:8080
url="http://$address"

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

answers() { curl -s -o /dev/null --max-time 1 "$url/api/health"; }

service=
if ! answers; then
  mkdir -p "$data_dir/cloud"
  "$cloud" --listen "$address" --data-dir "$data_dir/cloud" >>"$data_dir/cloud/requests.log" 2>&1 &
  service=$!
  for _ in $(seq 50); do
    answers && break
    kill -0 "$service" 2>/dev/null || break
    sleep 0.1
  done
  if ! answers; then
    echo "run: the local cloud service did not start (see $data_dir/cloud/requests.log); playing without it" >&2
    kill "$service" 2>/dev/null
    wait "$service" 2>/dev/null
    exec "$game" "$@"
  fi
fi

"$game" --cloud-url "$url" "$@"
status=$?
if [[ -n "$service" ]]; then
  kill -TERM "$service" 2>/dev/null
  wait "$service" 2>/dev/null
fi
exit $status
