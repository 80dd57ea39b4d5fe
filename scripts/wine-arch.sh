# Sourced by the Wine scripts: the prefix's architecture (WINEARCH, win32 unless set) and the
# loader that starts the prefix's own system programs (cscript, reg, regsvr32) by name. In a
# 64-bit prefix plain `wine` starts their 32-bit copies, so the 64-bit ones go through wine64.
export WINEARCH=${WINEARCH:-win32}
case "$WINEARCH" in
  win32) wine=wine ;;
  win64) wine=$(command -v wine64 || echo /usr/lib/wine/wine64) ;;
  *) echo "${0##*/}: WINEARCH must be win32 or win64, not $WINEARCH" >&2; exit 2 ;;
esac
