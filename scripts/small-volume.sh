#!/usr/bin/env bash
# A tmpfs of 64 KiB for the Windows tests of a full disk, seen by Wine as drive Q: (or DRIVE).
# Usage: scripts/small-volume.sh mount|unmount DIR [DRIVE]   (WINEPREFIX names the prefix)
# Mounting needs root; where it is refused, the drive stays absent and the tests skip.
set -uo pipefail
action=$1
dir=$(realpath -m "$2")
letter=${3:-q}
: "${WINEPREFIX:?small-volume.sh needs WINEPREFIX}"
drive="$WINEPREFIX/dosdevices/${letter,,}:"
case "$action" in
  mount)
    rm -f "$drive"
    mountpoint -q "$dir" && umount "$dir"
    mkdir -p "$dir"
    if mount -t tmpfs -o size=64k,mode=0777 tmpfs "$dir"; then
      ln -s "$dir" "$drive"
      echo "small volume: tmpfs on $dir as ${letter^^}:"
    else
      echo "small volume: cannot mount a tmpfs on $dir; the full-disk tests skip"
    fi
    ;;
  unmount)
    rm -f "$drive"
    mountpoint -q "$dir" && umount "$dir"
    rmdir "$dir" 2>/dev/null
    ;;
  *) echo "usage: $0 mount|unmount DIR [DRIVE]" >&2; exit 2 ;;
esac
exit 0
