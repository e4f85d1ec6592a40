#!/usr/bin/env bash
# Installs the Debian packages a task needs, but only those that are missing: a machine that
# already has everything is left alone (no apt-get update).
#
#   scripts/deps.sh run            # building and playing the game (make run, make install)
#   scripts/deps.sh test           # the above and the tests (make test)
#   scripts/deps.sh bench fuzz     # several groups at once
#
# Each group below is a plain list; add a package to the group whose task needs it.
set -euo pipefail

# building and playing: compiler, libraries of the game and of its cloud service
run=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libx11-dev libepoxy-dev libgl1-mesa-dri libasound2-dev
  libglm-dev libbullet-dev libopenal-dev libfreetype-dev fonts-dejavu-core libstb-dev
  nlohmann-json3-dev libcurl4-openssl-dev curl libsecret-1-dev libcli11-dev libspdlog-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev libsodium-dev libboost-dev
)
# the tests: GoogleTest, a virtual X server, the .NET serialiser peer, sound checks, desktop files;
# for the cloud service's: a throwaway PostgreSQL cluster, the page in a browser, a TLS certificate,
# a balancer in front of three instances
test=(
  libgtest-dev libgmock-dev xvfb xauth mono-mcs mono-runtime sox desktop-file-utils
  postgresql chromium openssl haproxy
)
# the benchmarks (the window and save benchmarks use Xvfb and Mono too)
bench=(
  libbenchmark-dev xvfb xauth mono-mcs mono-runtime
)
# the fuzzers: libFuzzer comes with clang
fuzz=(
  clang
)

packages=()
for group in "${@:-run}"; do
  case "$group" in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${run[@]}" "${test[@]}") ;;
    bench) packages+=("${run[@]}" "${bench[@]}") ;;
    fuzz) packages+=("${run[@]}" "${fuzz[@]}") ;;
    *) echo "deps: unknown group '$group' (run, test, bench, fuzz)" >&2; exit 64 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

# One package may be in two groups: install it once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
echo "deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
