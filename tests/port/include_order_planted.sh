#!/usr/bin/env bash
# include_order.sh catches what it must: run over the planted rooms with their own order, it
# fails and reports exactly the includes marked "flagged", the cycle among them, and the folder
# that stands on no floor.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:?source directory}
planted=$here/planted_rooms
out=$(bash "$here/include_order.sh" "$src" "$planted" "$planted/rooms.md")
rc=$?
echo "$out"
if ((rc != 1)); then
  echo "include_order_planted: include_order.sh exited $rc over the planted rooms, not 1"
  exit 1
fi
expected=$(cd "$planted" && grep -rn '// flagged' --include='*.h' . | cut -d: -f1,2 | sed 's|^\./||' | sort | tr '\n' ' ')
reported=$(grep -o "^$planted/[^ ]*:[0-9]*:" <<< "$out" | sed "s|^$planted/||; s|:\$||" | sort | tr '\n' ' ')
if [[ $expected != "$reported" ]]; then
  echo "include_order_planted: reported: ${reported:-none}; planted: $expected"
  exit 1
fi
if ! grep -q 'low/Low.h:4: .*a cycle: middle includes low' <<< "$out"; then
  echo "include_order_planted: the cycle between low and middle was not named"
  exit 1
fi
if ! grep -q '/stray: a folder of the game in no floor' <<< "$out"; then
  echo "include_order_planted: the folder on no floor was not reported"
  exit 1
fi
echo "include_order_planted: every planted include, the cycle and the stray folder reported, nothing else"
