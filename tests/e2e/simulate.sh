#!/usr/bin/env bash
# springshot simulate on a tiny grid: the files of a study, the same study from the same seeds,
# slices merged into the numbers of one run, and a previous study beside a new one.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
grid=(--cohorts Control,TwoLanes --skills 0.3,0.9 --seeds 2 --levels 2 --jobs 2)
rows() { grep -v '^#' "$1/summary.csv"; }

"$game" simulate "${grid[@]}" --out "$work/a" >"$work/a.out" 2>"$work/a.err" || fail "run a exited $?"
for f in study.json games.jsonl summary.csv summary.jsonl report.html; do
  [ -s "$work/a/$f" ] || fail "no $f"
done
[ "$(wc -l <"$work/a/games.jsonl")" -eq 8 ] || fail "expected 8 games"
# 2 cohorts x 2 skills x at least levels 1 and 2, each row with its attempts and win rate.
[ "$(rows "$work/a" | grep -c '^Control,')" -ge 4 ] || fail "Control's rows: $(rows "$work/a")"
[ "$(rows "$work/a" | grep -c '^TwoLanes,')" -ge 4 ] || fail "TwoLanes' rows"
grep -q '^# command: springshot simulate --cohorts Control,TwoLanes' "$work/a/summary.csv" \
  || fail "the command line is not in the summary"
grep -q '"build"' "$work/a/summary.jsonl" || fail "the build is not in the JSON lines"
grep -q 'simulate: 8/8 games, 16/16 levels' "$work/a.out" || fail "no plain progress lines"
[ "$(grep -c '<svg class="chart"' "$work/a/report.html")" -ge 7 ] || fail "the report has no charts"
! grep -q 'http' <(grep -v 'xmlns=' "$work/a/report.html") || fail "the report reaches the network"

"$game" simulate "${grid[@]}" --out "$work/b" --compare "$work/a" >/dev/null 2>&1 || fail "run b"
[ "$(rows "$work/a")" = "$(rows "$work/b")" ] || fail "the same seeds gave another study"
grep -q 'Against ' "$work/b/report.html" || fail "no comparison in the report"
! grep -q 'td class="differs"' "$work/b/report.html" || fail "a study differs from its own rerun"

for i in 1 2; do
  "$game" simulate "${grid[@]}" --shard "$i/2" --out "$work/s$i" >/dev/null 2>&1 || fail "slice $i"
done
[ "$(wc -l <"$work/s1/games.jsonl")" -eq 4 ] || fail "slice 1 is not half the grid"
"$game" simulate merge "$work/s1" "$work/s2" --out "$work/m" >/dev/null || fail "merge exited $?"
[ "$(rows "$work/a")" = "$(rows "$work/m")" ] || fail "merged slices differ: $(diff <(rows "$work/a") <(rows "$work/m"))"
cmp -s "$work/a/games.jsonl" "$work/m/games.jsonl" || fail "merged games differ"

# Bad input: one plain line and exit code 2.
for bad in "--cohorts Nobody" "--skills 2" "--shard 3/2" "--seeds 0"; do
  # shellcheck disable=SC2086
  if "$game" simulate $bad --out "$work/bad" >/dev/null 2>"$work/bad.err"; then fail "$bad accepted"; fi
  [ "$(wc -l <"$work/bad.err")" -eq 1 ] || fail "$bad: $(cat "$work/bad.err")"
done
echo "e2e simulate: ok"
