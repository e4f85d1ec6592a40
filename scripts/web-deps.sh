#!/usr/bin/env bash
# Builds the libraries the browser build links, once, into a sysroot of their own:
#
#   scripts/web-deps.sh build/web-deps      # then: emcmake cmake ... -DRC_WEB_DEPS=build/web-deps
#
# Bullet (only the three libraries the game links, each compiled as Bullet's own one-file unity
# source) and FreeType come from Debian's source packages, fetched with `apt-get source` through a
# deb-src list kept inside the folder: the machine's apt set-up is not touched. The header-only
# libraries (glm, nlohmann/json, spdlog and fmt in header-only mode, CLI11, stb) are plain C++
# that the native build's packages already hold; they are copied in. OpenAL, WebGL 2, fetch and
# IndexedDB come with Emscripten. A finished sysroot holds a stamp and is left alone.
set -euo pipefail

out=$(mkdir -p "$1" && cd "$1" && pwd)
stamp=$out/ready-1
[[ -e $stamp ]] && exit 0

jobs=$(nproc)
apt=$out/apt
src=$out/src
sysroot=$out/sysroot
rm -rf "$apt" "$src" "$sysroot"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$src" "$sysroot/include" "$sysroot/lib"

# The suite the machine's own packages come from (bookworm on the CI machine).
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
  >"$apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
          -o APT::Sandbox::User=root)
echo "web-deps: fetching the Bullet and FreeType sources ($suite)"
apt-get -q "${apt_opts[@]}" update >/dev/null
(cd "$src" && apt-get -q "${apt_opts[@]}" source bullet freetype >/dev/null 2>&1)

# Bullet: LinearMath, BulletCollision, BulletDynamics in single precision, as Debian's own build.
echo "web-deps: building Bullet"
bullet=$(echo "$src"/bullet-*/ | head -n 1)
for lib in LinearMath BulletCollision BulletDynamics; do
  em++ -O2 -std=c++17 -I"$bullet/src" -w -c "$bullet/src/bt${lib}All.cpp" -o "$src/$lib.o" &
done
wait
for lib in LinearMath BulletCollision BulletDynamics; do
  emar rcs "$sysroot/lib/lib$lib.a" "$src/$lib.o"
done
mkdir -p "$sysroot/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$sysroot/include/bullet/" \;)

# FreeType: the TrueType fonts the game ships need no zlib, bzip2, PNG, HarfBuzz or Brotli.
echo "web-deps: building FreeType"
freetype=$(echo "$src"/freetype-*/ | head -n 1)
emcmake cmake -S "$freetype" -B "$src/freetype-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$sysroot" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE >/dev/null
cmake --build "$src/freetype-build" -j "$jobs" >/dev/null
cmake --install "$src/freetype-build" >/dev/null

echo "web-deps: copying the header-only libraries"
for dir in glm nlohmann CLI spdlog fmt; do cp -r "/usr/include/$dir" "$sysroot/include/"; done
mkdir -p "$sysroot/include/stb" && cp /usr/include/stb/stb_image_write.h "$sysroot/include/stb/"

touch "$stamp"
echo "web-deps: ready in $out"
