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
