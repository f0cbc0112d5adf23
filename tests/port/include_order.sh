#!/usr/bin/env bash
# Inside the game every include points down: the game's folders ("rooms") stand in one order,
# written once in docs/rooms.md (the fenced block marked "rooms", top room first, rooms that
# share a line on one floor). A file may include its own room and the rooms on the floors below;
# an include of a room above, or of another room on the same floor, is reported as file:line
# (with "a cycle" when the room included also includes the includer's room). A folder of the
# game that is in no floor is reported too. Includes outside the rooms (engine, analytics,
# system) are not looked at.
# Usage: include_order.sh SOURCE_DIR [DIR [ORDER_FILE]]
#   (DIR defaults to SOURCE_DIR/Classes, ORDER_FILE to SOURCE_DIR/docs/rooms.md)
set -uo pipefail
src=${1:?source directory}
dir=${2:-$src/Classes}
order_file=${3:-$src/docs/rooms.md}
if [[ ! -d $dir || ! -f $order_file ]]; then
  echo "include_order: no $dir or no $order_file" >&2
  exit 2
fi
dir=$(cd "$dir" && pwd)

# floor[room] = height, 0 the bottom floor.
declare -A floor
floors=()
while IFS= read -r line; do
  [[ -n ${line// /} ]] && floors+=("$line")
done < <(awk '/^```rooms[[:space:]]*$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$order_file")
if ((${#floors[@]} == 0)); then
  echo "include_order: $order_file has no \`\`\`rooms block" >&2
  exit 2
fi
for ((i = 0; i < ${#floors[@]}; i++)); do
  for room in ${floors[i]}; do
    floor[$room]=$((${#floors[@]} - 1 - i))
  done
done

found=0
for sub in "$dir"/*/; do
  room=$(basename "$sub")
  if [[ -z ${floor[$room]:-} ]]; then
    echo "$dir/$room: a folder of the game in no floor of $order_file"
    found=1
  fi
done

# The room of an include: its first path component when that is a room, else the room of the
# file it names relative to the including file (a "../room/X.h" or a plain "X.h").
room_of() {
  local name=$1 from=$2 first=${1%%/*} path
  if [[ $name == */* && -n ${floor[$first]:-} ]]; then
    echo "$first"
    return
  fi
  path=$(realpath -m "$(dirname "$from")/$name")
  if [[ $path == "$dir"/*/* && -e $path ]]; then
    path=${path#"$dir"/}
    echo "${path%%/*}"
  fi
}

declare -A edges  # "from>to" for every include between two rooms
violations=()     # "file:line|from|to|name"
while IFS= read -r file; do
  rel=${file#"$dir"/}
  own=${rel%%/*}
  [[ $rel == */* && -n ${floor[$own]:-} ]] || continue
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    name=${BASH_REMATCH[1]}
    to=$(room_of "$name" "$file")
    [[ -n $to && $to != "$own" ]] || continue
    edges["$own>$to"]=1
    if ((${floor[$to]} >= ${floor[$own]})); then
      violations+=("$file:$n|$own|$to|$name")
    fi
  done < "$file"
done < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | sort)

for v in "${violations[@]}"; do
  IFS='|' read -r where own to name <<< "$v"
  if ((${floor[$to]} > ${floor[$own]})); then
    what="the room above, $to"
  else
    what="$to, on the same floor"
  fi
  if [[ -n ${edges["$to>$own"]:-} ]]; then
    what="$what (a cycle: $to includes $own)"
  fi
  echo "$where: $own includes $name from $what"
  found=1
done

if ((found)); then
  IFS=/ order="${floors[*]}"
  echo "include_order: includes against the order of $order_file (top first: ${order//\//, })"
  exit 1
fi
echo "include_order: ${#floor[@]} rooms on ${#floors[@]} floors, every include points down"
