#!/usr/bin/env bash
# Holds src/ to its dependency order, the folder list TAVRIN_FOLDERS of the
# top CMakeLists.txt: a file may include its own folder and folders listed
# before it, never one after it, and every folder's CMake target links
# exactly the other folders its files include.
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

if [ "$failures" -gt 0 ]; then
  echo "check_include_order: $failures problem(s); the order is: ${folders[*]}" >&2
  exit 1
fi
echo "check_include_order: src/ follows ${folders[*]}"
