#!/usr/bin/env bash
# The real program keeps the player's cohort across runs, plays --cohort for one run only,
# ignores an unknown one with one line, writes its SDK events as JSON lines, and survives a
# damaged SDK file without losing it.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$work/data"
cohort_of() { sed -n 's/.*"cohort": *"\([^"]*\)".*/\1/p' "$data/publisher-sdk.json"; }

"$game" --headless --seconds 1 --data-dir "$data" --seed 11 >/dev/null 2>&1 || fail "first run"
first="$(cohort_of)"
[ -n "$first" ] || fail "no cohort stored: $(cat "$data/publisher-sdk.json")"
"$game" --headless --seconds 1 --data-dir "$data" --seed 12 >/dev/null 2>&1 || fail "second run"
[ "$(cohort_of)" = "$first" ] || fail "cohort changed across runs"

"$game" --headless --seconds 1 --data-dir "$data" --cohort Polish >/dev/null 2>&1 || fail "override run"
grep -q "cohort Polish (override)" "$data/springshot.log" || fail "override not played"
[ "$(cohort_of)" = "$first" ] || fail "the override was stored"

err="$("$game" --headless --seconds 1 --data-dir "$data" --cohort NoSuchCohort 2>&1 >/dev/null)" \
  || fail "unknown cohort stopped the game"
[ "$(grep -c NoSuchCohort <<<"$err")" -eq 1 ] || fail "expected one line about it, got: $err"

events="$data/publisher-sdk-events.jsonl"
[ "$(grep -c '"event":"session_started"' "$events")" -eq 4 ] || fail "one session line per run"
if grep -qv '^{"time":[0-9.e+-]*,"event":"[a-z_]*".*}$' "$events"; then
  fail "a line that is not one JSON event: $(grep -v '^{"time":' "$events" | head -1)"
fi

# Garbage where the SDK's file should be: moved aside, kept, and a fresh assignment starts.
head -c 512 /dev/urandom > "$data/publisher-sdk.json"
cp "$data/publisher-sdk.json" "$work/garbage"
"$game" --headless --seconds 1 --data-dir "$data" 2>"$work/stderr" >/dev/null \
  || fail "a damaged SDK file stopped the game"
grep -q "damaged" "$work/stderr" || fail "no log line about the damaged file"
cmp -s "$work/garbage" "$data/"publisher-sdk.json.broken-* || fail "damaged file not kept"
[ -n "$(cohort_of)" ] || fail "no fresh assignment"
echo "e2e cohorts: ok"
