#!/usr/bin/env bash
# A run without drawing plays the same game as a drawn one: the same seed, script and step leave
# the same scene trees along the way and the same saved files, and a shot in the run without
# drawing draws its frame (the same picture as the drawn run's).
# Usage: bash no_draw.sh <path-to-zerav> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/play.bash"
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Into the first battle as a player gets there, its story tapped through, then a finger held
# and swept over the road for a few seconds.
{
  way_in "logo=tree logo.json" "menu=tree menu.json" "hub=tree hub.json"
  story_through
  echo "wait 60"
  sweep 8 60
  echo "wait 5"
  echo "tree fight.json"; echo "shot fight.png"
} > input.txt

# The two runs at once.
pids=()
for run in drawn quiet; do
  mkdir "$run"
  flags=()
  [[ $run == quiet ]] && flags=(--no-draw)
  (cd "$run" && "$zerav" --headless "${flags[@]}" --seed 3 --script ../input.txt --data-dir data --log run.log \
    2> /dev/null) &
  pids+=($!)
done
i=0
for run in drawn quiet; do
  wait "${pids[$i]}" || fail "the $run run exited with an error"
  i=$((i + 1))
  grep -qE 'zerav: [0-9]+ frames run, 0 missing content' "$run/run.log" \
    || fail "$run: $(grep 'frames run' "$run/run.log")"
done
grep -q 'analytics: event("into_game", null)' quiet/run.log || fail "no battle was entered"
grep -q '"picture": "blood_' quiet/fight.json || fail "no zombie died: the fight proves nothing"
for f in logo.json menu.json hub.json fight.json data/Zombe.json data/OwnList.json data/keyvalues.json; do
  cmp -s "drawn/$f" "quiet/$f" || fail "the run without drawing left another $f"
done
cmp -s drawn/fight.png quiet/fight.png || fail "the shot without drawing is not the drawn frame"
echo "ok"
