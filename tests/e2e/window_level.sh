#!/usr/bin/env bash
# One level played in a window under a virtual X server by the simulated player, from a first
# start (it answers the privacy prompt itself): a picture of the start screen and one of the race,
# each with the description of what it shows, checked against what a player should see.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
english="$here/../../assets/Localization/English.json"
with_xvfb="$here/../../scripts/with-xvfb"
command -v python3 >/dev/null || { echo "python3 missing" >&2; exit 1; }
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Mesa leaks at exit in any program that opens a window; our own code is leak-checked headless.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" SDL_AUDIODRIVER=dummy

# name, frame, extra options: a first start on a server of its own. The cohort is fixed: its
# screens show the level progress bar.
run() {
  local name="$1" frame="$2"
  shift 2
  rm -rf "$work/data-$name" "$work/$name.png" "$work/$name.json"
  "$with_xvfb" --screen 1280x1024 \
    "$game" --autoplay=1 --cohort Control_V2_4 --seed 3 --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" --at-frame "$frame" "$@" >"$work/$name.out" 2>&1 \
    || { cat "$work/$name.out" >&2; fail "$name: the windowed run failed"; }
}

# The picture of a run must be there, described, and not blank.
check_picture() {
  local name="$1"
  [ -s "$work/$name.png" ] || fail "$name: no picture"
  [ -s "$work/$name.json" ] || fail "$name: no description beside the picture"
  local colours
  colours=$(python3 "$here/window_png_colours.py" "$work/$name.png")
  [ "$colours" -gt 16 ] || fail "$name: the picture is blank ($colours colours)"
}

# Whether a description holds a Python expression over d (the description) and english (the
# table).
holds() {
  local name="$1" check="$2"
  [ -s "$work/$name.json" ] || return 1
  python3 - "$work/$name.json" "$english" "$check" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
english = json.load(open(sys.argv[2], encoding="utf-8"))
seen = d["inView"]
texts = d["texts"]
sys.exit(0 if eval(sys.argv[3]) else 1)
PY
}
expect() {
  local name="$1" what="$2" check="$3"
  holds "$name" "$check" || fail "$name: $what: $(cat "$work/$name.json")"
}
racing='english["Start.TapToPlay"] not in texts'

# The start screen, a few frames in: the prompt may still stand over it.
# At most a third of a second of game time passes per frame, so the run reaches its frame.
run start "${START_FRAME:-6}" --seconds 3
check_picture start
expect start "the start screen's texts" \
  'english["Start.TapToPlay"] in texts and english["Start.BestScore"].replace("{0}", "0") in texts'
expect start "the level number on the progress bar" '"1" in texts and "2" in texts'
expect start "lanes, players and hoops in view" \
  'seen["laneParts"] >= 2 and seen["players"] >= 1 and seen["hoops"] >= 2'

# In a window a frame's game time is its wall time (at most a third of a second), so how many
# frames a stretch of game time takes depends on the machine's load. The race's picture is the
# frame about six seconds of game time in (the level starts within two to five and lasts about
# twenty), counted at the frames per game second of the run before.
frame_at() {
  local out="$1" seconds="$2"
  sed -n 's/.*after \([0-9.]*\) s of game time (\([0-9]*\) frames).*/\1 \2/p' "$out" \
    | awk -v s="$seconds" '$1 > 0 { f = int($2 / $1 * s); print (f > 30 ? f : 30) }'
}
race_frame="${RACE_FRAME:-$(frame_at "$work/start.out" 6)}"
[ -n "$race_frame" ] || fail "start: no summary line: $(tail -3 "$work/start.out")"

# A whole level, with a picture of the race. Should the machine's load have changed much since,
# that frame falls before the race or after the level: once more, at the frame rate of the level
# just played.
run race "$race_frame" --levels 1 --report "$work/report.jsonl"
if [ -z "${RACE_FRAME:-}" ] && ! holds race "$racing"; then
  race_frame="$(frame_at "$work/race.out" 6)"
  [ -n "$race_frame" ] || fail "race: no summary line: $(tail -3 "$work/race.out")"
  echo "race: the picture missed the race; once more at frame $race_frame"
  rm -f "$work/report.jsonl"
  run race "$race_frame" --levels 1 --report "$work/report.jsonl"
fi
check_picture race
expect race "the start screen has gone" "$racing"
expect race "players and hoops in view" 'seen["players"] >= 1 and seen["hoops"] >= 1'
grep -q '"level":1' "$work/report.jsonl" || fail "level 1 was not completed: $(cat "$work/report.jsonl")"
echo "e2e window level: ok"
