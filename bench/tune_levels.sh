#!/usr/bin/env bash
# Plays every level of 1..LEVELS once per seed, headless, each from a fresh data folder that
# starts at that level, and prints per level the share of races won and the mean game seconds (a race still going
# after 240 game seconds counts as unfinished, and as lost).
#
#   bench/tune_levels.sh [SEEDS=5] [LEVELS=15] [BINARY=build/release/springshot] [JOBS=4]
#
# Extra options for the game (e.g. --cohort TwoLanes or --autoplay=0.5) go in TUNE_ARGS.
set -euo pipefail

seeds=${1:-5}
levels=${2:-15}
binary=${3:-build/release/springshot}
jobs=${4:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/tune_levels.XXXXXX")
trap 'rm -rf "$work"' EXIT

command -v sqlite3 >/dev/null || { echo "tune_levels: needs sqlite3" >&2; exit 2; }
[[ -x $binary ]] || { echo "tune_levels: no game binary at $binary" >&2; exit 2; }

play() {  # seed level
  local dir="$work/s$1-l$2"
  mkdir -p "$dir"
  sqlite3 "$dir/settings.db" \
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);
     INSERT INTO settings VALUES('Level', $2);"
  # shellcheck disable=SC2086
  "$binary" --headless --levels 1 --seed "$1" --data-dir "$dir" --report "$dir/r.jsonl" --seconds 240 \
    ${TUNE_ARGS:-} >"$dir/out.txt" 2>&1 || echo "seed $1 level $2: exit $?" >&2
  # A race still going when the time is up counts as lost.
  [[ -s $dir/r.jsonl ]] || echo "{\"level\":$2,\"result\":\"unfinished\",\"seconds\":240}" >"$dir/r.jsonl"
}
export -f play
export work binary TUNE_ARGS

for level in $(seq 1 "$levels"); do
  for seed in $(seq 1 "$seeds"); do echo "$seed $level"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'

cat "$work"/s*-l*/r.jsonl 2>/dev/null | python3 -c '
import json, sys, collections
won = collections.Counter(); stuck = collections.Counter(); runs = collections.Counter(); secs = collections.defaultdict(list)
for line in sys.stdin:
    r = json.loads(line)
    runs[r["level"]] += 1
    won[r["level"]] += r["result"] == "won"
    stuck[r["level"]] += r["result"] == "unfinished"
    secs[r["level"]].append(r["seconds"])
print("level  races  won  unfinished  win%  mean s")
for level in sorted(runs):
    s = secs[level]
    print(f"{level:5d}  {runs[level]:5d}  {won[level]:3d}  {stuck[level]:10d}  {100*won[level]/runs[level]:4.0f}  {sum(s)/len(s):6.1f}")
total = sum(runs.values())
print(f"all    {total:5d}  {sum(won.values()):3d}  {100*sum(won.values())/max(total,1):4.0f}")
'
