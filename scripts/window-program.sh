# Sourced by the screenshot scripts: starts a Windows program that shows a window, writes the
# window's screen rectangle "x y w h" to a ready file and waits for a done file before it ends.
#   start_window_program WORK WHAT EXE [ARGS...]
# The ready and done files (in WORK) are added as the program's last two arguments. On return the
# window is shown and x, y, w, h hold its rectangle; `finish` lets the program end and waits for it.
# Fails with the program's log when the window does not show.
start_window_program() {
  local what=$2 exe=$3
  work_dir=$1
  shift 3
  # Output to a file: programs Wine starts on the side would hold a pipe open.
  wine "$exe" "$@" "$(winepath -w "$work_dir/ready")" "$(winepath -w "$work_dir/done")" \
    </dev/null >"$work_dir/wine.log" 2>&1 &
  program_pid=$!
  for _ in $(seq 1 600); do
    [ -s "$work_dir/ready" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work_dir/ready" ]; then
    echo "$what: the window did not show" >&2
    cat "$work_dir/wine.log" >&2
    finish || true
    return 1
  fi
  read -r x y w h < <(tr -d '\r' < "$work_dir/ready")
}

finish() { touch "$work_dir/done"; wait "$program_pid"; }

# Takes a picture of the window's rectangle on the session's display.
shoot_window() { import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$1"; }

# One picture of a program's window: starts EXE (its work folder is OUT.work, passed to ARGS as
# {work}), shoots the window into OUT.png and checks the picture has the window's size and the
# program ended with 0. The work folder stays for the caller's own checks; `rm -rf "$work_dir"`.
#   picture_of_program WHAT EXE OUT.png [ARGS...]
picture_of_program() {
  local what=$1 exe=$2 out
  out=$(realpath -m "$3")
  shift 3
  : "${WINEPREFIX:?runs inside scripts/wine-session.sh}" "${DISPLAY:?runs inside scripts/wine-session.sh}"
  local work="$out.work" args=() arg
  rm -rf "$work" && mkdir -p "$work" "$(dirname "$out")"
  rm -f "$out"
  for arg in "$@"; do args+=("${arg//\{work\}/$(winepath -w "$work")}"); done
  start_window_program "$work" "$what" "$exe" "${args[@]}" || return 1
  shoot_window "$out"
  local rc=0
  finish || rc=$?
  local size
  size=$(identify -format '%wx%h' "$out")
  echo "screenshot: $out ($size)"
  [ "$size" = "${w}x${h}" ] || { echo "screenshot: expected ${w}x${h}" >&2; return 1; }
  [ $rc -eq 0 ] || { echo "screenshot: the $what program ended with $rc" >&2; cat "$work/wine.log" >&2; return 1; }
}
