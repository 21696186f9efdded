#!/usr/bin/env bash
# A data folder that cannot take another byte: the game plays on from memory with at most one
# line per file it cannot write, and what is on disk stays whole (the store passes its integrity
# check and keeps the values it had, the SDK's files parse). Two ways:
#  - a small file system (a 1 MB tmpfs, where this may mount one) that fills up mid-game, then a
#    game started on the full disk: the real ENOSPC and SQLITE_FULL;
#  - everywhere: a game run under a file size limit of 0 (`ulimit -f 0`), where every write into
#    a file fails (EFBIG).
set -euo pipefail
game="$1"
command -v sqlite3 >/dev/null || { echo "sqlite3 missing" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 missing" >&2; exit 1; }
work="$(mktemp -d)"
disk="$work/disk"
cleanup() {
  mountpoint -q "$disk" 2>/dev/null && umount "$disk"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stored() { sqlite3 -readonly "$1/settings.db" "SELECT value FROM settings WHERE key = '$2'"; }

# folder, what: the store is sound, the SDK's files parse, nothing was moved aside.
sound() {
  local data="$1" what="$2"
  [ "$(sqlite3 -readonly "$data/settings.db" "PRAGMA integrity_check")" = ok ] \
    || fail "$what: settings.db fails the integrity check"
  python3 - "$data" <<'PY' || fail "$what: an SDK file does not parse"
import json, sys
data = sys.argv[1]
json.load(open(f"{data}/publisher-sdk.json"))
for raw in open(f"{data}/publisher-sdk-events.jsonl").read().splitlines():
    json.loads(raw)
PY
  [ -z "$(find "$data" -name '*.broken-*')" ] || fail "$what: moved aside: $(ls "$data")"
}

# output file, what: at most one line about each file of the data folder.
one_line_each() {
  local out="$1" what="$2" file
  for file in settings.db springshot.log publisher-sdk-events.jsonl publisher-sdk.json; do
    [ "$(grep -c "$file" "$out" || true)" -le 1 ] || fail "$what: more than one line on $file: $(cat "$out")"
  done
}

# The small file system.
mkdir -p "$disk"
if [ "$(id -u)" -ne 0 ]; then
  echo "e2e full disk: skipped the small file system (not root, cannot mount a tmpfs)"
elif ! mount_error="$(mount -t tmpfs -o size=1m tmpfs "$disk" 2>&1)"; then
  echo "e2e full disk: skipped the small file system (cannot mount a tmpfs: $mount_error)"
else
  data="$disk/data"
  "$game" --headless --levels 8 --seed 4 --data-dir "$data" --report "$work/filling.jsonl" \
    >"$work/filling.out" 2>"$work/filling.err" </dev/null &
  pid=$!
  for _ in $(seq 500); do
    [ -s "$work/filling.jsonl" ] && break
    sleep 0.02
  done
  [ -s "$work/filling.jsonl" ] || fail "filling: no level completed"
  level="$(stored "$data" Level)" best="$(stored "$data" BestScore)"
  # Every last byte.
  cat /dev/zero >"$disk/filler" 2>/dev/null || true
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "filling: exited $rc: $(cat "$work/filling.err")"
  grep -q ", 8 levels completed" "$work/filling.out" || fail "filling: did not play on: $(cat "$work/filling.out")"
  [ "$(wc -l <"$work/filling.jsonl")" -eq 8 ] || fail "filling: the report is short"
  grep -q "settings.db.*disk is full" "$work/filling.err" \
    || fail "filling: no line on the full store: $(cat "$work/filling.err")"
  one_line_each "$work/filling.err" filling

  # Started on the full disk.
  rc=0
  "$game" --headless --levels 2 --seed 5 --data-dir "$data" >"$work/full.out" 2>"$work/full.err" \
    </dev/null || rc=$?
  [ "$rc" -eq 0 ] || fail "full: exited $rc: $(cat "$work/full.err")"
  grep -q ", 2 levels completed" "$work/full.out" || fail "full: did not play: $(cat "$work/full.out")"
  one_line_each "$work/full.err" full

  rm "$disk/filler"
  sound "$data" "the filled disk"
  [ "$(stored "$data" Level)" -ge "$level" ] && [ "$(stored "$data" BestScore)" -ge "$best" ] \
    || fail "the filled disk: stored values went back"
  # With room again, the store is written again.
  "$game" --headless --levels 1 --seed 6 --data-dir "$data" >/dev/null 2>"$work/room.err" </dev/null \
    || fail "room again: exited $?"
  ! grep -q "settings.db" "$work/room.err" || fail "room again: $(cat "$work/room.err")"
  umount "$disk"
  echo "e2e full disk: the small file system filled up mid-game and at the start: ok"
fi

# The file size limit.
data="$work/limited"
"$game" --headless --levels 2 --seed 7 --data-dir "$data" >/dev/null 2>&1 </dev/null \
  || fail "limited: the first run exited $?"
level="$(stored "$data" Level)"
events="$(wc -l <"$data/publisher-sdk-events.jsonl")"
# Through a pipe: the limit would hold for an output file too.
set +e
(
  ulimit -f 0
  exec "$game" --headless --levels 3 --seed 8 --data-dir "$data" --report "$work/limited.jsonl" \
    2>&1 </dev/null
) | cat >"$work/limited.out"
rc=${PIPESTATUS[0]}
set -e
[ "$rc" -eq 0 ] || fail "limited: exited $rc: $(cat "$work/limited.out")"
grep -q ", 3 levels completed" "$work/limited.out" || fail "limited: did not play: $(cat "$work/limited.out")"
grep -q "level report: the report file cannot be written" "$work/limited.out" \
  || fail "limited: no line on the report"
one_line_each "$work/limited.out" limited
sound "$data" limited
[ "$(stored "$data" Level)" = "$level" ] || fail "limited: the stored Level changed"
[ "$(wc -l <"$data/publisher-sdk-events.jsonl")" = "$events" ] || fail "limited: events changed"
echo "e2e full disk: every write failing under a file size limit: ok"
