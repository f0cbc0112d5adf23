#!/usr/bin/env bash
# Damaged saved files never cost a player's progress. A first game is played through the menus
# (tutorial marked done, the day's sign-in and the gift pack taken: 206000 coins) and given
# progress through the game's own functions (easy mode up to level 12, gun 3002 bought), so that
# every file and its backup are as the game writes them. Then each of Zombe.json, OwnList.json
# and keyvalues.json in turn is deleted, emptied, truncated, overwritten with garbage bytes or
# with JSON of the wrong shape, and the real program runs through the logo into the menu (for
# the gun list on into a battle, where the finger fires). After every run: the coins, the level,
# the guns and the flags are as before, in the files and in their backups; the damaged file is
# kept aside (".damaged", for the key-value store ".bad"); the log says what was restored; the
# gift pack is not offered again; the battle starts with a gun that fires. Prints a table of
# file x damage -> ok/FAIL and fails when any case does.
# Usage: bash saved_damage.sh <path-to-zerav> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/play.bash"
zerav=$(realpath "$1")
tool=$(realpath "$2")/tests/game_app_tests
[[ -x "$tool" ]] || { echo "FAIL: $tool not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Nothing here looks at pixels: skip drawing them where the program can.
fast=()
usage=$("$zerav" --help 2>&1 || true)
[[ $usage == *--no-draw* ]] && fast=(--no-draw)
# The tree without blanks, so that one node's fields can be matched in one pattern.
flat() { tr -d ' \n' < "$1"; }
# name visible: the named node's visibility in the flattened tree.
visible() { flat "$1" | grep -o "\"name\":\"$2\",\"tag\":[-0-9]*,\"position\":\[[^]]*\],\"z\":[-0-9]*,\"visible\":[a-z]*" | head -1 | sed 's/.*"visible"://'; }
# name text: the named node's text in the flattened tree.
text() { flat "$1" | grep -o "\"name\":\"$2\"[^}]*\"text\":\"[^\"]*\"" | head -1 | sed 's/.*"text":"//; s/"$//'; }
# key: the saved game's integer under key.
saved() { grep -o "\"$2\":-\?[0-9]*" "$1" | head -1 | cut -d: -f2; }

# --- the player's progress ---

{
  way_in until=gift
} > first.txt
"$zerav" --headless "${fast[@]}" --seed 7 --script first.txt --data-dir progress --log first.log 2>/dev/null \
  || fail "the first game exited with $?"
ZERAV_EDIT_DIR=$work/progress ZERAV_EDIT_GAME="Mode_1_lv=12" ZERAV_EDIT_BUY=3002 \
  "$tool" --gtest_filter=SavedDocumentTool.Edit > edit.txt 2>&1 || fail "no progress given: $(grep -m1 -A5 Failure edit.txt)"
[[ $(saved progress/Zombe.json Coin) == 206000 ]] || fail "the first game did not end with 206000 coins"
[[ $(saved progress/Zombe.json Mode_1_lv) == 12 ]] || fail "easy mode is not open to level 12"
grep -q '"ID":3002,"Equiped":-1' progress/OwnList.json || fail "gun 3002 was not bought"
for flag in '"frist": 1' '"gift": false' '"IsFirstTimeGun": 1'; do
  grep -q "$flag" progress/keyvalues.json || fail "keyvalues.json lacks $flag"
done
for f in Zombe.json OwnList.json keyvalues.json; do
  cmp -s progress/$f progress/$f.bak || fail "$f.bak is not the game's last write of $f"
done

# --- the runs ---

# Into the menu, as soon as the logo's fade is over.
printf 'wait 10\ntap 640 330\nwait 20\ntree menu.json\n' > menu.txt
# Into a battle: the menu once its loading cover is gone, map 2 (where level 12 is), its third
# level (no story before it), the hub's start button; then a finger held down and swept fires.
{
  cat <<'SCRIPT'
wait 10
tap 640 330
wait 240
tree menu.json
tap 640 330
wait 20
tap 845 390
wait 40
tap 1145 93
wait 40
tree start.json
down 640 400
SCRIPT
  for x in $(seq 300 30 980); do echo "move $x 400"; echo "wait 2"; done
  echo "tree fight.json"
} > battle.txt

damages=(deleted emptied truncated garbage '{}' '[1]' '[{}]' '[{"Coin":"x"}]' 'two objects')
files=(Zombe.json OwnList.json keyvalues.json)

# path kind: damages the file at path.
damage() {
  local path=$1 kind=$2 whole
  case $kind in
    deleted) rm "$path" ;;
    emptied) : > "$path" ;;
    truncated) head -c $(($(wc -c < "$path") / 2)) "$path" > "$path.cut" && mv "$path.cut" "$path" ;;
    garbage) printf '\x7f\x00\xff\xfe[{\x01\x9c\x80garbage\x00\x00}\xc3' > "$path" ;;
    'two objects')
      # An array (the saved game, the gun list) with its content twice; an object in an array, twice.
      whole=$(< "$path")
      if [[ $whole == \[* ]]; then
        whole=${whole#[}
        whole=${whole%]}
      fi
      printf '[%s,%s]' "$whole" "$whole" > "$path"
      ;;
    *) printf '%s' "$kind" > "$path" ;;
  esac
}

