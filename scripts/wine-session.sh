#!/usr/bin/env bash
# Owns the environment of the Windows tests: its own Xvfb (stopped by PID), a private
# prefix, a persistent wineserver, en-US locale. Runs the given command inside it.
# Usage: [WINEARCH=win64] scripts/wine-session.sh PREFIX COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "$1"); shift

# Wine takes the code page of Unix file names from the locale: without a UTF-8 one (an
# en_US.UTF-8 that is not generated counts as none) no file whose name is not ASCII can be
# made. C.UTF-8 is on every Debian system, and Wine gives it en-US formats and texts.
# Everything of the session, wineserver and prefix included, runs under it.
if ! locale -a 2>/dev/null | grep -iE '^c\.utf-?8$' >/dev/null; then
  echo "wine-session: no C.UTF-8 locale on this system (it comes with libc-bin)" >&2; exit 1
fi
export LANG=C.UTF-8
for name in $(compgen -e); do if [[ $name == LC_* ]]; then unset "$name"; fi; done
source "$here/wine-arch.sh"
"$here/wine-prefix.sh" "$prefix"

export WINEPREFIX="$prefix" WINEDEBUG=${WINEDEBUG:--all}
export TZ=${TZ:-UTC}

xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$fdfile"
}
fdfile=$(mktemp)
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
[ -s "$fdfile" ] || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"

wineserver -p
# The first program of a session starts Wine's background services, which keep its output
# open for a while: start them here, not inside the first test.
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
"$@"
