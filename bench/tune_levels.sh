#!/usr/bin/env bash
# Plays every level of 1..LEVELS once per seed, headless, each from a fresh data folder that
# starts at that level, and prints per level and cohort the share of races won and the median game
# seconds. A thin call of `springshot simulate`, whose report (CSV, JSON lines, HTML) stays in OUT;
# a race still going after 240 game seconds is listed there as unfinished, not counted as lost.
#
#   bench/tune_levels.sh [SEEDS=5] [LEVELS=15] [BINARY=build/release/springshot] [JOBS=4]
#
# Extra options for the study (e.g. --cohorts TwoLanes or --skills 0.5) go in TUNE_ARGS; OUT
# (default: a temporary folder, removed afterwards) keeps the studies.
set -euo pipefail

seeds=${1:-5}
levels=${2:-15}
binary=${3:-build/release/springshot}
jobs=${4:-4}
[[ -x $binary ]] || { echo "tune_levels: no game binary at $binary" >&2; exit 2; }
out=${OUT:-}
if [[ -z $out ]]; then
  out=$(mktemp -d "${TMPDIR:-/tmp}/tune_levels.XXXXXX")
  trap 'rm -rf "$out"' EXIT
fi

for level in $(seq 1 "$levels"); do
  # shellcheck disable=SC2086
  "$binary" simulate --skills 0.7 --seeds "$seeds" --levels 1 --from-level "$level" \
    --game-seconds 240 --jobs "$jobs" --out "$out/level$level" ${TUNE_ARGS:-} >/dev/null
done

echo "level  cohort            races  won  win%  median s"
for level in $(seq 1 "$levels"); do
  grep -v '^#' "$out/level$level/summary.csv" | awk -F, -v l="$level" \
    'NR > 1 && $3 == l { printf "%5d  %-16s  %5d  %3d  %4.0f  %8.1f\n", l, $1, $5, $6, 100 * $7, $10 }'
done
