#!/usr/bin/env bash
# The real program's --report: a file it cannot write stops the start with one line and exit 2
# before anything is stored; a good one is created, and an existing one is appended to.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/folder"
for bad in "$work/folder" "$work/missing/report.jsonl"; do
  set +e
  err="$("$game" --headless --seconds 1 --data-dir "$work/data" --report "$bad" 2>&1 >/dev/null)"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "report $bad exited $rc"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "expected one line, got: $err"
  [ ! -e "$work/data/settings.db" ] || fail "something was stored before the refusal"
done

echo '{"kept":true}' > "$work/report.jsonl"
"$game" --headless --seconds 2 --data-dir "$work/data" --report "$work/report.jsonl" >/dev/null 2>&1 \
  || fail "a run with a report failed"
head -1 "$work/report.jsonl" | grep -q '"kept"' || fail "the earlier lines were not kept"
"$game" --headless --seconds 1 --data-dir "$work/data" --report "$work/new.jsonl" >/dev/null 2>&1 \
  || fail "a run with a new report failed"
[ -f "$work/new.jsonl" ] || fail "the report file was not created"
echo "e2e report: ok"
