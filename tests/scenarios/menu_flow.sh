#!/usr/bin/env bash
# The menus played from an empty data directory, twice.
# First run, the tutorial as a new player meets it: logo, main menu on the first map (marked,
# the second map greyed), the centre card opens the level list with level 1 marked, level 1
# opens the upgrade hub with the tutorial's first step (hint, dark cover, spotlight on start).
# Second run, with the tutorial marked done by the logo's back-key shortcut: the sign-in opens
# by itself and day 1 is taken, the gift pack is taken, easy is chosen in the mode list, the back
# key opens the exit dialog and "stay" closes it, then map 1, level 1, the weapons tab and the
# shop of the hub. Nothing is missing in either run.
# Usage: bash menu_flow.sh <path-to-zerav> <build-dir>
set -euo pipefail
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The tree without blanks, so that one node's fields can be matched in one pattern.
flat() { tr -d ' \n' < "$1"; }
# name visible: the named node's visibility in the flattened tree.
visible() { flat "$1" | grep -o "\"name\":\"$2\",\"tag\":[-0-9]*,\"position\":\[[^]]*\],\"z\":[-0-9]*,\"visible\":[a-z]*" | head -1 | sed 's/.*"visible"://'; }

# Design coordinates, y up: the centre map card, level 1, the hub's start button.
cat > first.txt <<'SCRIPT'
wait 10
tap 640 330
wait 240
shot menu.png
tree menu.json
tap 640 330
wait 30
shot level.png
tree level.json
tap 512 390
wait 40
shot hub.png
tree hub.json
SCRIPT

"$zerav" --headless --no-draw --seed 7 --script first.txt --data-dir one --log one.log 2>/dev/null || fail "first run exited with $?"
for f in menu.png menu.json level.png level.json hub.png hub.json; do
  [[ -s $f ]] || fail "first run wrote no $f"
done
grep -qE 'zerav: [0-9]+ frames run, 0 missing content' one.log || fail "missing content: $(grep 'frames run' one.log)"
grep -q 'analytics: event("into_menu", null)' one.log || fail "no into_menu event"
grep -q 'request Action Code = 1' one.log || fail "the time reply was not handled"
grep -q 'response code: 200' one.log || fail "the time reply did not succeed"

# The map table on the first map, the second one greyed.
[[ $(visible menu.json Map_Selected_1) == true ]] || fail "map 1 is not marked"
[[ $(visible menu.json Map_Selected_2) == false ]] || fail "map 2 is marked"
grep -q '"name": "SignLayer"' menu.json && fail "the sign-in opened during the tutorial"
# The level list: level 1 marked, the others not.
grep -q '"name": "FrameSprite_Level"' level.json || fail "the level list is not showing"
[[ $(visible level.json ch_1) == true ]] || fail "level 1 is not marked"
[[ $(visible level.json ch_2) == false ]] || fail "level 2 is marked"
# The hub with the tutorial's first step.
flat hub.json | grep -q '"tag":12806' || fail "the upgrade hub is not running"
grep -q '"name": "UpGrade_Button_Con"' hub.json || fail "no start button"
grep -q '"name": "SkillLayer"' hub.json || fail "no skill panel"
grep -q '"picture": "guide1.png"' hub.json || fail "no first tutorial hint"
grep -q '"picture": "black.png"' hub.json || fail "no dark cover"
grep -q '"picture": "Menu_Button_Start.png"' hub.json || fail "no start spotlight"
grep -q '"guide01":1[,}]' one/Zombe.json || fail "guide01 was not stored"

{
  echo "wait 10"
  for _ in 1 2 3 4 5 6 7 8; do echo "key back"; echo "wait 2"; done
  cat <<'SCRIPT'
tap 640 330
wait 240
tree signin.json
tap 384 408
wait 10
tap 115 510
wait 10
tree gift.json
tap 640 135
wait 10
tap 1150 60
wait 10
tree mode.json
tap 640 430
wait 30
key back
wait 5
tree exit.json
tap 760 270
wait 5
tree stay.json
tap 640 330
wait 30
tap 512 390
wait 40
tap 466 677
wait 10
tree weapons.json
tap 780 680
wait 10
shot shop.png
tree shop.json
SCRIPT
} > second.txt

"$zerav" --headless --no-draw --seed 7 --script second.txt --data-dir two --log two.log 2>/dev/null || fail "second run exited with $?"
grep -qE 'zerav: [0-9]+ frames run, 0 missing content' two.log || fail "missing content: $(grep 'frames run' two.log)"
grep -q '"name": "SignLayer"' signin.json || fail "the sign-in did not open on a new day"
grep -q '"Sign_1":1[,}]' two/Zombe.json || fail "day 1 was not taken"
grep -q '"picture": "Resourse/BG_Gift.png"' gift.json || fail "the gift popup did not open"
grep -q '"Coin":206000[,}]' two/Zombe.json || fail "coins are not 5000 + 1000 + 200000: $(grep -o '"Coin":[0-9]*' two/Zombe.json)"
grep -q '"Diamond":105[,}]' two/Zombe.json || fail "diamonds are not 5 + 100"
for gun in 3012 3013 3015; do
  grep -q "\"ID\":$gun,\"Equiped\":-1" two/OwnList.json || fail "gift gun $gun is not owned"
done
grep -q '"gift": *false' two/keyvalues.json || fail "the gift is still on offer"
grep -q '"name": "Mode_btn_1"' mode.json || fail "the mode list did not open"
grep -q '"name": "ExitBG"' exit.json || fail "the back key opened no exit dialog"
grep -q '"name": "ExitBG"' stay.json && fail "stay left the exit dialog open"
flat weapons.json | grep -q '"z":5,"visible":true,"opacity":255,"picture":"","text":"","children":\[{"type":"Node","name":"WeaponLayer"' \
  || fail "the weapons tab is not showing"
flat weapons.json | grep -q '"z":5,"visible":false,"opacity":255,"picture":"","text":"","children":\[{"type":"Node","name":"SkillLayer"' \
  || fail "the skills tab still shows"
grep -q '"name": "ShopLayer"' shop.json || fail "the shop did not open from the hub"
grep -q '"picture": "guide' shop.json && fail "a tutorial hint shows after the tutorial"
echo "ok"
