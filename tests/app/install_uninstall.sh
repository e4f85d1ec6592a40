#!/usr/bin/env bash
# make install into a temporary prefix: the executable, a desktop entry that desktop-file-validate
# accepts and names the installed executable, the icon in every size; make uninstall then leaves
# exactly what was there before.
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/share/applications"
touch "$prefix/share/applications/other.desktop"  # someone else's file stays
cmake --install "$build" --prefix "$prefix" > /dev/null
entry=$prefix/share/applications/rail-charge.desktop
[[ -x $prefix/bin/rail-charge ]] || { echo "no executable installed"; exit 1; }
desktop-file-validate "$entry" || { echo "the desktop entry is not valid"; exit 1; }
grep -qx "Exec=$prefix/bin/rail-charge" "$entry" || { echo "the entry does not start the installed game"; cat "$entry"; exit 1; }
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/rail-charge.png
  [[ -f $icon ]] || { echo "no ${size}px icon"; exit 1; }
  # PNG width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [[ $width == "$size" && $height == "$size" ]] || { echo "the ${size}px icon is ${width}x${height}"; exit 1; }
done
cmake -DPREFIX="$prefix" -P "$source/cmake/Uninstall.cmake" > /dev/null
left=$(find "$prefix" -type f | sed "s|$prefix/||")
[[ $left == "share/applications/other.desktop" ]] || { echo "uninstall left or removed the wrong files:"; echo "$left"; exit 1; }
