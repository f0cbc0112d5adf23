#!/usr/bin/env bash
# The flight recorder replays a windowed run: under a virtual display, with frames of uneven
# length (from none to several game steps each), a player goes into a battle, fires, opens the
# battle's exit dialog and quits. The quit writes the record; played headless from the copy of
# the saved files it started with, it reaches the same tree before the exit dialog and the same
# saved files at the end. Skips (exit 0 with a message) when no virtual display can run.
# Usage: bash flight_replay.sh <path-to-zerav> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/play.bash"
zerav=$1
work=$(mktemp -d)
xpid=
cleanup() {
  [[ -n $xpid ]] && kill "$xpid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! command -v Xvfb > /dev/null; then
  echo "SKIP: no Xvfb here (scripts/setup installs the xvfb package); the windowed replay is not checked"
  exit 0
fi
display=
for n in $(seq $((100 + RANDOM % 400)) 600); do
  [[ -e /tmp/.X$n-lock ]] && continue
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp > xvfb.log 2>&1 &
  xpid=$!
  sleep 0.5
  if kill -0 "$xpid" 2> /dev/null; then display=:$n; break; fi
  xpid=
done
[[ -n $display ]] || { echo "SKIP: Xvfb would not start: $(tail -1 xvfb.log)"; exit 0; }

{
  way_in
  story_through
  echo "wait 60"
  sweep 4 80
  echo "wait 20"
  echo "tree window.json"
  echo "key back"; echo "wait 10"
  echo "tap 520 270"; echo "wait 10"
} > input.txt

mkdir data
# Under the leak checker a windowed run reports what the display's libraries (the message bus,
# the GL driver) keep at exit, outside the program: the windowed run is not leak-checked; the
# headless replay below is.
SDL_VIDEODRIVER=x11 DISPLAY=$display SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
  timeout 300 "$zerav" --uneven-frames --date 20240301 --script input.txt --data-dir data --log window.log 2> window.err \
  || fail "the windowed run exited with $?: $(grep -m3 -E 'ERROR|runtime error' window.err)"
grep -q 'flight: record written (quit)' window.log || fail "no flight record written at the quit: $(grep -m3 'flight\|exit' window.log)"
record=data/flight/flight.txt
[[ -s $record ]] || fail "no $record"
[[ -s window.json ]] || fail "the windowed run wrote no tree"
grep -q 'analytics: event("into_game", null)' window.log || fail "the windowed run never reached a battle"
# Uneven frames: some frames ran no step and some several, so frames and steps differ.
frames=$(sed -n 's/.*zerav: \([0-9]*\) frames run, [0-9]* game steps.*/\1/p' window.log | tail -1)
steps=$(sed -n 's/.*zerav: [0-9]* frames run, \([0-9]*\) game steps.*/\1/p' window.log | tail -1)
[[ -n $frames && -n $steps ]] || fail "the windowed run did not say its frames and steps"
((frames * 10 < steps * 9 || frames * 10 > steps * 11)) || fail "the frames were not uneven: $frames frames, $steps steps"

# The replay: headless, from the saved files the run started with, the tree taken where the
# window's was (just before the last back key).
cp -r data/flight/start replay
seed=$(sed -n 's/^# seed \([0-9]*\), date \([0-9]*\)$/\1/p' "$record")
date=$(sed -n 's/^# seed \([0-9]*\), date \([0-9]*\)$/\2/p' "$record")
last=$(grep -n '^key back$' "$record" | tail -1 | cut -d: -f1)
sed "${last}i tree replayed.json" "$record" > replay.txt
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$zerav" --headless --no-draw --seed "$seed" --date "$date" \
  --script replay.txt --data-dir replay --log replay.log 2> /dev/null || fail "the replay exited with $?"
[[ -s replayed.json ]] || fail "the replay wrote no tree"
cmp -s window.json replayed.json || fail "the replay left another tree: $(diff window.json replayed.json | head -20)"
for f in Zombe.json OwnList.json keyvalues.json; do
  if [[ -e data/$f || -e replay/$f ]]; then
    cmp -s "data/$f" "replay/$f" || fail "$f differs after the replay: $(diff <(tr ',' '\n' < data/$f) <(tr ',' '\n' < replay/$f) | head)"
  fi
done
size=$(wc -c < "$record")
echo "ok: $frames windowed frames, $steps game steps, replayed to the same tree and saved files ($size bytes of record)"
