#!/usr/bin/env bash
# The same seed on a fresh data folder plays the same game: the reports are identical.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for run in a b; do
  mkdir -p "$work/$run"
  "$game" --headless --levels 3 --seed 42 --cohort Control --data-dir "$work/$run/data" \
    --report "$work/$run/report.jsonl" >"$work/$run/out" 2>/dev/null || fail "run $run exited $?"
done
[ "$(wc -l <"$work/a/report.jsonl")" -eq 3 ] || fail "expected 3 report lines"
cmp -s "$work/a/report.jsonl" "$work/b/report.jsonl" \
  || fail "reports differ: $(diff "$work/a/report.jsonl" "$work/b/report.jsonl")"
cmp -s "$work/a/out" "$work/b/out" || fail "printed lines differ"
echo "e2e same seed: ok"
