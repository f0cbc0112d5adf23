#!/usr/bin/env bash
# Into a battle the way a player gets there: logo (eight back keys finish the tutorial), the
# menu (the day's sign-in taken, the gift pack taken, easy chosen), map 1, level 1, the upgrade
# hub's start button. The first level's story is tapped through, then a held finger sweeps the
# zombies' road and fires: coins are spent, zombies die, the combo counter shows. The pause
# overlay freezes the battle and resume lets it go on; the back key opens the exit dialog and
# cancel closes it. Nothing is missing.
# Usage: bash battle_fight.sh <path-to-zerav> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/play.bash"
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

{
  way_in "hub=shot hub.png"
  echo "shot story.png"; echo "tree story.json"
  story_through
  echo "wait 120"
  sweep 14 60
  echo "wait 5"
  echo "shot fight.png"; echo "tree fight.json"
  echo "tap 1240 640"; echo "wait 30"
  echo "shot pause.png"; echo "tree pause.json"
  echo "wait 60"; echo "tree paused_later.json"
  echo "tap 640 390"; echo "wait 30"
  echo "tree resumed.json"
  echo "key back"; echo "wait 2"; echo "key back"; echo "wait 2"
  echo "shot exit.png"; echo "tree exit.json"
  echo "tap 760 270"; echo "wait 2"
  echo "tree cancelled.json"
} > input.txt

"$zerav" --headless --no-draw --seed 7 --script input.txt --data-dir data --log run.log 2>/dev/null \
  || fail "the game exited with $?"

grep -qE 'zerav: [0-9]+ frames run, 0 missing content' run.log \
  || fail "missing content: $(grep 'frames run' run.log)"
grep -q 'analytics: event("into_game", null)' run.log || fail "no battle was entered"
grep -q 'audio: music Sounds/BGM.mp3 loop=1' run.log || fail "no battle music"
for f in story fight pause exit; do
  [[ $(head -c 8 $f.png | od -An -c | tr -d ' ') == '211PNG\r\n032\n' ]] || fail "$f.png is not a PNG"
done

flat() { tr -d ' \n' < "$1"; }
flat story.json | grep -q '"picture":"Story_1_1.png"' || fail "the first level's story is not showing"
flat fight.json | grep -q '"picture":"Story_1_' && fail "the story is still showing"
coins=$(flat fight.json | grep -o '"name":"CoinNumber"[^}]*"text":"[0-9]*"' | grep -o '[0-9]*"$' | tr -d '"')
[[ -n $coins && $coins != 5000 ]] || fail "no coins were spent or earned while firing (coins: '$coins')"
grep -q "\"picture\": \"Char_" fight.json || fail "no shooter"
grep -q "\"picture\": \"blood_" fight.json || fail "no zombie died"
flat pause.json | grep -q '"name":"Btn_Resume"' || fail "no pause overlay"
# Frozen: the tree a second later is the same picture of the battle.
cmp -s <(grep -v '"opacity"' pause.json) <(grep -v '"opacity"' paused_later.json) || fail "the battle moved while paused"
flat resumed.json | grep -q '"name":"Btn_Resume"' && fail "the pause overlay stayed after resume"
flat exit.json | grep -q '"name":"Button_Confim"' || fail "no exit dialog"
[[ $(flat exit.json | grep -o '"name":"ExitBG"' | wc -l) == 1 ]] || fail "more than one exit dialog"
flat cancelled.json | grep -q '"name":"ExitBG"' && fail "the exit dialog stayed after cancel"
echo "ok"
