#!/usr/bin/env bash
# One short headless game described frame by frame: the camera frames the user's player with a
# rival, nothing close to the camera covers the picture, the horizon holds through long jumps,
# the name labels stay inside the screen and the level opens on its players.
set -euo pipefail
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }

"$game" --headless --levels 1 --seed 3 --cohort Control --data-dir "$work/data" \
  --describe-every 2 "$work/frames.jsonl" >"$work/out" 2>"$work/err" \
  || { echo "FAIL: exited $?: $(tail -3 "$work/err")" >&2; exit 1; }
python3 "$root/scripts/framing-study" --check "$work/frames.jsonl" >"$work/study" \
  || { cat "$work/study" >&2; echo "FAIL: the camera misses a framing threshold" >&2; exit 1; }
grep -q "race frames" "$work/study" || { cat "$work/study" >&2; echo "FAIL: no figures" >&2; exit 1; }
echo "e2e framing: ok"