# file kind: one run; writes "ok" or the reasons it failed to its result file.
run_case() {
  local file=$1 kind=$2
  local dir=$work/cases/$file.${kind// /-}
  local reasons=()
  reason() { reasons+=("$1"); }
  mkdir -p "$dir"
  cp -a progress "$dir/data"
  cd "$dir"
  damage "data/$file" "$kind"
  local had=0
  if [[ -e data/$file ]]; then
    had=1
    cp "data/$file" damaged
  fi
  local battle=0
  [[ $file == OwnList.json ]] && battle=1
  local script=$work/menu.txt
  ((battle)) && script=$work/battle.txt
  "$zerav" --headless "${fast[@]}" --seed 7 --script "$script" --data-dir data --log run.log 2> /dev/null || reason "the game exited with $?"

  grep -qE 'zerav: [0-9]+ frames run, 0 missing content' run.log || reason "missing content: $(grep 'frames run' run.log)"
  grep -q 'no sprite frame named' run.log && reason "$(grep -m1 'no sprite frame named' run.log)"
  # The log tells what came back, and no defaults were taken.
  grep -q "restored from .*/$file.bak" run.log || reason "the log does not say $file came back from its backup"
  grep -q 'starting from the defaults' run.log && reason "the saved game was rebuilt from the defaults"
  grep -q 'the starting gun is owned' run.log && reason "the guns were reset to the starting gun"

  # The saved game: whole, with the progress, and its backup the same.
  ZERAV_CHECK_DOCUMENT=data/Zombe.json "$tool" --gtest_filter=SavedDocumentTool.Check > check.txt 2>&1 \
    || reason "Zombe.json or its backup is not a whole saved game: $(grep -m1 -A2 Failure check.txt | tr '\n' ' ')"
  local coins level
  coins=$(saved data/Zombe.json Coin || true)
  level=$(saved data/Zombe.json Mode_1_lv || true)
  [[ $level == 12 ]] || reason "Mode_1_lv is '$level', not 12"
  if ((battle)); then
    # Firing costs coins; a game back on its defaults would hold 5000.
    { [[ -n $coins ]] && ((coins < 206000 && coins > 200000)); } || reason "coins after firing are '$coins'"
  else
    [[ $coins == 206000 ]] || reason "coins are '$coins', not 206000"
  fi
  cmp -s data/Zombe.json data/Zombe.json.bak || reason "Zombe.json.bak is not the last write of Zombe.json"
  # The guns and the flags: as the progress left them, in the files and the backups.
  grep -q '"ID":3002,' data/OwnList.json 2> /dev/null || reason "gun 3002 is not owned"
  cmp -s "$work/progress/OwnList.json" data/OwnList.json \
    || reason "OwnList.json is not the player's: $(head -c 160 data/OwnList.json 2> /dev/null)"
  cmp -s data/OwnList.json data/OwnList.json.bak || reason "OwnList.json.bak is not the last write of OwnList.json"
  cmp -s "$work/progress/keyvalues.json" data/keyvalues.json \
    || reason "keyvalues.json is not the player's: $(tr -d ' \n' 2> /dev/null < data/keyvalues.json)"
  cmp -s data/keyvalues.json data/keyvalues.json.bak || reason "keyvalues.json.bak is not the last write of keyvalues.json"

  # The damaged file kept aside, and nothing else. A key-value file that is a JSON object is a
  # store whose keys were lost: they come back from the backup and the file is not set aside.
  local aside=$file.damaged
  [[ $file == keyvalues.json ]] && aside=$file.bad
  local expected=""
  if ((had)) && ! [[ $file == keyvalues.json && $kind == '{}' ]]; then
    expected=$aside
    cmp -s damaged "data/$aside" || reason "the damaged $file is not kept as $aside"
  fi
  local found
  found=$(cd data && find . -name '*.damaged*' -o -name '*.bad' | sed 's|^\./||' | sort | tr '\n' ' ')
  [[ ${found% } == "$expected" ]] || reason "set aside: '${found% }', expected '$expected'"

  # The menu: the player's coins, no gift pack on offer.
  if [[ -s menu.json ]]; then
    [[ $(text menu.json Text_Money) == 206000 ]] || reason "the menu shows '$(text menu.json Text_Money)' coins"
    [[ $(visible menu.json Button_Gift) == false ]] || reason "the gift pack is offered again"
  else
    reason "no menu tree"
  fi
  if ((battle)); then
    grep -q 'analytics: event("into_game", null)' run.log || reason "no battle was entered"
    [[ -s start.json && -s fight.json ]] || reason "no battle trees"
    [[ -s start.json ]] && { [[ $(text start.json CoinNumber) == 206000 ]] || reason "the battle starts with '$(text start.json CoinNumber)' coins"; }
    [[ -s start.json ]] && { grep -q '"picture": "Gun3001.png"' start.json || reason "the battle does not start with the player's gun in hand"; }
    [[ -s fight.json ]] && { grep -q '"picture": "bullet' fight.json || reason "no bullet flew"; }
  fi

  if ((${#reasons[@]} == 0)); then
    echo ok > result
  else
    printf '%s\n' "${reasons[@]}" > result
  fi
}

jobs_max=$(nproc 2> /dev/null || echo 2)
((jobs_max > 8)) && jobs_max=8
for file in "${files[@]}"; do
  for kind in "${damages[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs_max)); do wait -n || true; done
    (run_case "$file" "$kind") &
  done
done
wait

failed=0
{
  echo "saved_damage: file x damage (OwnList.json runs go on into a battle and fire)"
  printf '%-16s' damage "${files[@]}"
  echo
  for kind in "${damages[@]}"; do
    printf '%-16s' "$kind"
    for file in "${files[@]}"; do
      result=$work/cases/$file.${kind// /-}/result
      if [[ -f $result && $(< "$result") == ok ]]; then
        printf '%-16s' ok
      else
        printf '%-16s' FAIL
        failed=$((failed + 1))
      fi
    done
    echo
  done
} > table.txt
for file in "${files[@]}"; do
  for kind in "${damages[@]}"; do
    result=$work/cases/$file.${kind// /-}/result
    if ! [[ -f $result && $(< "$result") == ok ]]; then
      echo "FAIL: $file $kind:"
      sed 's/^/  /' "$result" 2> /dev/null || echo "  the case did not finish"
    fi
  done
done
sed 's/ *$//' table.txt
((failed == 0)) || fail "$failed of $((${#files[@]} * ${#damages[@]})) cases"
echo "ok"
