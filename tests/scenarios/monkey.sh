#!/usr/bin/env bash
# The seeded monkey. A few seeds play the game from an empty data directory, and two more from the
# first battle, for 3000 frames (seed 2316: 12000), breaking no invariant. A seed plays the same run every time,
# and its recording, replayed with the invariants checked, leaves the same saved game. Saved games
# with negative coins or no gun equipped are caught in the first frame with the seed, the frame
# and the rule. Scripts
# send focus loss, background and foreground, no frame runs in the background, and the recorder
# writes them down; a script lists the widgets a touch could take.
# Usage: bash monkey.sh <path-to-zerav> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/play.bash"
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
frames=3000
seeds=(1 2 3)

# The way into the first battle: the logo's tutorial shortcut, the day's sign-in, the gift, easy,
# map 1, level 1, the hub's start button.
{
  way_in
} > battle.txt

# The seeds at once, and the battle seed beside them.
pids=()
for seed in "${seeds[@]}"; do
  mkdir "s$seed"
  (cd "s$seed" && "$zerav" --headless --date 20270101 --monkey "$seed" --frames $frames --data-dir data --record input.txt \
    --log run.log 2> /dev/null) &
  pids+=($!)
done
mkdir battle
(cd battle && "$zerav" --headless --date 20270101 --monkey 4 --frames $frames --script ../battle.txt --data-dir data \
  --log run.log 2> /dev/null) &
pids+=($!)
# Seed 2316 arms a skill while a finger fires, around frame 10870: the gun must stop with the
# finger (the fire invariant).
mkdir battle2316
(cd battle2316 && "$zerav" --headless --date 20270101 --monkey 2316 --frames 12000 --script ../battle.txt --data-dir data \
  --log run.log 2> /dev/null) &
pids+=($!)
codes=()
for pid in "${pids[@]}"; do
  code=0
  wait "$pid" || code=$?
  codes+=("$code")
done

i=0
for dir in "${seeds[@]/#/s}" battle battle2316; do
  log=$dir/run.log
  [[ ${codes[$i]} == 0 ]] || fail "$dir exited with ${codes[$i]}: $(grep -m1 'monkey:' "$log" || tail -n 3 "$log")"
  i=$((i + 1))
  n=$frames
  [[ $dir == battle2316 ]] && n=12000
  grep -qE "zerav: $n frames run, 0 missing content" "$log" || fail "$dir: $(grep 'frames run' "$log")"
  grep -qE "monkey: [0-9]+: $n frames, no invariant broken" "$log" || fail "$dir: no summary line"
done
grep -q 'analytics: event("into_game", null)' battle/run.log || fail "the battle seed never reached the battle"
# The first seed reaches the menu by itself, through the logo's start button.
grep -q 'analytics: event("into_menu", null)' s1/run.log || fail "seed 1 never left the logo"

# The same seed plays the same run.
mkdir again
(cd again && "$zerav" --headless --date 20270101 --monkey 1 --frames $frames --data-dir data --record input.txt --log run.log 2> /dev/null) \
  || fail "seed 1 failed the second time"
cmp -s s1/input.txt again/input.txt || fail "seed 1 played another run the second time"
for f in Zombe.json OwnList.json keyvalues.json; do
  cmp -s "s1/data/$f" "again/data/$f" || fail "seed 1 left another $f the second time"
done
grep -qE '^(down|move|up) [0-9]+ [0-9]+( 1)?$' s1/input.txt || fail "the recording has no touches"

# Its recording, replayed with the invariants checked, breaks none and leaves the same saved game.
mkdir replay
(cd replay && "$zerav" --headless --date 20270101 --seed 1 --no-draw --invariants --script ../s1/input.txt --data-dir data \
  --log run.log 2> /dev/null) || fail "the replay exited with $?: $(grep -m1 'invariants:' replay/run.log)"
grep -qE "zerav: $frames frames run" replay/run.log || fail "the replay ran $(grep 'frames run' replay/run.log)"
for f in Zombe.json OwnList.json keyvalues.json; do
  cmp -s "s1/data/$f" "replay/data/$f" || fail "the replay left another $f"
done

# Broken invariants, each in a saved game past the tutorial (the logo scene then leaves the coins
# alone), caught in the first frame with the seed, the frame and the rule.
mkdir start
printf 'wait 10\n' > start/start.txt
for _ in 1 2 3 4 5 6 7 8; do printf 'key back\nwait 2\n' >> start/start.txt; done
(cd start && "$zerav" --headless --date 20270101 --no-draw --script start.txt --data-dir data --log start.log 2> /dev/null) \
  || fail "the tutorial shortcut run failed"
grep -q '"guide":1[,}]' start/data/Zombe.json || fail "the shortcut did not finish the tutorial"
broken() { # name, then what is logged after "frame 1: "
  local name=$1 expected=$2 code=0
  (cd "$name" && "$zerav" --headless --date 20270101 --monkey 9 --frames 100 --data-dir data --log run.log 2> /dev/null) || code=$?
  [[ $code == 3 ]] || fail "$name: a broken invariant exited with $code, not 3"
  grep -qE "\[E\] monkey: 9 frame 1: $expected" "$name/run.log" \
    || fail "$name was not reported: $(grep 'monkey:' "$name/run.log")"
  grep -q 'no invariant broken' "$name/run.log" && fail "$name: a broken run still says it broke nothing"
  return 0
}
cp -r start broke
sed -i 's/"Coin":[0-9]*/"Coin":-5/' broke/data/Zombe.json
broken broke 'Coin is -5 .*\[money, in '
cp -r start unarmed
echo '[{"ID":3001,"Equiped":-1}]' > unarmed/data/OwnList.json
broken unarmed 'none of the 1 guns owned is equipped \[guns, in '
# An invariant left unchecked lets the run go on.
(cd broke && "$zerav" --headless --date 20270101 --monkey 9 --frames 100 --ignore money --data-dir data --log ignored.log 2> /dev/null) \
  || fail "--ignore money did not let the run go on"
code=0
"$zerav" --headless --date 20270101 --monkey 9 --frames 10 --ignore nosuchrule --data-dir broke/data --log unknown.log 2> /dev/null || code=$?
[[ $code == 2 ]] && grep -q 'no invariant "nosuchrule"' unknown.log || fail "an unknown invariant name was taken"

# Focus, background and foreground from a script: no frame runs in the background, the waits
# there pass all the same, and the recorder writes the events where they happened. Then the
# widgets a touch could take.
mkdir host
cat > host/input.txt << 'SCRIPT'
wait 10
focus lost
wait 3
background
wait 5
foreground
wait 7
widgets logo.txt
SCRIPT
(cd host && "$zerav" --headless --date 20270101 --no-draw --script input.txt --record recorded.txt --data-dir data --log run.log 2> /dev/null) \
  || fail "the focus script failed"
grep -qE 'zerav: 20 frames run' host/run.log || fail "frames ran in the background: $(grep 'frames run' host/run.log)"
grep -q 'analytics: applicationDidEnterBackground()' host/run.log || fail "the game did not hear the background"
grep -q 'analytics: applicationWillEnterForeground()' host/run.log || fail "the game did not hear the foreground"
[[ $(grep -v '^#' host/recorded.txt | tr '\n' '|') == 'wait 10|focus lost|wait 3|background|foreground|wait 7|' ]] \
  || fail "the recording is not the events in place: $(tr '\n' '|' < host/recorded.txt)"
# What a touch can take on the logo scene: its start button, where the scripts tap it.
[[ $(cat host/logo.txt) == '640 330 reachable "start"' ]] || fail "the logo's widgets: $(cat host/logo.txt)"
echo "ok"
