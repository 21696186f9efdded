#!/usr/bin/env bash
# The study's report opens in a headless browser with no network and its charts are drawn: the
# page's own script counts the charts laid out with something in them.
set -euo pipefail
game="$1"
browser=""
for candidate in chromium chromium-browser google-chrome; do
  if command -v "$candidate" >/dev/null; then browser="$candidate"; break; fi
done
if [ -z "$browser" ]; then
  echo "SKIP: no chromium, chromium-browser or google-chrome to open the report in"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" simulate --cohorts Control,Polish --skills 0.5,1 --seeds 1 --levels 2 --jobs 2 \
  --out "$work/study" >/dev/null 2>&1 || fail "simulate exited $?"
"$browser" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
  --virtual-time-budget=5000 --dump-dom "file://$work/study/report.html" >"$work/dom.html" \
  2>"$work/browser.err" || fail "$browser exited $?: $(tail -3 "$work/browser.err")"
charts=$(grep -o 'data-charts="[0-9]*"' "$work/dom.html" | grep -o '[0-9]*' || true)
drawn=$(grep -o 'data-charts-drawn="[0-9]*"' "$work/dom.html" | grep -o '[0-9]*' || true)
[ -n "$charts" ] || fail "the page's script did not run"
[ "$charts" -ge 7 ] || fail "only $charts charts"
[ "$drawn" = "$charts" ] || fail "$drawn of $charts charts drawn"
echo "e2e simulate report in $browser: $drawn charts drawn"
