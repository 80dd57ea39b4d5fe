# Sourced by the Wine scripts: the prefix's architecture (WINEARCH, the first of
# cmake/architectures.txt unless set) and the loader that starts the prefix's own system programs
# (cscript, reg, regsvr32) by name, from the table. In a 64-bit prefix plain `wine` starts their
# 32-bit copies, so the 64-bit ones go through wine64.
source "$(dirname "${BASH_SOURCE[0]}")/architectures.sh"
export WINEARCH=${WINEARCH:-$(architectures | head -n 1)}
wine=$(arch_loader "$WINEARCH" 2>/dev/null) ||
  { echo "${0##*/}: WINEARCH must be one of $(architectures | paste -sd ' '), not $WINEARCH" >&2; exit 2; }
