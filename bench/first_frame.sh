#!/usr/bin/env bash
# Time from starting the real program in a window (under a virtual X server) to its first frame
# on disk: --screenshot at frame 1, measured until the PNG exists. Prints one line per run and
# the median; a measurement, never a pass or fail. Each run is split at the log line saying the
# GL context is current (SDL, the X connection and the driver's own loading before it; our start,
# the first frame and its picture file after it).
# With --headless first: from the start of a headless run of one frame to its exit (an upper bound
# of the time to its first frame), with the median and the spread.
# Usage: bench/first_frame.sh [--headless] [path/to/springshot] [runs]
set -uo pipefail
headless=0
if [ "${1:-}" = "--headless" ]; then
  headless=1
  shift
fi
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
context=
"$game" --seconds 2 --data-dir "$out/data" --screenshot "$out/shot.png" --at-frame 1 --verbose \
  >"$out/log" 2>&1 &
pid=$!
while [ ! -s "$out/shot.png" ] && kill -0 "$pid" 2>/dev/null; do
  if [ -z "$context" ] && grep -q "window: OpenGL" "$out/log" 2>/dev/null; then
    context=$(date +%s%N)
  fi
  sleep 0.002
done
end=$(date +%s%N)
wait "$pid"
[ -s "$out/shot.png" ] || { echo "no picture" >&2; exit 1; }
[ -n "$context" ] || context=$end
echo $(( (end - start) / 1000000 )) $(( (context - start) / 1000000 ))
INNER

if [ "$headless" = 1 ]; then
  times=()
  for i in $(seq "$runs"); do
    rm -rf "$work/data"  # a first start each time
    start=$(date +%s%N)
    "$game" --headless --seconds 0.016 --data-dir "$work/data" >"$work/log" 2>&1 \
      || { cat "$work/log" >&2; exit 1; }
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    echo "run $i: ${ms} ms from start to the end of the first frame"
    times+=("$ms")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" \
    '{a[NR]=$1} END {printf "headless first frame: median %d ms, spread %d..%d ms over %d runs\n", a[int((NR+1)/2)], a[1], a[NR], runs}'
  exit 0
fi

times=()
ours=()
for i in $(seq "$runs"); do
  rm -rf "$work/data"  # a first start each time
  read -r ms context < <("$with_xvfb" --screen 1280x1024 bash "$work/one.sh" "$game" "$work") \
    || { cat "$work/log" >&2; exit 1; }
  echo "run $i: ${ms} ms to the first frame, ${context} ms of it to the GL context"
  times+=("$ms")
  ours+=($((ms - context)))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "%d (spread %d..%d)", a[int((NR+1)/2)], a[1], a[NR]}'; }
echo "first frame: median $(median "${times[@]}") ms over ${runs} runs"
echo "after the GL context was current: median $(median "${ours[@]}") ms"
