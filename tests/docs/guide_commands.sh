#!/usr/bin/env bash
# The command lines and snippets the user guide and the README show, run as written, in a Wine
# prefix of their own (they register and unregister, which the other tests' prefix must not see),
# from the kit's files as the build trees install them. Prints one line each:
# "ran", "skip" with the reason when it cannot run here, or "FAIL".
#   - the Installing section's cmd lines, each as a batch file through cmd, after copying the DLLs
#     to C:\Program Files\Torvane\<arch>\ as the guide says to; then the registration they made;
#   - the VBScript snippets through cscript (VBA ones are listed as skipped), and the VBScript
#     code quoted inline in the script section compiled (inside "If False Then");
#   - the C++ snippets, built with the MinGW-w64 line beside them and run;
#   - the MinGW-w64 build lines at the top of the C and C++ examples, from the example's folder.
# Usage (inside scripts/wine-session.sh): guide_commands.sh GUIDE README WORKDIR ARCH=BUILD_TREE...
#   ARCH is x86 or x64; BUILD_TREE is that architecture's build tree, whose kit part is installed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  guide=$(realpath "$1") readme=$(realpath "$2") work=$(realpath -m "$3")
  shift 3
  rm -rf "$work" && mkdir -p "$work"
  archs=()
  for part in "$@"; do
    archs+=("${part%%=*}")
    cmake --install "${part#*=}" --component kit --prefix "$work/kit" >"$work/install.log" || { cat "$work/install.log" >&2; exit 1; }
  done
  exec "$src/scripts/wine-session.sh" "$work/prefix" bash "$0" --inside "$guide" "$readme" "$work" "${archs[@]}"
fi

guide=$2 readme=$3 work=$4
shift 4
archs=("$@")
source "$src/scripts/wine-arch.sh"
kit=$work/kit
ran=0 skipped=0 failed=0
has_arch() { local a; for a in "${archs[@]}"; do [ "$a" = "$1" ] && return 0; done; return 1; }
note() {  # ran|skip|FAIL WHAT [WHY]
  case $1 in
    ran) ran=$((ran + 1)); echo "ran   $2" ;;
    skip) skipped=$((skipped + 1)); echo "skip  $2 ($3)" ;;
    FAIL) failed=$((failed + 1)); echo "FAIL  $2${3:+ ($3)}" >&2 ;;
  esac
}
compiler_of() {  # ARCH COMMAND: the command with the MinGW-w64 compiler of ARCH
  case $1 in
    x86) printf '%s' "$2" ;;
    x64) printf '%s' "${2//i686-w64-mingw32-/x86_64-w64-mingw32-}" ;;
  esac
}

# Every fenced block of a Markdown file as blocks/<doc>.<n>.<language>, and beside it
# <doc>.<n>.where: its "## " section, its nearest heading, and the three lines before it.
split_blocks() {  # DOC NAME
  awk -v dir="$work/blocks" -v doc="$2" '
    !inside && /^## / { section = $0 }
    !inside && /^#+ / { heading = $0 }
    !inside && /^```/ {
      inside = 1; n++; lang = substr($0, 4); if (lang == "") lang = "none"
      file = dir "/" doc "." n "." lang; where = dir "/" doc "." n ".where"
      print section "\n" heading "\n" b1 "\n" b2 "\n" b3 > where; close(where); next
    }
    inside && /^```$/ { inside = 0; close(file); next }
    inside { print > file; next }
    { b1 = b2; b2 = b3; b3 = $0 }
  ' "$1"
}
mkdir -p "$work/blocks" "$work/lines"
split_blocks "$guide" guide
split_blocks "$readme" readme

# --- The Installing section's cmd lines, each a batch file run from the kit's folder.
for arch in "${archs[@]}"; do
  mkdir -p "$WINEPREFIX/drive_c/Program Files/Torvane/$arch"
  cp "$kit/bin/$arch/Torvane.dll" "$WINEPREFIX/drive_c/Program Files/Torvane/$arch/"
