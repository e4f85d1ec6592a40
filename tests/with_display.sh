#!/usr/bin/env bash
# Runs a command under a virtual X server of its own: tests/with_display.sh PROGRAM [ARGS...]
# Xvfb chooses a free display number itself (-displayfd), so window tests started side by side
# never race for the same number, as `xvfb-run -a` can; -noreset keeps it from resetting each time
# its last client leaves, when a window opened at that moment would be refused. The server goes
# when the command ends.
set -uo pipefail

numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberFile"' EXIT

# Xvfb writes the number once it serves; the two minutes are a last resort on a loaded machine.
for _ in $(seq 2400); do
  [[ -s "$numberFile" ]] && break
  kill -0 "$server" 2>/dev/null || { echo "with_display: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
number=$(tr -dc '0-9' <"$numberFile")
[[ -n "$number" ]] || { echo "with_display: Xvfb gave no display number" >&2; exit 1; }

DISPLAY=":$number" "$@"
