#!/usr/bin/env bash
# Makes a private Wine prefix once (32-bit, or 64-bit with WINEARCH=win64): booted, window
# manager off, the fonts the library's windows ask for. Usage: scripts/wine-prefix.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/wine-arch.sh"
prefix=$(realpath -m "$1")
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.torvane-ready" ] && exit 0
rm -rf "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineboot -i >/dev/null 2>&1
# Without a window manager every DestroyWindow waits 2 s unless Wine manages nothing.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
# A crashing test program ends at once instead of waiting in the crash debugger.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
"$wine" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
fonts=/usr/share/wine/fonts
for f in sserife.fon marlett.ttf tahoma.ttf tahomabd.ttf ms_sans_serif.ttf; do
  [ -f "$fonts/$f" ] && cp "$fonts/$f" "$prefix/drive_c/windows/Fonts/"
done
wineserver -w
touch "$prefix/.torvane-ready"
