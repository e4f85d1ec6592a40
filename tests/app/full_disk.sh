#!/usr/bin/env bash
# A run on a full disk: every save fails the same way, and the terminal gets one line for it, not
# one per save; the run still ends with 2, its progress not saved. The disk is a 256 KiB tmpfs in
# a mount namespace of this script's own; where none can be made the test is skipped (77).
#   full_disk.sh rail-charge
set -uo pipefail
game=$1
if [[ ${RC_FULL_DISK_INSIDE:-} != 1 ]]; then
  unshare -m true 2>/dev/null || { echo "no mount namespace here; skipped"; exit 77; }
  RC_FULL_DISK_INSIDE=1 exec unshare -m bash "$0" "$@"
fi
disk=$(mktemp -d)
mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null || { echo "no tmpfs mount here; skipped"; rmdir "$disk"; exit 77; }
work=$(mktemp -d)
trap 'umount "$disk"; rmdir "$disk"; rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
failed=0

"$game" --headless --frames 5 --data-dir "$disk/data" >/dev/null 2>&1 || { echo "FAIL: the first run on the empty disk"; failed=1; }
dd if=/dev/zero of="$disk/fill" bs=1k count=1000 2>/dev/null
"$game" --headless --autoplay --levels 20 --data-dir "$disk/data" >"$work/out" 2>"$work/err"
code=$?
[[ $code == 2 ]] || { echo "FAIL: exit $code on a full disk, expected 2"; failed=1; }
lines=$(grep -c "Could not write $disk/data/save.hi" "$work/err")
[[ $lines == 1 ]] || { echo "FAIL: $lines lines about the save file, expected 1:"; head -n 5 "$work/err"; failed=1; }
grep -q "No space left on device" "$work/err" || { echo "FAIL: the line does not say the disk is full"; failed=1; }
grep -q "^level=20 " "$work/out" || { echo "FAIL: the run did not play on to level 20"; cat "$work/out"; failed=1; }
exit $failed
