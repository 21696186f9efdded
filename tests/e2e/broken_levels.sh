#!/usr/bin/env bash
# The real program on an assets folder whose levels are damaged: a broken level list, and a list
# whose only template is empty. Each plays a level to its finish and names the file it refused.
set -euo pipefail
game="$1"
source_assets="$(dirname "$0")/../../assets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

play() {
  local name="$1" named="$2"
  local assets="$work/$name/assets"
  local out
  out="$(SPRINGSHOT_ASSETS="$assets" "$game" --headless --levels 1 --seconds 900 --seed 3 \
          --data-dir "$work/$name/data" 2>"$work/$name/stderr")" || fail "$name: exited $?"
  grep -q ", 1 level completed" <<<"$out" || fail "$name: no level completed: $out"
  grep -q "$named" "$work/$name/stderr" || fail "$name: no log line naming $named"
}

mkdir -p "$work/list/assets" "$work/template/assets"
cp -r "$source_assets/." "$work/list/assets/"
cp -r "$source_assets/." "$work/template/assets/"

printf '{"levels": ["Level01", ' > "$work/list/assets/levels/Levels.json"
play list "levels/Levels.json"

echo '{}' > "$work/template/assets/levels/Empty.json"
echo '{"levels": ["Empty"]}' > "$work/template/assets/levels/Levels.json"
play template "levels/Empty.json"
echo "e2e broken levels: ok"
