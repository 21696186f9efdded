#!/usr/bin/env bash
# The window's peak memory split between the GL driver and the game: one run of the real game in
# a 540x960 window under a virtual X server (the simulated player, --uncapped, so that every run
# draws the same frames) gives the peak RSS (--frame-stats) and, from /proc/PID/smaps near its end,
# the resident pages of the driver's libraries; a second, identical run under heaptrack gives the
# heap at its peak and the part of it that the driver allocated (bench/heap_split.py: an
# allocation is the driver's when a library of the driver is on its call stack). Ours is the
# peak RSS less those two, printed against the 45 MB line (MB of 2^20 bytes, as --frame-stats
# counts). What the driver maps without malloc (its JIT code pages), thread stacks and the heap's
# own slack count as ours there; and since the driver's heap peak swings from run to run (its
# threads' bins), the script also prints ours counted directly: our heap at its peak and the
# resident pages of our program, libraries and files. A measurement, never a pass or fail.
# Usage: bench/window_memory.sh [path/to/springshot] [game seconds] [cohort]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/springshot}"
seconds="${2:-10}"
cohort="${3:-Control}"
[ -x "$game" ] || { echo "no program at $game" >&2; exit 1; }
command -v heaptrack >/dev/null || { echo "heaptrack is not installed" >&2; exit 1; }
work="$(mktemp -d)"
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
args=(--autoplay --cohort "$cohort" --seed 1 --seconds "$seconds" --uncapped)

cat >"$work/sampled.sh" <<'INNER'
out="$1"; shift
"$@" >"$out/log" 2>&1 &
pid=$!
# The driver's libraries are resident in full once it has drawn a while: the last copy is kept.
while kill -0 "$pid" 2>/dev/null; do
  cat "/proc/$pid/smaps" >"$out/smaps.new" 2>/dev/null && [ -s "$out/smaps.new" ] \
    && mv "$out/smaps.new" "$out/smaps"
  sleep 0.2
done
wait "$pid"
INNER

rm -rf "$work/data"
"$root/scripts/with-xvfb" --screen 540x960 bash "$work/sampled.sh" "$work" "$game" "${args[@]}" \
  --frame-stats "$work/stats.json" --data-dir "$work/data" \
  || { echo "the run failed" >&2; tail -5 "$work/log" >&2; exit 1; }
rm -rf "$work/data"
"$root/scripts/with-xvfb" --screen 540x960 heaptrack -o "$work/heap" "$game" "${args[@]}" \
  --data-dir "$work/data" >"$work/heaptrack.log" 2>&1 \
  || { echo "the heaptrack run failed" >&2; tail -5 "$work/heaptrack.log" >&2; exit 1; }
heapfile="$(ls "$work"/heap.* | head -1)"
load="$(uptime | sed 's/.*load average: //')"
python3 "$root/bench/heap_split.py" "$heapfile" "$work/smaps" >"$work/split.json" || exit 1
python3 - "$work/stats.json" "$work/split.json" "$cohort" "$seconds" "$load" <<'PY'
import json, sys
stats, split = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
cohort, seconds, load = sys.argv[3:]
mb = 1048576.0  # as --frame-stats counts
peak = stats["peak_rss_mb"]
driver = (split["driver_mapped"] + split["heap_peak_driver"]) / mb
ours = peak - driver
print(f"# {cohort}, {seconds} game seconds, seed 1; load {load}")
print(f"peak RSS                          {peak:7.1f} MB ({stats['rss_at_window_mb']:.1f} MB once the window was open)")
print(f"GL driver's libraries, mapped     {split['driver_mapped'] / mb:7.1f} MB")
print(f"GL driver's heap at the heap peak {split['heap_peak_driver'] / mb:7.1f} MB "
      f"(of {split['heap_peak'] / mb:.1f} MB; ours {split['heap_peak_ours'] / mb:.1f} MB)")
counted = (split["heap_peak_ours"] + split["ours_mapped"]) / mb
print(f"ours: peak RSS less the driver's  {ours:7.1f} MB "
      f"({'within' if ours <= 45 else 'over'} the 45 MB line)")
print(f"ours counted: our heap at its peak and our files' resident pages {counted:.1f} MB")
PY
