#!/usr/bin/env bash
# The headless game and the save tools as a script meets them: usage errors end with 64, a run
# whose progress cannot be saved or whose --data-dir cannot be used ends with 2, --levels and --frames end at whichever comes first,
# replay files that are no regular file are refused at once, and the terminal shows warnings
# only while the log file gets the information lines.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
failed=0
expect() {  # expect CODE WHAT -- ARGS...: runs the game with ARGS and checks its exit code
  local code=$1 what=$2
  shift 3
  timeout 60 "$game" "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$?
  if [[ $got != "$code" ]]; then
    echo "FAIL: $what: exit $got, expected $code"; cat "$work/err"; failed=1
  fi
}
mentions() {  # mentions TEXT WHAT: standard error of the last run holds TEXT
  grep -qF -- "$1" "$work/err" || { echo "FAIL: $2: no '$1' in:"; cat "$work/err"; failed=1; }
}

expect 64 "an empty data folder" -- --headless --data-dir ""
mentions "--data-dir: needs a value" "an empty data folder"
expect 64 "an empty save file to dump" -- --dump-save ""
expect 64 "an empty save file to write" -- --write-save ""
expect 64 "levels without autoplay" -- --headless --levels 3 --data-dir "$work/d"
expect 64 "a level that is no number" -- --headless --autoplay --levels abc --data-dir "$work/d"
mentions "--levels: not a whole number: abc" "a level that is no number"
expect 64 "a screenshot that is no PNG" -- --screenshot shot.jpg --at 1 --data-dir "$work/d"
expect 64 "an unknown option" -- --bogus
expect 0 "help" -- --help
grep -q "64  usage error" "$work/out" || { echo "FAIL: --help has no exit-code table"; failed=1; }

expect 0 "levels before frames" -- --headless --autoplay --levels 2 --frames 100000 --data-dir "$work/a"
grep -q "^level=2 " "$work/out" || { echo "FAIL: the run did not stop at level 2"; cat "$work/out"; failed=1; }
expect 0 "frames before levels" -- --headless --autoplay --levels 1000 --frames 100 --data-dir "$work/b"
grep -q " frames=100 " "$work/out" || { echo "FAIL: the run did not stop after 100 frames"; cat "$work/out"; failed=1; }
if grep -q "\[info\]" "$work/err"; then echo "FAIL: information lines on the terminal"; cat "$work/err"; failed=1; fi
grep -q "\[info\] Exit: progress saved" "$work/state/rail-charge/game.log" ||
  { echo "FAIL: the log file lacks the information lines"; failed=1; }
expect 0 "verbose" -- --headless --frames 5 --verbose --data-dir "$work/b"
mentions "[info] Exit: progress saved" "verbose"

# --dev plays in development mode: its extra lines ("Pokracujeme" as the train goes on).
expect 0 "development mode" -- --headless --dev --verbose --autoplay --levels 2 --data-dir "$work/e"
mentions "Pokracujeme" "development mode"
expect 0 "no development mode" -- --headless --verbose --autoplay --levels 2 --data-dir "$work/f"
if grep -q "Pokracujeme" "$work/err"; then echo "FAIL: development lines without --dev"; failed=1; fi

# No write gets a byte out (an ignored SIGXFSZ turns the kill into a failed write): every save fails.
(trap '' XFSZ; ulimit -f 0; exec timeout 60 "$game" --headless --frames 20 --data-dir "$work/c" > /dev/null 2>&1)
got=$?
[[ $got == 2 ]] || { echo "FAIL: a run whose saves all failed: exit $got, expected 2"; failed=1; }

# A --data-dir that is a plain file is refused by name, and no temporary folder stands in for it.
echo "not a folder" > "$work/plain"
mkdir "$work/tmp"
TMPDIR=$work/tmp expect 2 "a data folder that is a plain file" -- --headless --frames 5 --data-dir "$work/plain"
mentions "--data-dir $work/plain cannot be used" "a data folder that is a plain file"
[[ -z $(ls -A "$work/tmp") ]] || { echo "FAIL: a temporary data folder was made: $(ls "$work/tmp")"; failed=1; }

mkfifo "$work/fifo"
expect 2 "a FIFO as the replay" -- --headless --frames 5 --data-dir "$work/d" --replay "$work/fifo"
mentions "not a regular file" "a FIFO as the replay"
expect 2 "a device as the replay" -- --headless --frames 5 --data-dir "$work/d" --replay /dev/zero
head -c 100000 /dev/zero | tr '\0' 'x' > "$work/long.txt"
expect 2 "a replay line without end" -- --headless --frames 5 --data-dir "$work/d" --replay "$work/long.txt"
mentions "line 1: longer than 256 characters" "a replay line without end"
exit $failed
