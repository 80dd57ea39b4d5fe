#!/usr/bin/env bash
# The VBA example cannot run here, so this checks its names instead: every member called on a
# Torvane object, every class created by name and every enumeration name in the module (its
# comments included) exists in the type table, and each enumeration value the comments give is
# the table's value. Usage: vba_names.sh MODULE.bas TYPELIB_TABLE.cpp ERROR_CODES.h
set -euo pipefail
module=$1 table=$2 codes=$3
status=0
fail() { echo "FAIL $*" >&2; status=1; }

# The member names of one interface's array in the table (kToolsMembers and so on).
members_of() { sed -n "/constexpr Member $1\[\] = {/,/^};/p" "$table" | grep -oE '\{L"[A-Za-z0-9_]+"' | sed -E 's/^\{L"(.*)"$/\1/' | sort -u; }
declare -A members=(
  [Tools]="$(members_of kToolsMembers)"
  [CTracker]="$(members_of kTrackerMembers)"
  [CErr]="$(members_of kErrMembers)"
)
for class in "${!members[@]}"; do
  [ -n "${members[$class]}" ] || fail "no members of $class found in $table"
done
progids=$(grep -oE 'L"Torvane\.[A-Za-z]+"' "$table" | sed -E 's/^L"(.*)"$/\1/' | sort -u)
enum_names=$(grep -oE '\{L"(ERR|STAT)_[A-Za-z_]+"' "$table" | sed -E 's/^\{L"(.*)"$/\1/' | sort -u)

# VBA is case-insensitive; the table's spelling is what the module should use all the same.
text=$(sed 's/^[[:space:]]*'"'"'//' "$module")  # comment lines count too: the late-bound variant

# Variables of Torvane's classes: "x As [New] [Torvane.]Class", or "Set x = CreateObject(...)".
declare -A class_of=()
while read -r var class; do class_of[$var]=$class; done < <(
  grep -oE '\b[A-Za-z_][A-Za-z0-9_]* As (New )?(Torvane\.)?(Tools|CTracker|CErr)\b' <<<"$text" |
    sed -E 's/ As (New )?(Torvane\.)?/ /'
  grep -oE 'Set [A-Za-z_][A-Za-z0-9_]* = CreateObject\("Torvane\.[A-Za-z]+"\)' <<<"$text" |
    sed -E 's/Set ([A-Za-z0-9_]+) = CreateObject\("Torvane\.([A-Za-z]+)"\)/\1 \2/'
)
[ ${#class_of[@]} -gt 0 ] || fail "no variable of a Torvane class found in $module"

for progid in $(grep -oE 'CreateObject\("[^"]*"\)' <<<"$text" | sed -E 's/CreateObject\("(.*)"\)/\1/'); do
  grep -qx "$progid" <<<"$progids" || fail "CreateObject(\"$progid\"): no such class in the type table"
done

calls=0
for var in "${!class_of[@]}"; do
  class=${class_of[$var]}
  [ -n "${members[$class]:-}" ] || { fail "$var: $class is no class of the type table"; continue; }
  for member in $(grep -oE "\\b$var\\.[A-Za-z_][A-Za-z0-9_]*" <<<"$text" | cut -d. -f2 | sort -u); do
    calls=$((calls + 1))
    grep -qx "$member" <<<"${members[$class]}" || fail "$var.$member: $class has no member $member"
  done
done
[ $calls -gt 0 ] || fail "no member call found in $module"

for name in $(grep -oE '\b(ERR|STAT)_[A-Za-z_]+' <<<"$text" | sort -u); do
  grep -qx "$name" <<<"$enum_names" || fail "$name: no such enumeration member in the type table"
done

# "NAME = number" in the comments: the value the table gives NAME (hexadecimal in error_codes.h).
while read -r name value; do
  hex=$(grep -oE "\\b$name = static_cast<int32_t>\\(0x[0-9A-Fa-f]+\\)|\\b$name = [0-9]+," "$codes" |
          grep -oE '0x[0-9A-Fa-f]+|[0-9]+,$' | tr -d ,) || true
  [ -n "$hex" ] || { fail "$name = $value: $name not found in $codes"; continue; }
  expected=$((hex)); [ $expected -gt 2147483647 ] && expected=$((expected - 4294967296))
  [ "$value" = "$expected" ] || fail "$name = $value: the library's value is $expected"
done < <(grep -oE '\b[A-Za-z_]+ = -?[0-9]+' <<<"$text" | sed 's/ = / /' |
           grep -E '^(ERR_|STAT_|OKOnly|OKCancel|AbortRetryIgnore|YesNoCancel|YesNo|RetryCancel)' || true)

[ $status -eq 0 ] && echo "vba names: ${#class_of[@]} variables, $calls member names, all in the type table"
exit $status
