#!/usr/bin/env bash
# Lays out the browser build for serving: the game's script, wasm and data under names that carry
# a hash of their content (so a server may let browsers keep them for a year), the page that
# loads them (index.html, never cached long), and a brotli and a gzip copy of each beside it.
#
#   scripts/web-package.sh build/web-build build/web
set -euo pipefail
build=$1
out=$2
src=$(cd "$(dirname "$0")/.." && pwd)/src/app/web

mkdir -p "$out"
find "$out" -mindepth 1 -delete
declare -A named
for kind in js wasm data; do
  file=$build/src/app/rail-charge.$kind
  hash=$(sha256sum "$file" | cut -c1-16)
  named[$kind]=rail-charge.$hash.$kind
  cp "$file" "$out/${named[$kind]}"
done
sed -e "s|@GAME_JS@|${named[js]}|" -e "s|@GAME_WASM@|${named[wasm]}|" -e "s|@GAME_DATA@|${named[data]}|" \
  "$src/shell.html" >"$out/index.html"
for file in "$out"/*; do
  brotli -q 11 -k -o "$file.br" "$file"
  gzip -9 -k -n "$file"
done
echo "web: $(du -cb "$out"/*.br | tail -n 1 | cut -f1) bytes as brotli, in $out"
