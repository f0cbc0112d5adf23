#!/usr/bin/env bash
# game_includes.sh catches what it must: run over the planted fixture, it fails and reports
# exactly the includes the fixture marks "flagged".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:?source directory}
out=$(bash "$here/game_includes.sh" "$src" "$here/planted")
rc=$?
echo "$out"
if ((rc != 1)); then
  echo "planted_check: game_includes.sh exited $rc over the planted includes, not 1"
  exit 1
fi
expected=$(grep -n '// flagged' "$here/planted/Planted.cpp" | cut -d: -f1 | sort -n | tr '\n' ' ')
reported=$(grep -o 'Planted.cpp:[0-9]*' <<< "$out" | cut -d: -f2 | sort -n | tr '\n' ' ')
if [[ $expected != "$reported" ]]; then
  echo "planted_check: lines reported: ${reported:-none}; lines planted: $expected"
  exit 1
fi
if grep -q 'Monkey.h' <<< "$out"; then
  echo "planted_check: the game's own Monkey.h was taken for the desktop's"
  exit 1
fi
echo "planted_check: every planted include reported, nothing else"
