#!/usr/bin/env bash
# The saved files survive being killed mid-write: a writer starts as the game does (start-up
# repair included), then over and over rewrites 18 keys of Zombe.json, saves and grants guns in
# OwnList.json and sets the flags of keyvalues.json, and is killed with SIGKILL at random
# moments, 200 times. After every kill each file and its backup must be whole and usable (a saved
# game; a gun list the game reads without repair; a JSON object holding the flags), each holding
# the state after some single write and none behind the last one seen; nothing is ever set aside
# as damaged. The kills run in eight lanes at once, each on a data directory of its own.
# Usage: bash kill_writes.sh <path-to-zerav> <build-dir>
set -euo pipefail
tool=$2/tests/game_app_tests
kills=${ZERAV_KILLS:-200}
lanes=${ZERAV_KILL_LANES:-8}
[[ -x "$tool" ]] || { echo "FAIL: $tool not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# One lane: its own data directory, count kills one after another. Writes its figures to
# $dir/result: kills, kills after some writes, kills during a Zombe.json write, kills that left
# any temporary, kills after or during a write of any of the three files, single writes in the file, OwnList.json writes, keyvalues rounds.
lane() {
  local dir=$1 count=$2
  local data=$dir/data
  mkdir -p "$data"
  # Prints the progress of the six files (Zombe.json, OwnList.json, keyvalues.json, each then
  # its backup), none behind the six numbers given.
  check() {
    ZERAV_CHECK_DIR=$data ZERAV_CHECK_AFTER=$1 "$tool" --gtest_filter=SavedDocumentTool.CheckAll > "$dir/check.txt" 2>&1 \
      || fail "$dir, after kill $i: $(grep -m3 -A5 Failure "$dir/check.txt")"
    sed -n 's/^progress //p' "$dir/check.txt"
  }
  temporaries() { find "$data" -name "$1.tmp.*" | wc -l; }
  # The writes the three files reflect together (the backups left out).
  sum() { local z l k; read -r z _ l _ k _ <<< "$1"; echo $((z + l + k)); }

  # A first round of all three files, written whole.
  ZERAV_REWRITE_ROUNDS=1 ZERAV_REWRITE_DIR=$data "$tool" --gtest_filter=SavedDocumentTool.RewriteUntilKilled > "$dir/writer.txt" 2>&1 \
    || fail "the writer did not run: $(grep -m1 -A5 Failure "$dir/writer.txt")"
  local i=0 state progress now partial others pid w status all allBefore
  state=$(check "0 0 0 0 0 0")
  read -r progress _ <<< "$state"
  allBefore=$(sum "$state")
  local advanced=0 hit=0 left=0 during=0 killed=0
  for ((i = 1; i <= count; i++)); do
    rm -f "$data/writer.started"
    # Started directly, so that $! is the writer itself and the kill reaches it.
    ZERAV_REWRITE_DIR=$data "$tool" --gtest_filter=SavedDocumentTool.RewriteUntilKilled > "$dir/writer.txt" 2>&1 &
    pid=$!
    # Once it writes (however long the start took), 0 to 99 ms of writing before the kill.
    w=0
    while [[ ! -e "$data/writer.started" ]] && ((w++ < 2500)); do
      kill -0 "$pid" 2> /dev/null || fail "$dir, kill $i: the writer stopped before writing: $(grep -m1 -A5 Failure "$dir/writer.txt")"
      sleep 0.002
    done
    [[ -e "$data/writer.started" ]] || fail "$dir, kill $i: the writer did not start"
    sleep "0.0$(printf '%02d' $((RANDOM % 100)))"
    kill -9 "$pid" 2> /dev/null || true
    status=0
    wait "$pid" 2> /dev/null || status=$?
    # 128 + SIGKILL: anything else means the writer ended by itself (it never does).
    ((status == 137)) || fail "$dir, kill $i: the writer ended with $status before the kill: $(grep -m1 -A5 -E 'Failure|ERROR' "$dir/writer.txt")"
    killed=$((killed + 1))
    state=$(check "$state")
    read -r now _ <<< "$state"
    # A kill in the middle of a write leaves its temporary file behind; the next start removes it.
    partial=$(temporaries Zombe.json)
    others=$(($(temporaries OwnList.json) + $(temporaries keyvalues.json)))
    # A kill that meant something: one of the three files moved on, or a write was cut short.
    all=$(sum "$state")
    if ((all > allBefore || partial + others > 0)); then
      hit=$((hit + 1))
    fi
    allBefore=$all
    if ((now > progress)); then
      advanced=$((advanced + 1))
    fi
    left=$((left + (partial > 0 ? 1 : 0)))
    during=$((during + (partial + others > 0 ? 1 : 0)))
    progress=$now
  done
  local aside
  aside=$(find "$data" -name '*.damaged*' -o -name '*.bad' | wc -l)
  ((aside == 0)) || fail "$dir: the start-up set files aside as damaged: $(find "$data" -name '*.damaged*' -o -name '*.bad')"
  local listProgress storeProgress
  read -r _ _ listProgress _ storeProgress _ <<< "$state"
  echo "$killed $advanced $left $during $hit $progress $listProgress $storeProgress" > "$dir/result"
}

pids=()
for ((l = 0; l < lanes; l++)); do
  count=$((kills / lanes + (l < kills % lanes ? 1 : 0)))
  mkdir -p "$work/lane$l"
  lane "$work/lane$l" "$count" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || exit 1
done

killed=0 advanced=0 left=0 during=0 hit=0 progress=0 listProgress=0 storeProgress=0
for ((l = 0; l < lanes; l++)); do
  read -r k a le d h p lp sp < "$work/lane$l/result"
  killed=$((killed + k)) advanced=$((advanced + a)) left=$((left + le)) during=$((during + d)) hit=$((hit + h))
  progress=$((progress + p)) listProgress=$((listProgress + lp)) storeProgress=$((storeProgress + sp))
done
((killed == kills)) || fail "$killed kills ran, not $kills"
echo "kill_writes: $kills kills in $lanes lanes, $advanced after some writes, $left during a write (Zombe.json.tmp.* left behind), $progress single writes in the files"
echo "kill_writes: $hit kills after or during a write of any file, $during left a temporary of one of the three files; OwnList.json reflects $listProgress writes, keyvalues.json $storeProgress rounds"
# Enough kills must land while writing for the run to mean something, even on a busy machine.
((hit > kills / 4)) || fail "too few kills came after the writer had written something"
echo "ok: $killed kills, all three files and their backups whole after every one"
