#!/usr/bin/env bash
# The saved game survives being killed mid-write: a writer rewrites 18 keys of Zombe.json over and
# over and is killed with SIGKILL at random moments, 200 times; after every kill the file and its
# backup must each be a whole saved game holding either the state before or after some single write,
# never behind the last one seen.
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
check() {
  ZERAV_CHECK_DOCUMENT=$1 ZERAV_CHECK_AFTER=$2 "$tool" --gtest_filter=SavedDocumentTool.Check > "$work/check.txt" 2>&1 \
    || fail "after kill $i: $(grep -m1 -A5 Failure "$work/check.txt")"
  sed -n 's/^progress //p' "$work/check.txt"
}

# A first game, written whole.
ZERAV_REWRITE_ROUNDS=1 ZERAV_REWRITE_DIR=$data "$tool" --gtest_filter=SavedDocumentTool.RewriteUntilKilled > /dev/null 2>&1 \
  || fail "the writer did not run"
i=0
progress=$(check "$data/Zombe.json" 0)
advanced=0
hit=0
left=0
for ((i = 1; i <= kills; i++)); do
  rm -f "$data/writer.started"
  # Started directly, so that $! is the writer itself and the kill reaches it.
  ZERAV_REWRITE_DIR=$data "$tool" --gtest_filter=SavedDocumentTool.RewriteUntilKilled > /dev/null 2>&1 &
  pid=$!
  # Once it writes (however long the start took), 0 to 99 ms of writing before the kill.
  w=0
  while [[ ! -e "$data/writer.started" ]] && ((w++ < 2500)); do sleep 0.002; done
  [[ -e "$data/writer.started" ]] || fail "kill $i: the writer did not start"
  sleep "0.0$(printf '%02d' $((RANDOM % 100)))"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  now=$(check "$data/Zombe.json" "$progress")
  # A kill in the middle of a write leaves its temporary file behind.
  partial=$(find "$data" -name 'Zombe.json.tmp.*' | wc -l)
  if ((now > progress || partial > left)); then
    hit=$((hit + 1))
  fi
  if ((now > progress)); then
    advanced=$((advanced + 1))
  fi
  left=$partial
  progress=$now
done
echo "kill_writes: $kills kills, $advanced after some writes, $left during a write (Zombe.json.tmp.* left behind), $progress single writes in the file"
# Enough kills must land while writing for the run to mean something, even on a busy machine.
((hit > kills / 4)) || fail "too few kills came after the writer had written something"
echo "ok"
