#!/usr/bin/env bash
# `cmake --install` of the build the game comes from: the installed program plays a level on the
# installed assets (its log names them), still does after the whole tree moves, and the desktop
# entry and its icon are where desktops look.
set -euo pipefail
game="$1"
build="$(dirname "$game")"
work="$(realpath "$(mktemp -d)")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$build/CMakeCache.txt" ] || fail "no build folder beside $game"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
  || fail "cmake --install failed: $(cat "$work/install.log")"
prefix="$(realpath "$work/prefix")"
installed="$prefix/bin/springshot"
[ -x "$installed" ] || fail "no program at $installed"
[ -f "$prefix/share/springshot/assets/levels/Levels.json" ] || fail "no level list installed"

desktop="$prefix/share/applications/springshot.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "Exec=springshot" "$desktop" || fail "desktop entry does not start springshot"
grep -qx "Icon=springshot" "$desktop" || fail "desktop entry names no springshot icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi
icon="$prefix/share/icons/hicolor/256x256/apps/springshot.png"
[ -f "$icon" ] || fail "no icon"
# PNG signature, then the IHDR chunk's width and height.
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "icon is no PNG"
[ "$(od -An -j16 -N8 -tx1 "$icon" | tr -d ' \n')" = "0000010000000100" ] || fail "icon not 256x256"

# Without SPRINGSHOT_ASSETS the installed assets win over the build tree's.
play() {
  local program="$1" data="$2"
  local out
  out="$(env -u SPRINGSHOT_ASSETS "$program" --headless --levels 1 --seconds 900 --seed 3 \
          --data-dir "$data" 2>"$work/stderr")" || fail "installed run exited $?"
  grep -q ", 1 level completed" <<<"$out" || fail "no level completed: $out"
  [ ! -s "$work/stderr" ] || fail "warnings from a clean run: $(cat "$work/stderr")"
}
# The log line that names the assets folder of a run.
assets_of() { grep -F ": assets from " "$1/springshot.log" | sed 's/.*: assets from //'; }

play "$installed" "$work/data"
used="$(assets_of "$work/data")"
[ "$used" = "$prefix/share/springshot/assets" ] || fail "installed assets not used: $used"

mv "$prefix" "$work/moved"
play "$work/moved/bin/springshot" "$work/moved-data"
used="$(assets_of "$work/moved-data")"
[ "$used" = "$work/moved/share/springshot/assets" ] || fail "moved tree's assets not used: $used"

# The environment still overrides.
cp -r "$work/moved/share/springshot/assets" "$work/own-assets"
SPRINGSHOT_ASSETS="$work/own-assets" "$work/moved/bin/springshot" --headless --seconds 1 \
  --data-dir "$work/own-data" >/dev/null || fail "run on SPRINGSHOT_ASSETS exited $?"
used="$(assets_of "$work/own-data")"
[ "$used" = "$work/own-assets" ] || fail "SPRINGSHOT_ASSETS not used: $used"
echo "e2e install: ok"
