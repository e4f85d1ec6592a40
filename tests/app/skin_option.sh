#!/usr/bin/env bash
# --skin wears a theme for one run and leaves the save's own theme alone; an id no theme has is
# refused on the command line and by --write-save.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state  # the game's log file too

saved_skin() { "$game" --dump-save "$work/save.hi" | grep -oE '"activeSkinId": *[0-9]+' | grep -oE '[0-9]+$'; }
save_with_skin() {
  "$game" --dump-save "$work/save.hi" | sed -E "s/\"activeSkinId\": *[0-9]+/\"activeSkinId\": $1/" > "$work/save.json"
  "$game" --write-save "$work/save.hi" < "$work/save.json"
}

"$game" --headless --autoplay --levels 2 --seed 3 --data-dir "$work" > /dev/null 2>&1
save_with_skin 3

"$game" --headless --autoplay --levels 3 --seed 3 --skin 6 --data-dir "$work" > /dev/null 2> "$work/err.txt"
[[ $(saved_skin) == 3 ]] || { echo "--skin changed the saved theme to $(saved_skin)"; exit 1; }
if grep -q "not in the catalogue" "$work/err.txt"; then echo "theme 6 was not found"; exit 1; fi

for bad in 0 11 meadow; do
  if "$game" --headless --frames 5 --skin "$bad" --data-dir "$work" > /dev/null 2> "$work/err.txt"; then
    echo "--skin $bad was accepted"; exit 1
  fi
  grep -q -- "--skin" "$work/err.txt" || { echo "the refusal of --skin $bad does not name the option"; exit 1; }
done

# A theme the catalogue lacks cannot be written into a save; the save keeps its own.
if save_with_skin 42 2> "$work/err.txt"; then echo "a save with theme 42 was written"; exit 1; fi
grep -q "activeSkinId 42 is out of range" "$work/err.txt" || { echo "the refusal does not name the theme"; cat "$work/err.txt"; exit 1; }
[[ $(saved_skin) == 3 ]] || { echo "the refused save changed the theme to $(saved_skin)"; exit 1; }
