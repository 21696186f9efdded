#!/usr/bin/env bash
# One seeded headless game of three levels, compared line for line with the committed one, so a
# change that shifts how the game plays is seen, and blessed on purpose:
#   tests/e2e/golden_run.sh build/release/springshot --bless
set -euo pipefail
game="$1"
golden="$(cd "$(dirname "$0")" && pwd)/golden/polish_seed7.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --levels 3 --seed 7 --cohort Polish --data-dir "$work/data" \
  --report "$work/report.jsonl" >"$work/out" 2>"$work/err" \
  || { echo "FAIL: exited $?: $(tail -3 "$work/err")" >&2; exit 1; }
# What the player saw and what the SDK was asked, without the SDK's clock.
{
  cat "$work/report.jsonl"
  cat "$work/out"
  sed 's/"time":[0-9.e+-]*,//' "$work/data/publisher-sdk-events.jsonl"
} >"$work/run.txt"

if [ "${2:-}" = "--bless" ]; then
  cp "$work/run.txt" "$golden"
  echo "blessed $golden"
  exit 0
fi
[ -f "$golden" ] || { echo "FAIL: no golden run at $golden (bless one: $0 GAME --bless)" >&2; exit 1; }
if ! diff -u "$golden" "$work/run.txt" >"$work/diff"; then
  echo "FAIL: the game plays differently from the golden run:" >&2
  head -40 "$work/diff" >&2
  echo "If the change is meant, bless it: tests/e2e/golden_run.sh <springshot> --bless" >&2
  exit 1
fi
echo "e2e golden run: ok"
