#!/usr/bin/env bash
# Without a display, or when the window cannot open, the real program plays headless, and
# headless the simulated player plays: --levels 1 completes one level.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# name, then the environment the program starts in.
play() {
  local name="$1"
  shift
  env "$@" "$game" --levels 1 --seed 4 --data-dir "$work/$name/data" \
    --report "$work/$name/report.jsonl" >"$work/$name.out" 2>"$work/$name.err" \
    || fail "$name: exited $?: $(cat "$work/$name.err")"
  grep -q "1 level completed" "$work/$name.out" || fail "$name: $(tail -1 "$work/$name.out")"
  [ "$(wc -l <"$work/$name/report.jsonl")" -eq 1 ] || fail "$name: not one report line"
}

mkdir -p "$work/none" "$work/unreachable"
play none -u DISPLAY -u WAYLAND_DISPLAY
# A display named but not there: the window cannot open.
play unreachable -u WAYLAND_DISPLAY DISPLAY=:99999 SDL_VIDEODRIVER=x11 \
  LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp"
grep -q "window could not be opened" "$work/unreachable.err" \
  || fail "unreachable: no warning about the window: $(cat "$work/unreachable.err")"
# SDL itself cannot be loaded (opened at run time, not linked): a plain line, then headless.
mkdir -p "$work/broken" "$work/lib"
: >"$work/lib/libSDL2-2.0.so.0"
play broken -u WAYLAND_DISPLAY DISPLAY=:99999 SDL_VIDEODRIVER=x11 LD_LIBRARY_PATH="$work/lib" \
  LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp"
grep -q "cannot load libSDL2-2.0.so.0" "$work/broken.err" \
  || fail "broken: no line about the missing SDL: $(cat "$work/broken.err")"
echo "e2e no display: ok"
