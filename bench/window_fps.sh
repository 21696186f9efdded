#!/usr/bin/env bash
# Frames a second of the real game in a window under a virtual X server (540x960), with the
# simulated player, for each cohort: frames run back to back (--uncapped: no vertical sync, no
# pacing, each frame 1/60 s of game time, so every run draws the same frames), and the game's own
# timings (--frame-stats). Prints per cohort the frames a second, our main thread's CPU per frame
# (update and drawing; the swap, where the driver finishes the picture, apart), the whole
# process's CPU per frame (the driver's drawing threads included: steadier than frames a second
# on a loaded machine), and the peak
# memory above what the process held once its window and GL context were open; the machine's
# load beside each line, as the GL driver may draw with threads. A measurement, never a pass or
# fail.
# Usage: bench/window_fps.sh [path/to/springshot] [game seconds per cohort] [cohort...]
#   (all the cohorts of assets/sdk/Cohorts.json when none are named)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/springshot}"
seconds="${2:-10}"
shift 2 2>/dev/null || shift $#
[ -x "$game" ] || { echo "no program at $game" >&2; exit 1; }
cohorts=("$@")
if [ ${#cohorts[@]} -eq 0 ]; then
  mapfile -t cohorts < <(python3 -c '
import json, sys
print("\n".join(c["name"] for c in json.load(open(sys.argv[1]))["cohorts"]))' \
    "$root/assets/sdk/Cohorts.json")
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
echo "# $(uname -m), $(nproc) cores, ${seconds} game seconds a cohort, seed 1, skill 0.7"
printf '%-22s %6s %6s %9s %8s %8s %8s %9s %8s  %s\n' cohort frames fps "cpu ms" update render \
  swap "proc ms" "mem MB" load
for cohort in "${cohorts[@]}"; do
  rm -rf "$work/data" "$work/stats.json"
  "$root/scripts/with-xvfb" --screen 540x960 /usr/bin/time -f '%U %S' -o "$work/time" \
    "$game" --autoplay --cohort "$cohort" --seed 1 \
    --seconds "$seconds" --uncapped --frame-stats "$work/stats.json" --data-dir "$work/data" \
    >"$work/log" 2>&1 || { echo "$cohort: the run failed" >&2; tail -5 "$work/log" >&2; continue; }
  load="$(uptime | sed 's/.*load average: //')"
  python3 - "$cohort" "$work/stats.json" "$load" "$work/time" <<'PY'
import json, sys
cohort, path, load, times = sys.argv[1:]
s = json.load(open(path))
user, system = (float(x) for x in open(times).read().split()[-2:])
proc = 1000.0 * (user + system) / max(s["frames"], 1)
w, c = s["wall_ms"], s["cpu_ms"]
print(f'{cohort:<22} {s["frames"]:6d} {s["fps"]:6.1f} {c["update_and_render"]["mean"]:9.2f} '
      f'{c["update"]["mean"]:8.2f} {c["render"]["mean"]:8.2f} {w["swap"]["mean"]:8.2f} {proc:9.2f} '
      f'{s["peak_above_window_mb"]:8.1f}  {load}')
PY
done
echo "# fps: frames over their own time; cpu ms: main-thread CPU of update and drawing per frame"
echo "# (mean); update, render: their CPU; swap: wall ms in the swap; proc ms: the whole process's CPU
# (every thread, the start included) over the frames; mem: peak RSS above the RSS"
echo "# once the window was open"
