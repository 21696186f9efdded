#!/usr/bin/env bash
# The real program in a window under a virtual X server: it opens, draws, writes the frame asked
# for as a portrait PNG, and quits cleanly at its time limit.
set -euo pipefail
game="$1"
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Mesa leaks at exit in any program that opens a window; our own code is leak-checked headless.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" SDL_AUDIODRIVER=dummy
# A frame adds at most a third of a second of game time, so two seconds hold frame 5 however
# slowly the machine draws.
"$with_xvfb" --screen 1280x1024 \
  "$game" --seconds 2 --data-dir "$work/data" --screenshot "$work/shot.png" --at-frame 5 \
  >"$work/out" 2>&1 || { cat "$work/out" >&2; fail "windowed run failed"; }
[ -s "$work/shot.png" ] || fail "no screenshot"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] \
  || fail "not a PNG"
size=$(od -An -tu1 -j16 -N8 "$work/shot.png" | awk '{print $3*256+$4, $7*256+$8}')
[ "$size" = "540 960" ] || fail "expected a 540x960 portrait picture, got $size"
grep -q "frame 5 written" "$work/data/springshot.log" || fail "no log line for the screenshot"
echo "e2e window: ok"
