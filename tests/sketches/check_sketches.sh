#!/usr/bin/env bash
# Every usage sketch at the top of a header in src/ must compile. A sketch is a paragraph of the
# header's first comment whose lines are all indented by three spaces (lines indented so under a
# line of prose are a list, not code). Each sketch becomes the body of a function, after the names
# it takes for granted: SketchContext.h, and its own prelude in preludes.txt where it needs one. A
# bare "..." stands for an empty block, "...words..." for a comment. The sketches of one library
# compile together against that library's include root, so a sketch sees what its own layer sees;
# an error names the header line (or the prelude line) it comes from.
#   check_sketches.sh <c++ compiler> <source folder> <include roots folder> [compiler flags...]
set -euo pipefail
cxx=$1
src=$2
roots=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
preludes=$here/preludes.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The library of a header's folder (see src/CMakeLists.txt): the name of its include root.
library_of() {
  case $1 in
    platform/*/internal) echo internal ;;
    platform/*) echo engine ;;
    audio) echo rc_game_audio ;;
    *) echo "rc_${1%%/*}" ;;
  esac
}

# What a library's headers see: the engine's own sources all of src/, the game's folders their
# root, the engine's public headers and the rules shared with the cloud service.
include_path() {
  case $1 in
    internal) echo "-I$src" ;;
    engine | rc_shared) echo "-I$roots/$1" ;;
    *) echo "-I$roots/$1 -I$roots/engine -I$roots/rc_shared" ;;
  esac
}

# The sketch of a header, each line after a #line that points back at the header.
sketch_of() {
  awk -v file="$src/$1" '
    NR > 1 && !/^\/\// { exit }
    !/^\/\/   / { code = 0 }
    /^\/\/   / && last == "//" { code = 1 }
    code { printf "#line %d \"%s\"\n%s\n", NR, file, substr($0, 6) }
    { last = $0 }' "$src/$1" |
    perl -pe 's{\.\.\.(\w.*?)\.\.\.}{/*$1*/}g; s{\.\.\.}{{}}g'
}

# A header's section of preludes.txt ("[path]" up to the next section): its #include lines, or
# the rest, each after a #line.
prelude_includes() {
  awk -v want="[$1]" '/^\[/ { mine = ($0 == want); next } mine && /^#include/' "$preludes"
}
prelude_of() {
  awk -v want="[$1]" -v file="$preludes" '
    /^\[/ { mine = ($0 == want); next }
    mine && NF && !/^#include/ { printf "#line %d \"%s\"\n%s\n", NR, file, $0 }' "$preludes"
}

count=0
for header in $(cd "$src" && find . -name '*.h' | sed 's|^\./||' | sort); do
  sketch=$(sketch_of "$header")
  [[ -n $sketch ]] || continue
  count=$((count + 1))
  echo "[$header]" >>"$work/sketched"
  unit=$work/$(library_of "$(dirname "$header")").cpp
  [[ -e $unit ]] || echo '#include "SketchContext.h"' >"$unit"
  echo "#include \"$header\"" >>"$unit"
  prelude_includes "$header" >>"$unit"
  prelude=$(prelude_of "$header")
  {
    echo "namespace rc::sketch::in$count {"
    echo "$prelude"
    # A prelude that ends in a function head takes the sketch as its body.
    tail -n 1 <<<"$prelude" | grep -q ')$' || echo "void sketch()"
    echo "{"
    echo "$sketch"
    echo "}"
    echo "}  // namespace rc::sketch::in$count"
  } >>"$unit.sketches"
done

# Each library's unit: its headers, then its sketches; four compile at a time.
for unit in "$work"/*.cpp; do
  cat "$unit.sketches" >>"$unit"
  library=$(basename "$unit" .cpp)
  flags="-std=c++20 -fsyntax-only -Wall -Wno-unused $* -I$here $(include_path "$library")"
  echo "$cxx $flags $unit" >"$unit.command"
done
ls "$work"/*.cpp | xargs -P 4 -I{} bash -c 'bash {}.command >{}.errors 2>&1 || touch {}.failed'

# A prelude whose header has no sketch (any more) is a leftover.
failed=0
for section in $(grep '^\[' "$preludes"); do
  grep -qxF -- "$section" "$work/sketched" && continue
  echo "preludes.txt: $section has no sketch"
  failed=1
done
for unit in "$work"/*.cpp; do
  [[ -e $unit.failed ]] || continue
  head -n 60 "$unit.errors"
  failed=1
done
[[ $failed -eq 0 ]] || { echo "header usage sketches: see the faults above"; exit 1; }
echo "the usage sketches of $count headers compile"
