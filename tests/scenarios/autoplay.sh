#!/usr/bin/env bash
# The autoplay player on a new install: from the logo (the tutorial's shortcut), the day's
# sign-in and the gift, through the menus and the upgrade hub, it plays the first three levels of
# mode 1 with a fixed seed and wins all three, one report line per attempt and a last line;
# nothing is missing. It spends in the hub (the gift's coins buy a gun and upgrades) and carries
# what it bought. Bad options are refused with a reason.
# Usage: bash autoplay.sh <path-to-zerav> <build-dir>
set -euo pipefail
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$zerav" --headless --no-draw --date 20270101 --seed 7 --autoplay --autoplay-levels 3 --autoplay-report report.jsonl \
  --data-dir data --log run.log 2>/dev/null || fail "the run exited with $?: $(grep -m1 'autoplay: stuck' run.log || true)"

grep -qE 'zerav: [0-9]+ frames run, 0 missing content' run.log || fail "missing content: $(grep 'frames run' run.log)"
[[ -s report.jsonl ]] || fail "no report"
attempts=$(grep -c '"mode":1,"map":' report.jsonl || true)
won=$(grep -c '"won":true' report.jsonl || true)
[[ $won == 3 ]] || fail "won $won of 3 levels: $(cat report.jsonl)"
# Each level won once, in order, on the first try.
for i in 1 2 3; do
  grep -q "\"mode\":1,\"map\":1,\"level\":$i,\"index\":$i,\"try\":1,\"won\":true," report.jsonl \
    || fail "level $i was not won on its first try: $(cat report.jsonl)"
done
[[ $attempts == 3 ]] || fail "$attempts attempts for three levels: $(cat report.jsonl)"
# Every attempt line carries every field.
for field in gameSeconds hpLeft kills coinsBefore coinsAfter coinsEarned coinsAmmo coinsUpgrades coinsGuns diamonds \
  guns noCoinsToFire; do
  [[ $(grep "\"map\":" report.jsonl | grep -c "\"$field\":") == "$attempts" ]] \
    || fail "a line without $field: $(cat report.jsonl)"
done
tail -n 1 report.jsonl | grep -qE '^\{"end":true,"mode":1,"levelsWon":3,"wallSeconds":[0-9.]+,"gameSeconds":[0-9.]+,"residentKbAfterFirstLevel":[1-9][0-9]*,"residentKbAtEnd":[1-9][0-9]*,"heapKbAfterFirstLevel":[1-9][0-9]*,"heapKbAtEnd":[1-9][0-9]*\}$' \
  || fail "the last line: $(tail -n 1 report.jsonl)"
# Zombies died and coins came in; the gift's coins went on upgrades before the first battle (its
# machine gun beats every gun the shop sells for coins), and what was bought is carried.
grep -q '"kills":0,' report.jsonl && fail "a level won without a kill: $(cat report.jsonl)"
grep -q '"coinsEarned":0,' report.jsonl && fail "a level earned no coins: $(cat report.jsonl)"
head -n 1 report.jsonl | grep -qE '"coinsUpgrades":[1-9][0-9]*,' \
  || fail "nothing was bought before the first battle: $(head -n 1 report.jsonl)"
grep -q 'autoplay: bought gun' run.log || fail "no gun bought"
guns=$(head -n 1 report.jsonl | grep -o '"guns":\[[0-9,]*\]')
[[ $guns == *,* ]] || fail "only one gun carried: $guns"
grep -q '"Mode_1_lv":4' data/Zombe.json || fail "level 4 is not open: $(grep -o '"Mode_1_lv":[0-9]*' data/Zombe.json)"

# Options it refuses, with the reason.
code=0
"$zerav" --autoplay 2> err.txt || code=$?
[[ $code != 0 ]] && grep -q 'needs --headless' err.txt || fail "--autoplay without --headless was taken"
code=0
"$zerav" --headless --autoplay --autoplay-mode 4 2> err.txt || code=$?
[[ $code != 0 ]] && grep -q 'wants 1, 2 or 3' err.txt || fail "--autoplay-mode 4 was taken"
code=0
"$zerav" --headless --autoplay-levels 3 2> err.txt || code=$?
[[ $code != 0 ]] && grep -q 'go with --autoplay' err.txt || fail "--autoplay-levels without --autoplay was taken"
echo "ok"
