#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, but only those
# that are missing: a machine that already has everything is left alone (no apt-get update).
set -euo pipefail

packages=(
  # build
  cmake ninja-build pkg-config g++ clang
  # window, GL, input
  libsdl2-dev libepoxy-dev libgl1-mesa-dri
  # maths, physics, audio, text, images
  libglm-dev libbullet-dev libopenal-dev libfreetype-dev fonts-dejavu-core libstb-dev
  # data, network, credentials, command line, log
  nlohmann-json3-dev libcurl4-openssl-dev curl libsecret-1-dev libcli11-dev libspdlog-dev
  # cloud service
  libcpp-httplib-dev libsqlite3-dev libpq-dev libsodium-dev
  # tests, benchmarks and the serialiser peer
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth mono-mcs mono-runtime sox
  # the cloud service's tests: a throwaway PostgreSQL cluster, the page in a browser, a TLS certificate
  postgresql chromium openssl
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
