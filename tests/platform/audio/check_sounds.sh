#!/usr/bin/env bash
# Renders every synthesised game sound to WAV with render_sounds and checks each with sox:
# channels, length, peak below 0 dBFS, not silent; the music also has no silent stretch.
#   check_sounds.sh <render_sounds> <output dir>
set -euo pipefail
tool=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
"$tool" "$dir" >/dev/null

effects=(release coin_1 newhighscore bad_1 special_7 click_1 click_2 click_bad chest_1 win_1 firework_2
         win_2 transition)
music=(music_1 music_2 music_3 music_4)
failures=0

# Prints the peak (absolute) and RMS amplitude of a file, after optional effects (a trim).
levels() {
  sox "$1" -n "${@:2}" stat 2>&1 | awk '/Maximum amplitude/ {mx = $3} /Minimum amplitude/ {mn = -$3}
                               /RMS +amplitude/ {rms = $3} END {print (mx > mn ? mx : mn), rms}'
}

check() {
  local name=$1 channels=$2 shortest=$3 longest=$4 file="$dir/$1.wav"
  if [[ ! -f $file ]]; then
    echo "$name: no file"; failures=$((failures + 1)); return
  fi
  local length got peak rms
  length=$(sox --i -D "$file")
  got=$(sox --i -c "$file")
  read -r peak rms < <(levels "$file")
  if ! awk -v n="$name" -v d="$length" -v lo="$shortest" -v hi="$longest" -v c="$got" -v want="$channels" \
       -v p="$peak" -v r="$rms" 'BEGIN {
         ok = 1
         if (c != want) { print n ": " c " channels, expected " want; ok = 0 }
         if (d < lo || d > hi) { print n ": " d " s long, expected " lo " to " hi; ok = 0 }
         if (p >= 0.99) { print n ": peak " p " reaches 0 dBFS"; ok = 0 }
         if (r < 0.01) { print n ": RMS " r ", nearly silent"; ok = 0 }
         exit !ok }'; then
    failures=$((failures + 1))
  fi
}

# Ten-second stretches of a track, none of them close to silence.
check_no_gaps() {
  local name=$1 file="$dir/$1.wav" length start peak rms
  length=$(sox --i -D "$file")
  for ((start = 5; start + 10 < ${length%.*}; start += 10)); do
    read -r peak rms < <(levels "$file" trim "$start" 10)
    if awk -v r="$rms" 'BEGIN {exit !(r < 0.02)}'; then
      echo "$name: nearly silent from $start s (RMS $rms)"; failures=$((failures + 1))
    fi
  done
}

for name in "${effects[@]}"; do check "$name" 1 0.05 3; done
for name in "${music[@]}"; do
  check "$name" 2 60 120
  check_no_gaps "$name"
done

if ((failures > 0)); then
  echo "$failures problem(s) in the rendered sounds"
  exit 1
fi
echo "all ${#effects[@]} effects and ${#music[@]} tracks pass"
