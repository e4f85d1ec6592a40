#!/usr/bin/env bash
# Autoplay with deliberate misses: every game over offers the run's one continue, the player takes
# it and waits out the rewarded card, and the next miss of the run ends it. The same seed gives the
# same summary, and challenges come due and are played; with the ads turned off (for the run, or in settings.json) no continue is offered.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state  # the game's log file too
# The summary is read from a file: through `| head -n 1` the game's second line could meet a closed
# pipe on a busy machine, and the run would die of SIGPIPE.
run() {
  "$game" --headless --autoplay --frames "$2" --miss-every 6 --seed 5 --data-dir "$work/$1" "${@:3}" >"$work/$1.out"
  head -n 1 "$work/$1.out"
}
field() { sed -E "s/.*[ ^]?$1=([0-9]+).*/\1/" <<<"$2"; }
first=$(run a 30000)
second=$(run b 30000)
off=$(run c 8000 --no-ads)
mkdir -p "$work/d" && echo '{"ads":"off"}' > "$work/d/settings.json"
setting=$(run d 8000)
echo "first:   $first"
echo "second:  $second"
echo "no ads:  $off"
echo "setting: $setting"
[[ "$first" == "$second" ]] || { echo "the same seed gave two different summaries"; exit 1; }
continues=$(field continues "$first")
runs=$(field runs "$first")
overs=$(field gameovers "$first")
(( continues >= 3 )) || { echo "too few continues: $continues"; exit 1; }
(( continues <= runs )) || { echo "more continues ($continues) than runs ($runs)"; exit 1; }
# Each game over is either continued or ends its run; the last run may still be going.
(( overs == continues + runs - 1 || overs == continues + runs )) || { echo "game overs do not add up"; exit 1; }
# The counters carry over from run to run, so challenges come due at later starts and are taken.
(( $(field challenges_won "$first") + $(field challenges_lost "$first") > 0 )) || { echo "no challenge was played"; exit 1; }
[[ "$(field challenges_won "$off")" == 0 && "$(field challenges_lost "$off")" == 0 ]] || { echo "a challenge with --no-ads"; exit 1; }
[[ "$(field continues "$off")" == 0 ]] || { echo "a continue with --no-ads"; exit 1; }
[[ "$(field continues "$setting")" == 0 ]] || { echo "a continue with the ads off in settings.json"; exit 1; }
(( $(field gameovers "$setting") > 0 )) || { echo "the run without ads met no game over"; exit 1; }
