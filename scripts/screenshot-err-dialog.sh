#!/usr/bin/env bash
# Takes a picture of the error dialog with three buttons, as a person would see it on the
# session's display. Usage (inside scripts/wine-session.sh): screenshot-err-dialog.sh EXE OUT.png
set -euo pipefail
source "$(dirname "$0")/window-program.sh"
picture_of_program dialog "$1" "$2"
rm -rf "$work_dir"
