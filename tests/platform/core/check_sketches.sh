#!/usr/bin/env bash
# The usage sketches at the top of the engine's headers (the comment lines indented by three
# spaces) must compile: each is pasted into a function after the names it takes for granted (its
# prelude below), with the "..." it leaves out as an empty block, and compiled against the header.
#   check_sketches.sh <c++ compiler> <engine include root>
set -euo pipefail
cxx=$1
include=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# header -> what its sketch uses without making it.
declare -A prelude=(
  [platform/core/World.h]='void buildGameScene(World&);'
  [platform/core/Handle.h]='struct TrainController : Component { void StopTrain() {} }; TrainController trainComponent;'
  [platform/core/Event.h]='struct Barricade : Component { void DestroyMe() {} void wire();
                           Event FinishedLevel; }; void Barricade::wire()'
  [platform/core/Time.h]='float speed = 1, decreaseSpeed = 0.1f; double nextCheck = 0;'
  [platform/core/Template.h]='struct CoinSpin : Component { float speed = 0; }; Vec3 position; Quat rotation;
                              GameObject& holder = World::current()->createObject("holder");'
  [platform/math/Random.h]='struct { std::uint64_t seed = 1; } options; float r = 1; int count = 3;'
  [platform/math/RandomStream.h]='float r = 1; int count = 3;'
  [platform/audio/synth/SongRenderer.h]='std::size_t frames = 4; synth::Song song; std::stop_token stopToken;'
  [platform/storage/AtomicFile.h]='std::filesystem::path folder; std::string bytes;'
  [platform/log/Log.h]='std::string path, name;
                        #define EXPECT_TRUE(condition) (void)(condition)'
)
# Headers the sketch needs beside its own (its prelude's types).
declare -A extra=(
  [platform/core/Handle.h]='platform/core/Component.h'
  [platform/core/Event.h]='platform/core/Component.h'
  [platform/core/Template.h]='platform/core/World.h platform/render/MeshRenderer.h'
)

failures=0
for header in "${!prelude[@]}"; do
  name=$(tr '/.' '__' <<<"$header")
  {
    echo "#include \"$header\""
    for more in ${extra[$header]:-}; do echo "#include \"$more\""; done
    echo "namespace rc {"
    echo "namespace $name {"
    echo "${prelude[$header]}"
    # The sketch: the first comment block's lines indented by three spaces, "..." left empty.
    echo "{"
    awk 'NR > 1 && !/^\/\//{exit} /^\/\/   /{print substr($0, 6)}' "$include/$header" | sed 's/\.\.\./{}/g'
    echo "}"
    echo "}  // namespace $name"
    echo "}  // namespace rc"
  } >"$work/$name.cpp"
  # A prelude that ends in a function head takes the sketch as its body; the others get a function.
  if ! grep -q '()$' <<<"${prelude[$header]}"; then
    sed -i "0,/^{\$/s//void sketch() {/" "$work/$name.cpp"
  fi
  if ! "$cxx" -std=c++20 -fsyntax-only -Wall -Wno-unused -I"$include" "$work/$name.cpp" 2>"$work/$name.err"; then
    echo "the usage sketch of $header does not compile:"
    cat -n "$work/$name.cpp"
    head -n 30 "$work/$name.err"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] || exit 1
echo "every sketch of ${#prelude[@]} headers compiles"
