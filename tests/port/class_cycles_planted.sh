#!/usr/bin/env bash
# The class-circle check catches a planted circle: over tests/port/planted_cycles it must fail
# and name a/X -> a/Y.
# Usage: bash class_cycles_planted.sh <source-dir> <python3>
set -uo pipefail
here=$(dirname "$0")
out=$("$2" "$here/class_cycles.py" "$1" "$here/planted_cycles")
code=$?
((code == 1)) || { echo "FAIL: the check ended with $code over a planted circle: $out" >&2; exit 1; }
grep -q 'in a circle: a/X -> a/Y$' <<< "$out" || { echo "FAIL: the planted circle was not named: $out" >&2; exit 1; }
echo "ok: the planted circle is caught"