done
declare -A registered_by=()
line_number=0
for block in "$work"/blocks/guide.*.bat; do
  [ -e "$block" ] || continue
  [ "$(head -n 1 "${block%.bat}.where")" = "## Installing" ] || continue
  while IFS= read -r line; do
    line=${line%$'\r'}
    [ -n "$line" ] || continue
    reason= as=
    # On 32-bit Windows the guide sends the x86 DLL to System32's regsvr32.
    if [[ $line == *SysWOW64* ]] && ! has_arch x64; then as=" (as on 32-bit Windows: System32)"; line=${line//SysWOW64/System32}; fi
    if [[ $line == rem\ * ]]; then :
    elif [[ $line == msiexec\ * ]]; then reason="the packages are built after the tests; tests/package/installer.sh installs, upgrades and removes each"
    elif [[ $line == *x64* ]] && ! has_arch x64; then reason="the x64 DLL needs a 64-bit prefix"
    elif [[ $line == *x86* ]] && ! has_arch x86; then reason="no x86 build beside this one"
    fi
    if [ -n "$reason" ]; then note skip "cmd: $line" "$reason"; continue; fi
    line_number=$((line_number + 1))
    batch=$work/lines/$line_number.cmd
    printf '%s\r\n' "$line" >"$batch"
    if (cd "$kit" && "$wine" cmd /c "$(winepath -w "$batch")" </dev/null >"$batch.out" 2>&1); then
      note ran "cmd: $line$as"
      # A registration for every user, of which architecture.
      if [[ $line == *regsvr32.exe* || $line == */machine* ]] && [[ $line != */u* ]]; then
        [[ $line == *x64* ]] && registered_by[x64]=$line || registered_by[x86]=$line
      fi
    else
      note FAIL "cmd: $line" "exit code $?: $(tr -d '\r' <"$batch.out" | tail -n 2 | tr '\n' ' ')"
    fi
  done <"$block"
done
# What the lines registered for every user leads to the copies in C:\Program Files\Torvane.
tools_clsid='HKLM\Software\Classes\CLSID\{F13B9D1F-D903-11D1-A062-006097714888}\InprocServer32'
for arch in "${!registered_by[@]}"; do
  view=32; [ "$arch" = x64 ] && view=64
  [ "$WINEARCH" = win32 ] && view=32
  found=$("$wine" reg query "$tools_clsid" /ve /reg:$view </dev/null 2>/dev/null | tr -d '\r')
  if grep -qiF "C:\\Program Files\\Torvane\\$arch\\Torvane.dll" <<<"$found"; then
    note ran "registry: Torvane.Tools ($arch) is C:\\Program Files\\Torvane\\$arch\\Torvane.dll"
  else
    note FAIL "registry: after \"${registered_by[$arch]}\" Torvane.Tools ($arch) is not the copy in C:\\Program Files" "$found"
  fi
done
# The snippets below need the DLLs registered, whichever lines could run.
for arch in "${archs[@]}"; do
  loader=wine; [ "$arch" = x64 ] && loader=$wine
  "$loader" "$(winepath -w "$kit/bin/$arch/torvane-register.exe")" /machine /s \
    "C:\\Program Files\\Torvane\\$arch\\Torvane.dll" </dev/null >/dev/null 2>&1 ||
    note FAIL "set-up: registering C:\\Program Files\\Torvane\\$arch\\Torvane.dll"
done

# --- VBScript: the fenced snippets run; VBA ones cannot run here.
for block in "$work"/blocks/*.vb; do
  [ -e "$block" ] || continue
  where=$(sed -n 2p "${block%.vb}.where")
  name=$(basename "$block" .vb)
  if [[ $where == *VBA* ]]; then note skip "vb: $name, $where" "VBA runs in Office only; docs.vba_names checks the names the VBA module uses"; continue; fi
  if [[ $name == readme.* ]]; then note skip "vb: $name, $where" "run by docs.readme_taste, which checks what it prints and writes"; continue; fi
  cp "$block" "$work/$name.vbs"
  if bash "$src/scripts/run-client.sh" "$work/$name.vbs" "$work/$name.run" >"$work/$name.out" 2>&1; then
    note ran "vb: $name, $where"
  else
    note FAIL "vb: $name, $where" "$(tail -n 2 "$work/$name.out" | tr '\n' ' ')"
  fi
done
# VBScript quoted inline where the guide speaks to script writers: each must compile.
inline=$(awk '/^### From VBScript/ { on = 1; next } /^#/ { on = 0 } on' "$guide" | grep -oE '`[^`]*(errs|tracker|tools)\.[^`]*`' | tr -d '`')
while IFS= read -r code; do
  [ -n "$code" ] || continue
  printf 'Set errs = Nothing : Set tracker = Nothing : Set tools = Nothing\r\nIf False Then\r\n%s\r\nEnd If\r\n' "$code" >"$work/inline.vbs"
  if bash "$src/scripts/run-client.sh" "$work/inline.vbs" "$work/inline.run" >"$work/inline.out" 2>&1; then
    note ran "vb inline (compiled): $code"
  else
    note FAIL "vb inline (compiled): $code" "cscript stopped: a compile error"
  fi
done <<<"$inline"

# --- C++ snippets: the MinGW-w64 line in their first line or just above them, for each architecture.
for block in "$work"/blocks/*.cpp; do
  [ -e "$block" ] || continue
  name=$(basename "$block" .cpp)
  command=$( { head -n 1 "$block"; tail -n 3 "${block%.cpp}.where"; } | grep -oE 'i686-w64-mingw32-g\+\+ [^`]*' | head -n 1 | sed 's/[[:space:]]*$//')
  if [ -z "$command" ]; then note FAIL "cpp: $name" "no MinGW-w64 command line beside it"; continue; fi
  file=$(grep -oE '[A-Za-z0-9_-]+\.cpp' <<<"$command" | head -n 1)
  for arch in "${archs[@]}"; do
    dir=$work/cpp/$name/$arch
    mkdir -p "$dir" && cp -r "$kit/include" "$dir/" && cp "$block" "$dir/$file"
    line=$(compiler_of "$arch" "$command")
    if ! (cd "$dir" && eval "$line") >"$dir/build.out" 2>&1; then
      note FAIL "cpp: $name ($arch): $line" "$(head -n 3 "$dir/build.out" | tr '\n' ' ')"; continue
    fi
    (cd "$dir" && wine "$(winepath -w "$dir/a.exe")" </dev/null >run.out 2>&1)
    rc=$?
    tr -d '\r' <"$dir/run.out" >"$dir/run.txt"
    # What each snippet's comments say it does.
    case $file in
      taste.cpp) grep -qxF 'ConvertBin2Dec("101") = 5' "$dir/run.txt" || rc=fail ;;
      app.cpp) tr -d '\r' <"$dir/App-Trace.txt" 2>/dev/null | grep -qxF 'CT- main' || rc=fail ;;
    esac
    if [ "$rc" = 0 ]; then note ran "cpp: $name ($arch): $line, then a.exe"; else note FAIL "cpp: $name ($arch): a.exe" "exit $rc: $(head -n 3 "$dir/run.txt" | tr '\n' ' ')"; fi
  done
done

# --- The build lines at the top of the C and C++ examples, from the example's own folder.
for source in "$kit"/examples/*/*.c "$kit"/examples/*/*.cpp; do
  folder=$(dirname "$source") example=examples/$(basename "$(dirname "$source")")/$(basename "$source")
  command=$(grep -oE 'i686-w64-mingw32-g(cc|\+\+) .*' "$source" | grep -v ' for x86' | head -n 1 | sed 's/[[:space:]]*\*\/$//; s/[[:space:]]*$//')
  [ -n "$command" ] || { note FAIL "$example" "no MinGW-w64 build line at its top"; continue; }
  for arch in "${archs[@]}"; do
    line=$(compiler_of "$arch" "$command")
    if (cd "$folder" && eval "$line") >"$work/build.out" 2>&1; then note ran "$example ($arch): $line"
    else note FAIL "$example ($arch): $line" "$(head -n 3 "$work/build.out" | tr '\n' ' ')"; fi
  done
  msvc=$(grep -oE '^[[:space:]/]*cl /.*' "$source" | sed 's/^[[:space:]/]*//; s/[[:space:]]*\*\/$//' | head -n 1)
  [ -n "$msvc" ] && note skip "$example: $msvc" "MSVC is not available here"
done

# --- The README's shell commands work on the build trees themselves.
for block in "$work"/blocks/readme.*.sh; do
  [ -e "$block" ] || continue
  while IFS= read -r line; do
    [ -n "$line" ] && note skip "sh: $(sed -E 's/[[:space:]]+#.*$//' <<<"$line")" "a developer's command on the build trees, run by hand or by scripts/test.sh, not from a test"
  done <"$block"
done

echo "guide commands: $ran ran, $skipped skipped, $failed failed ($WINEARCH prefix: ${archs[*]})"
[ $failed -eq 0 ]
