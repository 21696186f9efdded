#!/usr/bin/env bash
# The real program, headless: runs, keeps its files in the data folder, rejects bad arguments,
# and survives a broken settings file without losing it.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out="$("$game" --headless --seconds 2 --data-dir "$work/data")" || fail "headless run exited $?"
grep -q "finished after 2.0 s" <<<"$out" || fail "unexpected summary: $out"
[ -f "$work/data/settings.db" ] || fail "no settings store"
[ -f "$work/data/springshot.log" ] || fail "no log file"

# Headless, the start and the first frame load no SDL library (the font engine's comes with the
# first text measured, the window's and the sound's never).
LD_DEBUG=files "$game" --headless --seconds 0.016 --data-dir "$work/lean" >/dev/null \
  2>"$work/loaded" || fail "headless run with the loader's list exited $?"
grep -q "file=libsqlite3" "$work/loaded" || fail "the loader listed no libraries"
! grep -m1 "file=libSDL2" "$work/loaded" || fail "the first headless frame loaded SDL"

set +e
err="$("$game" --headless --no-such-option 2>&1 >/dev/null)"; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "unknown option exited $rc"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "expected one line, got: $err"

# A data folder that cannot be made is refused before anything is written.
touch "$work/file"
set +e
"$game" --headless --seconds 1 --data-dir "$work/file/sub" 2>/dev/null; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "unusable data folder exited $rc"

# Garbage where the settings should be: moved aside, kept, and a fresh store starts.
mkdir -p "$work/broken"
head -c 4096 /dev/urandom > "$work/broken/settings.db"
cp "$work/broken/settings.db" "$work/garbage"
"$game" --headless --seconds 1 --data-dir "$work/broken" 2>"$work/stderr" >/dev/null \
  || fail "broken settings stopped the game"
moved=$(ls "$work/broken" | grep -c '^settings.db.broken-' || true)
[ "$moved" -eq 1 ] || fail "broken store not moved aside: $(ls "$work/broken")"
cmp -s "$work/garbage" "$work/broken/"settings.db.broken-* || fail "moved file differs"
grep -q "damaged" "$work/stderr" || fail "no log line about the broken store"
echo "e2e headless: ok"
