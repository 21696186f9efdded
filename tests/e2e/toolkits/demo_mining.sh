#!/usr/bin/env bash
# The mining demo: the agent plans, mines, replans when its tool breaks and when the smithy runs
# out, meets every order and ends by itself. Bad arguments are refused.
set -euo pipefail
demo="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

out="$("$demo" --headless --orders 4 --tool-uses 2 --tools 1)" || fail "run exited $?"
expected="plan: GetTool > MineOre > DeliverOre (cost 6)
plan: MineOre > DeliverOre (cost 4)
plan: MineOre > DeliverOre (cost 4)
plan: GatherOre > DeliverOre (cost 9)
plan: GatherOre > DeliverOre (cost 9)"
[ "$(grep '^plan: ' <<<"$out")" = "$expected" ] || fail "unexpected plans: $out"
grep -q "^  the tool broke$" <<<"$out" || fail "the tool never broke: $out"
grep -q "^mining: every order met in [0-9]* s; tools broken: 1, plans made: 5$" <<<"$out" \
  || fail "unexpected summary: $out"

set +e
"$demo" --orders 2>/dev/null; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a missing value exited $rc"
echo "e2e demo mining: ok"
