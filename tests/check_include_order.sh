#!/usr/bin/env bash
# Holds src/ to its dependency order, the folder list TAVRIN_FOLDERS of the
# top CMakeLists.txt: a file may include its own folder and folders listed
# before it, never one after it, and every folder's CMake target links
# exactly the other folders its files include. Nor may a file name a type of
# a later folder by declaring it ("class Name;"): that is a dependency too,
# only one the includes do not show.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

read -r -a folders <<<"$(sed -n 's/^set(TAVRIN_FOLDERS \(.*\))$/\1/p' CMakeLists.txt)"
if [ ${#folders[@]} -eq 0 ]; then
  echo "check_include_order: no TAVRIN_FOLDERS list in CMakeLists.txt" >&2
  exit 1
fi

declare -A rank
for i in "${!folders[@]}"; do rank[${folders[$i]}]=$i; done

failures=0
for folder in "${folders[@]}"; do
  [ -d "src/$folder" ] || continue
  used=()
  while IFS=: read -r file line included; do
    [ -n "${rank[$included]+set}" ] || continue
    if [ "${rank[$included]}" -gt "${rank[$folder]}" ]; then
      echo "$file:$line: $folder includes $included, which comes after it" >&2
      failures=$((failures + 1))
    fi
    [ "$included" = "$folder" ] || used+=("$included")
  done < <(grep -HnoE '^#include "[a-z_]+/' src/"$folder"/*.h src/"$folder"/*.cpp 2>/dev/null |
           sed -E 's|^([^:]+):([0-9]+):#include "([a-z_]+)/$|\1:\2:\3|')

  wanted=$(printf '%s\n' "${used[@]+"${used[@]}"}" | sort -u | grep -v '^$' || true)
  linked=$(grep -oE '\btavrin_[a-z_]+\b' "src/$folder/CMakeLists.txt" | sed 's/^tavrin_//' |
           while read -r name; do
             [ -n "${rank[$name]+set}" ] && [ "$name" != "$folder" ] && echo "$name"
           done | sort -u || true)
  if [ "$wanted" != "$linked" ]; then
    echo "src/$folder/CMakeLists.txt links [$(echo $linked)] but its files include [$(echo $wanted)]" >&2
    failures=$((failures + 1))
  fi
done

# The class and struct names each folder's headers define, with the first
# folder that defines each: "class Name {", "struct Name : Base", "class Name
# final", or a head whose brace is on the next line. Comments are left out.
name='[A-Za-z_][A-Za-z0-9_]*'
declare -A definedIn
for folder in "${folders[@]}"; do
  [ -d "src/$folder" ] || continue
  while read -r defined; do
    [ -n "${definedIn[$defined]+set}" ] || definedIn[$defined]=$folder
  done < <(sed 's|//.*||' src/"$folder"/*.h 2>/dev/null |
           grep -oE "\b(class|struct) +$name *(final\b|:|\{|$)" |
           sed -E "s/^(class|struct) +($name).*/\2/")
done

# A declaration "class Name;" or "struct Name;", in a namespace or not, of a
# type that only a later folder defines.
for folder in "${folders[@]}"; do
  [ -d "src/$folder" ] || continue
  while IFS=: read -r file line declared; do
    defining=${definedIn[$declared]-}
    if [ -n "$defining" ] && [ "${rank[$defining]}" -gt "${rank[$folder]}" ]; then
      echo "$file:$line: $folder declares $declared, a type of $defining, which comes after it" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -HnE "(^|[{;[:space:]])(class|struct) +$name *;" \
             src/"$folder"/*.h src/"$folder"/*.cpp 2>/dev/null |
           grep -vE '^[^:]+:[0-9]+: *//|\b(friend|enum)\b' |
           sed -E "s/^([^:]+):([0-9]+):.*\b(class|struct) +($name) *;.*/\1:\2:\4/")
done

if [ "$failures" -gt 0 ]; then
  echo "check_include_order: $failures problem(s); the order is: ${folders[*]}" >&2
  exit 1
fi
echo "check_include_order: src/ follows ${folders[*]}"
