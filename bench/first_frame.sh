#!/usr/bin/env bash
# Time from starting the real program in a window (under a virtual X server) to its first frame
# on disk: --screenshot at frame 1, measured until the PNG exists. Prints one line per run and
# the median; a measurement, never a pass or fail.
# Usage: bench/first_frame.sh [path/to/springshot] [runs]
set -uo pipefail
game="${1:-build/release/springshot}"
runs="${2:-5}"
with_xvfb="$(cd "$(dirname "$0")/.." && pwd)/scripts/with-xvfb"
[ -x "$game" ] || { echo "no program at $game" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# The clock starts inside the X session, so the server's own start is not counted.
cat >"$work/one.sh" <<'INNER'
game="$1"; out="$2"
rm -f "$out/shot.png"
start=$(date +%s%N)
"$game" --seconds 2 --data-dir "$out/data" --screenshot "$out/shot.png" --at-frame 1 \
  >"$out/log" 2>&1 &
pid=$!
while [ ! -s "$out/shot.png" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.002; done
end=$(date +%s%N)
wait "$pid"
[ -s "$out/shot.png" ] || { echo "no picture" >&2; exit 1; }
echo $(( (end - start) / 1000000 ))
INNER

times=()
for i in $(seq "$runs"); do
  rm -rf "$work/data"  # a first start each time
  ms=$("$with_xvfb" --screen 1280x1024 bash "$work/one.sh" "$game" "$work") \
    || { cat "$work/log" >&2; exit 1; }
  echo "run $i: ${ms} ms to the first frame"
  times+=("$ms")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "first frame: median ${median} ms over ${runs} runs"
