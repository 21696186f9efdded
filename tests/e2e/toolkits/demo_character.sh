#!/usr/bin/env bash
# The character demo: headless, its pilot walks off the ledge, jumps and slides down the steep
# slope, and the demo ends by itself; in a window (when a virtual X server is at hand) it draws
# and writes the frame asked for. Bad arguments are refused.
set -euo pipefail
demo="$1"
with_xvfb="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/with-xvfb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out="$("$demo" --headless --seconds 5)" || fail "headless run exited $?"
for change in "Grounded -> Falling" "Grounded -> Jumping" "Jumping -> Rising" \
              "Rising -> Falling" "Falling -> Sliding" "Falling -> Grounded"; do
  grep -q -- "$change" <<<"$out" || fail "no '$change' in: $out"
done
grep -q "^character: .* states seen: Falling Grounded Jumping Rising Sliding$" <<<"$out" \
  || fail "unexpected summary: $out"

set +e
"$demo" --headless --seconds nope 2>/dev/null; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a bad argument exited $rc"

if command -v Xvfb >/dev/null; then
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" SDL_AUDIODRIVER=dummy
  "$with_xvfb" --screen 1280x1024 "$demo" --autopilot --seconds 2 \
    --screenshot "$work/shot.png" --at-frame 5 >"$work/out" 2>&1 \
    || { cat "$work/out" >&2; fail "windowed run failed"; }
  [ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] \
    || fail "no PNG screenshot"
fi
echo "e2e demo character: ok"
