#!/usr/bin/env bash
# One level played in a window under a virtual X server by the simulated player, from a first
# start (it answers the privacy prompt itself): a picture of the start screen and one of the race,
# each with the description of what it shows, checked against what a player should see.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
english="$here/../../assets/Localization/English.json"
command -v xvfb-run >/dev/null || { echo "xvfb-run missing" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 missing" >&2; exit 1; }
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Mesa leaks at exit in any program that opens a window; our own code is leak-checked headless.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" SDL_AUDIODRIVER=dummy

# name, frame, extra options. The cohort is fixed: its screens show the level progress bar.
play() {
  local name="$1" frame="$2"
  shift 2
  rm -rf "$work/data-$name"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$game" --autoplay=1 --cohort Control_V2_4 --seed 3 --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" --at-frame "$frame" "$@" >"$work/$name.out" 2>&1 \
    || { cat "$work/$name.out" >&2; fail "$name: the windowed run failed"; }
  [ -s "$work/$name.png" ] || fail "$name: no picture"
  [ -s "$work/$name.json" ] || fail "$name: no description beside the picture"
  local colours
  colours=$(python3 "$here/window_png_colours.py" "$work/$name.png")
  [ "$colours" -gt 16 ] || fail "$name: the picture is blank ($colours colours)"
}

# Checks a description with a Python expression over d (the description) and english (the table).
expect() {
  local name="$1" what="$2" check="$3"
  python3 - "$work/$name.json" "$english" "$check" <<'PY' || fail "$name: $what: $(cat "$work/$name.json")"
import json, sys
d = json.load(open(sys.argv[1]))
english = json.load(open(sys.argv[2], encoding="utf-8"))
seen = d["inView"]
texts = d["texts"]
sys.exit(0 if eval(sys.argv[3]) else 1)
PY
}

# The start screen, a few frames in: the prompt may still stand over it.
play start "${START_FRAME:-6}" --seconds 3
expect start "the start screen's texts" \
  'english["Start.TapToPlay"] in texts and english["Start.BestScore"].replace("{0}", "0") in texts'
expect start "the level number on the progress bar" '"1" in texts and "2" in texts'
expect start "lanes, players and hoops in view" \
  'seen["laneParts"] >= 2 and seen["players"] >= 1 and seen["hoops"] >= 2'

# Frames run on the wall clock: pick the race's frame from the frame rate the start run had,
# about six seconds of game time in (the level starts near two and lasts about twenty).
frames=$(sed -n 's/.*game time (\([0-9]*\) frames).*/\1/p' "$work/start.out")
[ -n "$frames" ] || fail "start: no summary line: $(tail -3 "$work/start.out")"
race_frame="${RACE_FRAME:-$(( frames * 2 > 30 ? frames * 2 : 30 ))}"

# A whole level, with a picture of the race.
play race "$race_frame" --levels 1 --report "$work/report.jsonl"
expect race "the start screen has gone" 'english["Start.TapToPlay"] not in texts'
expect race "players and hoops in view" 'seen["players"] >= 1 and seen["hoops"] >= 1'
grep -q '"level":1' "$work/report.jsonl" || fail "level 1 was not completed: $(cat "$work/report.jsonl")"
echo "e2e window level: ok"
