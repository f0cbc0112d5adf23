#!/usr/bin/env bash
# The saved files survive being killed mid-write: a writer starts as the game does (start-up
# repair included), then over and over rewrites 18 keys of Zombe.json, saves and grants guns in
# OwnList.json and sets the flags of keyvalues.json, and is killed with SIGKILL at random
# moments, 200 times. After every kill each file and its backup must be whole and usable (a saved
# game; a gun list the game reads without repair; a JSON object holding the flags), each holding
# the state after some single write and none behind the last one seen; nothing is ever set aside
# as damaged.
# Usage: bash kill_writes.sh <path-to-zerav> <build-dir>
set -euo pipefail
tool=$2/tests/game_app_tests
kills=${ZERAV_KILLS:-200}
[[ -x "$tool" ]] || { echo "FAIL: $tool not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Prints the progress of the six files (Zombe.json, OwnList.json, keyvalues.json, each then its
# backup), none behind the six numbers given.
check() {
  ZERAV_CHECK_DIR=$data ZERAV_CHECK_AFTER=$1 "$tool" --gtest_filter=SavedDocumentTool.CheckAll > "$work/check.txt" 2>&1 \
    || fail "after kill $i: $(grep -m3 -A5 Failure "$work/check.txt")"
  sed -n 's/^progress //p' "$work/check.txt"
}
temporaries() { find "$data" -name "$1.tmp.*" | wc -l; }

# A first round of all three files, written whole.
ZERAV_REWRITE_ROUNDS=1 ZERAV_REWRITE_DIR=$data "$tool" --gtest_filter=SavedDocumentTool.RewriteUntilKilled > "$work/writer.txt" 2>&1 \
  || fail "the writer did not run: $(grep -m1 -A5 Failure "$work/writer.txt")"
i=0
state=$(check "0 0 0 0 0 0")
read -r progress _ <<< "$state"
advanced=0
hit=0
left=0
during=0
killed=0
for ((i = 1; i <= kills; i++)); do
  rm -f "$data/writer.started"
  # Started directly, so that $! is the writer itself and the kill reaches it.
  ZERAV_REWRITE_DIR=$data "$tool" --gtest_filter=SavedDocumentTool.RewriteUntilKilled > "$work/writer.txt" 2>&1 &
  pid=$!
  # Once it writes (however long the start took), 0 to 99 ms of writing before the kill.
  w=0
  while [[ ! -e "$data/writer.started" ]] && ((w++ < 2500)); do
    kill -0 "$pid" 2> /dev/null || fail "kill $i: the writer stopped before writing: $(grep -m1 -A5 Failure "$work/writer.txt")"
    sleep 0.002
  done
  [[ -e "$data/writer.started" ]] || fail "kill $i: the writer did not start"
  sleep "0.0$(printf '%02d' $((RANDOM % 100)))"
  kill -9 "$pid" 2> /dev/null || true
  status=0
  wait "$pid" 2> /dev/null || status=$?
  # 128 + SIGKILL: anything else means the writer ended by itself (it never does).
  ((status == 137)) || fail "kill $i: the writer ended with $status before the kill: $(grep -m1 -A5 -E 'Failure|ERROR' "$work/writer.txt")"
  killed=$((killed + 1))
  state=$(check "$state")
  read -r now _ <<< "$state"
  # A kill in the middle of a write leaves its temporary file behind; the next start removes it.
  partial=$(temporaries Zombe.json)
  others=$(($(temporaries OwnList.json) + $(temporaries keyvalues.json)))
  if ((now > progress || partial > 0)); then
    hit=$((hit + 1))
  fi
  if ((now > progress)); then
    advanced=$((advanced + 1))
  fi
  left=$((left + (partial > 0 ? 1 : 0)))
  during=$((during + (partial + others > 0 ? 1 : 0)))
  progress=$now
done
aside=$(find "$data" -name '*.damaged*' -o -name '*.bad' | wc -l)
((aside == 0)) || fail "the start-up set files aside as damaged: $(find "$data" -name '*.damaged*' -o -name '*.bad')"
read -r _ _ listProgress _ storeProgress _ <<< "$state"
echo "kill_writes: $kills kills, $advanced after some writes, $left during a write (Zombe.json.tmp.* left behind), $progress single writes in the file"
echo "kill_writes: $during kills left a temporary of one of the three files; OwnList.json reflects $listProgress writes, keyvalues.json $storeProgress rounds"
# Enough kills must land while writing for the run to mean something, even on a busy machine.
((hit > kills / 4)) || fail "too few kills came after the writer had written something"
echo "ok: $killed kills, all three files and their backups whole after every one"
