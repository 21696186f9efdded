#!/usr/bin/env bash
# The real program, headless, plays levels in one cohort with the simulated player: it must not
# crash, must write one report line per completed level, and the report must agree with what the
# settings store kept (the level number to play next and the best score).
set -euo pipefail
game="$1"
cohort="$2"
levels="${3:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($cohort): $*" >&2; exit 1; }

"$game" --headless --levels "$levels" --cohort "$cohort" --seed 5 --data-dir "$work/data" \
  --report "$work/report.jsonl" >"$work/out" 2>"$work/err" || fail "exited $?: $(tail -3 "$work/err")"
[ -f "$work/report.jsonl" ] || fail "no report"
lines=$(wc -l <"$work/report.jsonl")
[ "$lines" -eq "$levels" ] || fail "expected $levels report lines, got $lines"

field() { sed -n "s/.*\"$2\":\\([^,}]*\\).*/\\1/p" <<<"$1" | tr -d '"'; }
while IFS= read -r line; do
  [ "$(field "$line" cohort)" = "$cohort" ] || fail "a line of another cohort: $line"
  case "$(field "$line" result)" in won|lost) ;; *) fail "bad result: $line" ;; esac
done <"$work/report.jsonl"

last="$(tail -n 1 "$work/report.jsonl")"
stored() {
  sqlite3 "file:$work/data/settings.db?mode=ro" "SELECT value FROM settings WHERE key='$1'"
}
level="$(field "$last" level)"
next="$level"
[ "$(field "$last" result)" = "won" ] && next=$((level + 1))
[ "$(stored Level)" = "$next" ] || fail "store says level $(stored Level), report says next is $next"
best="$(field "$last" bestScore)"
[ "$(stored BestScore || echo 0)" = "$best" ] || [ "$best" = "0" ] \
  || fail "store's best score $(stored BestScore) differs from the report's $best"
echo "e2e cohort $cohort: ok ($(grep -c '"won"' "$work/report.jsonl") won of $levels)"
