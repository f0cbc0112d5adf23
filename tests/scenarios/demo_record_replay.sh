#!/usr/bin/env bash
# A run's input written with --record replays to the same scene: two fingers and the mouse
# go down, move and up on the demo; the recording, played back, leaves the same tree.
# Usage: bash demo_record_replay.sh <path-to-zerav> <build-dir>
set -euo pipefail
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > input.txt <<'SCRIPT'
wait 5
down 100.5 200.25
down 900 500 2
wait 3
move 120 210
move 880 480 2
wait 2
up 130 220
up 870 470 2
wait 7
tap 640 100
# 5 + 3 + 2 + 7 + 1 + 32 = the 50 frames of the run, where the recording ends too
wait 32
tree first.json
SCRIPT

"$zerav" --demo --headless --frames 50 --seed 3 --script input.txt --record recorded.txt --data-dir data1 2>log1.txt \
  || fail "recording run exited with $?"
[[ -s recorded.txt ]] || fail "nothing recorded"
grep -q '^down 900 500 2$' recorded.txt || fail "the second finger is not in the recording: $(cat recorded.txt)"
grep -q '^down 100.5 200.25$' recorded.txt || fail "fractional coordinates lost: $(cat recorded.txt)"

echo "tree replayed.json" >> recorded.txt
"$zerav" --demo --headless --frames 50 --seed 3 --script recorded.txt --data-dir data2 2>log2.txt \
  || fail "replay run exited with $?"
[[ -s first.json && -s replayed.json ]] || fail "trees missing"
[[ $(grep -c '"name": "tapStar"' first.json) == 3 ]] || fail "expected three stars: the mouse, the second finger and the tap"
cmp -s first.json replayed.json || fail "the replay left another tree"
echo "ok"
