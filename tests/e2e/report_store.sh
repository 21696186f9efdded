#!/usr/bin/env bash
# The real program's report agrees with its settings store: after each run, the last line's best
# score is the stored BestScore, its coins the stored Coins, and its level is the stored Level (the
# next one after a win). Coins collected in one run are still there, and more, after the next.
# The first run loses its second level with a ball still in flight that scores after the result.
set -euo pipefail
game="$1"
command -v sqlite3 >/dev/null || { echo "sqlite3 missing" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stored() { sqlite3 "$work/data/settings.db" "SELECT value FROM settings WHERE key = '$1'"; }
field() { tail -1 "$work/report.jsonl" | sed -n "s/.*\"$1\":\"\{0,1\}\([^,\"}]*\).*/\1/p"; }

check() {
  local what="$1"
  [ -s "$work/report.jsonl" ] || fail "$what: no report line"
  local best level result
  best="$(field bestScore)" level="$(field level)" result="$(field result)"
  [ "$best" = "$(stored BestScore)" ] \
    || fail "$what: report best $best, store $(stored BestScore): $(tail -1 "$work/report.jsonl")"
  [ "$(field coins)" = "$(stored Coins)" ] \
    || fail "$what: report coins $(field coins), store $(stored Coins)"
  local next=$level
  [ "$result" = won ] && next=$((level + 1))
  [ "$next" = "$(stored Level)" ] \
    || fail "$what: report level $level $result, store Level $(stored Level)"
}

"$game" --headless --autoplay=0.3 --seed 1 --levels 2 --data-dir "$work/data" \
  --report "$work/report.jsonl" >/dev/null 2>&1 || fail "first run exited $?"
[ "$(wc -l <"$work/report.jsonl")" -eq 2 ] || fail "expected 2 lines: $(cat "$work/report.jsonl")"
check "a fresh data folder"
first_coins="$(stored Coins)"
[ "${first_coins:-0}" -gt 0 ] || fail "the simulated player collected no coin in two levels"

# On the same folder: the stored best carries over into the next run's lines.
"$game" --headless --autoplay=0.9 --seed 2 --levels 2 --data-dir "$work/data" \
  --report "$work/report.jsonl" >/dev/null 2>&1 || fail "second run exited $?"
check "a second run"
[ "$(stored Coins)" -gt "$first_coins" ] \
  || fail "coins did not rise across a restart: $first_coins, then $(stored Coins)"
echo "e2e report store: ok"
