#!/usr/bin/env bash
# One game per data folder: while a game plays, a second one on its folder is refused with one
# line and exit status 2 and changes nothing there; once the first is killed outright, its lock
# is gone and a third game plays.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
first=""
cleanup() {
  [ -n "$first" ] && kill -KILL "$first" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$work/data"

"$game" --headless --seconds 100000 --data-dir "$data" --report "$work/first.jsonl" \
  >/dev/null 2>"$work/first.err" </dev/null &
first=$!
# Playing once its log has a line and its lock names it.
for _ in $(seq 300); do
  [ -s "$data/springshot.log" ] && [ "$(cat "$data/springshot.lock" 2>/dev/null)" = "$first" ] \
    && break
  kill -0 "$first" 2>/dev/null || fail "the first game ended: $(cat "$work/first.err")"
  sleep 0.1
done
[ "$(cat "$data/springshot.lock" 2>/dev/null)" = "$first" ] || fail "the first game never started"

# Held still, so that whatever changes in the folder is the second game's doing.
kill -STOP "$first"
snapshot() { (cd "$data" && find . -printf '%p %s %T@\n' | sort && sha256sum ./*); }
before="$(snapshot)"
rc=0
"$game" --headless --levels 1 --data-dir "$data" --report "$work/second.jsonl" \
  >"$work/second.out" 2>"$work/second.err" </dev/null || rc=$?
[ "$rc" -eq 2 ] || fail "the second game exited $rc, not 2: $(cat "$work/second.err")"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "not one line: $(cat "$work/second.err")"
grep -q "already using the data folder $data" "$work/second.err" \
  || fail "the line does not say why: $(cat "$work/second.err")"
grep -q "process $first" "$work/second.err" || fail "the line does not name the holder"
[ ! -s "$work/second.out" ] || fail "the second game printed: $(cat "$work/second.out")"
[ ! -e "$work/second.jsonl" ] || fail "the second game opened its report"
[ "$before" = "$(snapshot)" ] || fail "the second game changed the data folder"

# Killed outright, mid-game: the lock goes with it.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=""
"$game" --headless --levels 1 --data-dir "$data" --report "$work/third.jsonl" \
  >/dev/null 2>"$work/third.err" </dev/null || fail "the third game exited $?: $(cat "$work/third.err")"
[ "$(wc -l <"$work/third.jsonl")" -eq 1 ] || fail "the third game played no level"
echo "e2e one game per folder: ok"
