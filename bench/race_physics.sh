#!/usr/bin/env bash
# Instructions per physics step of the race scene through our layer and through plain Bullet,
# counted by callgrind inside the stepping only (the scenes' building is left out), with their
# ratio: for machines whose kernel offers no instruction counter to bench_race_physics itself.
# A measurement, never a pass or fail.
# Usage: bench/race_physics.sh [path/to/bench_race_physics] [rounds]
set -uo pipefail
bench="${1:-build/release/bench/bench_race_physics}"
rounds="${2:-3}"
[ -x "$bench" ] || { echo "no benchmark at $bench" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed to count instructions" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

count() {
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*StepRound*' \
    --callgrind-out-file="$work/$1.out" "$bench" --only "$1" --rounds "$rounds" \
    >/dev/null 2>"$work/$1.err" || { cat "$work/$1.err" >&2; exit 1; }
  sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$work/$1.err" | head -1
}
layer=$(count layer)
plain=$(count plain)
steps=$((rounds * 120))
awk -v l="$layer" -v p="$plain" -v s="$steps" 'BEGIN {
  printf "our layer:    %10.0f instructions per step\n", l / s
  printf "plain Bullet: %10.0f instructions per step\n", p / s
  printf "plain Bullet / our layer, instructions: %.3f (above 1: ours runs fewer)\n", p / l
}'
