#!/usr/bin/env bash
# The game from an empty data directory: the first launch writes the saved game, eight back keys
# on the logo scene mark the tutorial done, the start button leads to the menu, and four seconds
# later the loading overlay is empty. Nothing is missing.
# Usage: bash logo_flow.sh <path-to-zerav> <build-dir>
set -euo pipefail
zerav=$1
tool=$2/tests/game_app_tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

{
  echo "wait 10"
  for _ in 1 2 3 4 5 6 7 8; do echo "key back"; echo "wait 2"; done
  echo "tap 640 330"
  echo "wait 240"
  echo "shot menu.png"
  echo "tree menu.json"
} > input.txt

"$zerav" --headless --no-draw --seed 7 --script input.txt --data-dir data --log run.log 2>/dev/null \
  || fail "the game exited with $?"

[[ -s data/Zombe.json ]] || fail "the first launch wrote no Zombe.json"
[[ -s data/settings.json ]] || fail "no settings.json"
grep -q '"analytics.appKey": "9d27b4c8a6e3f1d0b5c7a2e9"' data/settings.json || fail "settings.json lacks the app key"
if [[ -x "$tool" ]]; then
  ZERAV_CHECK_DOCUMENT=data/Zombe.json "$tool" --gtest_filter=SavedDocumentTool.Check > check.txt 2>&1 \
    || fail "Zombe.json is not a whole saved game: $(grep -m1 -A2 Failure check.txt)"
fi
# The shortcut set the tutorial flags.
for key in guide guide01 guide15 guide20 guide21; do
  grep -q "\"$key\":1[,}]" data/Zombe.json || fail "$key is not 1 after eight back keys"
done
grep -q '"guideTreat":0' data/Zombe.json || fail "guideTreat was touched"

grep -q 'analytics: event("into_logo", null)' run.log || fail "no into_logo event"
grep -q 'audio: music Sounds/UIBGM.mp3 loop=1' run.log || fail "the menu music did not start"
grep -qE 'zerav: [0-9]+ frames run, 0 missing content' run.log \
  || fail "missing content: $(grep 'frames run' run.log)"

[[ -s menu.png ]] || fail "no shot"
[[ $(head -c 8 menu.png | od -An -c | tr -d ' ') == '211PNG\r\n032\n' ]] || fail "menu.png is not a PNG"
grep -q '"name": "MapScroll"' menu.json || fail "the menu is not showing"
grep -q '"type": "TransitionFade"' menu.json && fail "still fading"
# The loading layer is still in the scene, with nothing left in it.
tr -d ' \n' < menu.json | grep -q '"name":"loading","tag":-1,"position":\[0.000,0.000\],"z":1,"visible":true,"opacity":255,"picture":"","text":"","children":\[\]' \
  || fail "the loading layer is not there and empty: $(grep -A3 '"loading"' menu.json)"
echo "ok"
