#!/usr/bin/env bash
# The demo, headless, driven by a script: the shots and the tree are written, a tap shows up
# in the tree, nothing is missing, and a second run gives the same bytes.
# Usage: bash demo_headless.sh <path-to-zerav> <build-dir>
set -euo pipefail
zerav=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > input.txt <<'SCRIPT'
# a tap on the first page, a look mid-fade, a look at the second page
wait 20
tap 200 300
wait 49
shot fade.png
tree fade.json
this line is not a command
wait 49
shot page2.png
tree page2.json
SCRIPT

fail() { echo "FAIL: $*" >&2; exit 1; }

for run in one two; do
  mkdir "$run"
  (cd "$run" && "$zerav" --demo --headless --frames 120 --seed 5 --script ../input.txt --data-dir data --log run.log) \
    || fail "run $run exited with $?"
  for f in fade.png fade.json page2.png page2.json run.log; do
    [[ -s "$run/$f" ]] || fail "run $run did not write $f"
  done
done

grep -q 'first frame after' one/run.log || fail "no start-up line in the log"
grep -q '120 frames run, 0 missing content' one/run.log || fail "frames or missing content wrong: $(grep 'frames run' one/run.log)"
grep -q 'script ../input.txt:7: cannot read' one/run.log || fail "the bad line was not reported with its number"
# Mid-fade the tree is the fade over the first page, with the star the tap dropped.
grep -q '"type": "TransitionFade"' one/fade.json || fail "fade.json is not mid-fade"
grep -q '"name": "tapStar"' one/fade.json || fail "the tap left no star"
grep -q '"picture": "demo_runner[1-8].png"' one/fade.json || fail "the runner shows no frame of the sheet"
# After the fade the second page runs on its own, without the tapped star.
grep -q '"name": "demo2"' one/page2.json || fail "the second page is not running"
grep -q 'tapStar' one/page2.json && fail "the first page's star outlived its scene"
[[ $(head -c 8 one/page2.png | od -An -c | tr -d ' ') == '211PNG\r\n032\n' ]] || fail "page2.png is not a PNG"

for f in fade.png fade.json page2.png page2.json; do
  cmp -s "one/$f" "two/$f" || fail "$f differs between two runs"
done
cmp -s one/fade.png one/page2.png && fail "the two shots are the same picture"
echo "ok"
