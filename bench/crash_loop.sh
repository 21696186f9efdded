#!/usr/bin/env bash
# Kills the game at random moments, over and over, on one data folder, and checks after every
# kill what a player would lose: the settings store must pass SQLite's integrity check, no stored
# value may go backwards (Level, BestScore, Coins, never lowered by playing), nothing may have been
# moved aside (no *.broken-* file), a second game must never be refused by the dead one's lock,
# and the --report lines must stay behind the store (no level reported won twice, none reported
# won that the store would play again). The SDK's files must still parse.
#
#   bench/crash_loop.sh [RUNS=50] [BINARY=build/release/springshot] [MAX_SECONDS=2.5]
#
# Each run is `BINARY --headless --data-dir D --seed i --report R` killed with SIGKILL after a
# random wall time from 0 to MAX_SECONDS. Extra options for the game go in CRASH_ARGS; KEEP=1
# keeps the data folder. Prints one line per problem and a summary; exits 1 when a check failed.
set -euo pipefail

runs=${1:-50}
binary=${2:-build/release/springshot}
max_seconds=${3:-2.5}
work=$(mktemp -d "${TMPDIR:-/tmp}/crash_loop.XXXXXX")
if [[ ${KEEP:-0} == 1 ]]; then
  trap 'echo "crash_loop: kept $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi

command -v sqlite3 >/dev/null || { echo "crash_loop: needs sqlite3" >&2; exit 2; }
command -v python3 >/dev/null || { echo "crash_loop: needs python3" >&2; exit 2; }
[[ -x $binary ]] || { echo "crash_loop: no game binary at $binary" >&2; exit 2; }

data="$work/data"
report="$work/report.jsonl"
mkdir -p "$data"
problems=0
problem() {
  echo "run $1: $2"
  problems=$((problems + 1))
}

# The values that playing never lowers; a missing one reads as 0, as the game reads it.
keys=(Level BestScore Coins)
declare -A best
for key in "${keys[@]}"; do best[$key]=0; done
stored() {
  sqlite3 -readonly "$data/settings.db" \
    "SELECT value FROM settings WHERE key = '$1' AND typeof(value) = 'integer'" 2>/dev/null || true
}

# Every report line parses, no level is reported won twice, and the store is past every level
# reported won. Prints "lines won" for the summary, or the problem and exits 1.
check_report() {
  python3 - "$report" "$1" <<'PY'
import json, sys
path, stored_level = sys.argv[1], int(sys.argv[2] or 0)
won, lines = {}, 0
try:
    text = open(path).read()
except FileNotFoundError:
    text = ""
for number, raw in enumerate(text.splitlines(), 1):
    try:
        line = json.loads(raw)
    except ValueError:
        print(f"report line {number} does not parse: {raw!r}")
        sys.exit(1)
    lines += 1
    if line.get("result") == "won":
        won[line["level"]] = won.get(line["level"], 0) + 1
twice = sorted(level for level, count in won.items() if count > 1)
if twice:
    print(f"levels reported won twice: {twice}")
    sys.exit(1)
ahead = sorted(level for level in won if level >= stored_level)
if ahead:
    print(f"levels reported won but still to play (stored Level {stored_level}): {ahead}")
    sys.exit(1)
print(lines, len(won))
PY
}

# The SDK's state file is one JSON object; its events file holds whole JSON lines.
check_sdk() {
  python3 - "$data/publisher-sdk.json" "$data/publisher-sdk-events.jsonl" <<'PY'
import json, os, sys
state, events = sys.argv[1], sys.argv[2]
if os.path.exists(state):
    try:
        if not isinstance(json.load(open(state)), dict):
            raise ValueError
    except ValueError:
        print(f"{os.path.basename(state)} is not a JSON object")
        sys.exit(1)
if os.path.exists(events):
    for number, raw in enumerate(open(events, errors="replace").read().splitlines(), 1):
        try:
            json.loads(raw)
        except ValueError:
            print(f"{os.path.basename(events)} line {number} does not parse: {raw[:80]!r}")
            sys.exit(1)
PY
}

killed=0 exited=0 refused=0 started_at=$SECONDS
for i in $(seq 1 "$runs"); do
  # shellcheck disable=SC2086
  "$binary" --headless --data-dir "$data" --seed "$i" --levels 1000000 --seconds 1000000 \
    --report "$report" ${CRASH_ARGS:-} >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  sleep "$(awk -v seed="$RANDOM$i" -v max="$max_seconds" 'BEGIN { srand(seed); print rand() * max }')"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  if [[ $rc -ne 137 ]]; then
    exited=$((exited + 1))
    grep -q "already using the data folder" "$work/err" && refused=$((refused + 1))
    problem "$i" "the game exited by itself ($rc) before the kill: $(head -c 300 "$work/err")"
  fi

  if [[ -e $data/settings.db ]]; then
    integrity=$(sqlite3 -readonly "$data/settings.db" "PRAGMA integrity_check" 2>&1 || true)
    [[ $integrity == ok ]] || problem "$i" "settings.db fails the integrity check: $integrity"
  fi
  for key in "${keys[@]}"; do
    value=$(stored "$key")
    value=${value:-0}
    if ((value < best[$key])); then
      problem "$i" "$key went back from ${best[$key]} to $value"
    else
      best[$key]=$value
    fi
  done
  broken=$(find "$data" -name '*.broken-*' -printf '%f ' 2>/dev/null)
  [[ -z $broken ]] || problem "$i" "moved aside: $broken"
  if ! summary=$(check_report "$(stored Level)"); then problem "$i" "$summary"; fi
  if ! sdk=$(check_sdk); then problem "$i" "$sdk"; fi
done

read -r lines won <<<"$(check_report "$(stored Level)" || echo "? ?")"
echo "crash_loop: $runs runs in $((SECONDS - started_at)) s, $killed killed, $exited exited by" \
  "themselves ($refused refused by a lock)"
echo "crash_loop: stored Level ${best[Level]}, BestScore ${best[BestScore]}, Coins ${best[Coins]};" \
  "$lines report lines, $won levels reported won"
echo "crash_loop: levels won whose line a kill cut off (stored, not reported):" \
  "$((best[Level] - 1 - won))"
if ((problems > 0)); then
  echo "crash_loop: $problems problems"
  exit 1
fi
echo "crash_loop: no problems"
