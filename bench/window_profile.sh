#!/usr/bin/env bash
# Whose code the window's main thread runs: samples the real game in a window under a virtual X
# server (540x960, simulated player, --uncapped frames) with `perf record`, splits the main
# thread's samples by library, and turns the shares into milliseconds per frame from the game's
# own main-thread CPU figure (--frame-stats). "our code" is the game's program and the libraries
# only it calls (the C++ runtime, Bullet, fmt, SQLite, SDL); "GL driver" is Mesa (its JIT-compiled
# shaders included), LLVM and the X client libraries; the C library (which both call: the
# driver's copies of our buffers land there) and the kernel (mostly the driver waking and waiting
# for its drawing threads) apart. The driver's own threads (llvmpipe-N) are counted apart too.
# A measurement, never a pass or fail.
# Usage: bench/window_profile.sh [path/to/springshot] [cohort] [game seconds]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/springshot}"
cohort="${2:-Shadows}"
seconds="${3:-10}"
[ -x "$game" ] || { echo "no program at $game" >&2; exit 1; }
command -v perf >/dev/null || { echo "perf is not installed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
"$root/scripts/with-xvfb" --screen 540x960 perf record -q -F 1999 -o "$work/perf.data" \
  "$game" --autoplay --cohort "$cohort" --seed 1 --seconds "$seconds" --uncapped \
  --frame-stats "$work/stats.json" --data-dir "$work/data" >"$work/log" 2>&1 \
  || { echo "the run failed" >&2; tail -5 "$work/log" >&2; exit 1; }
main="$(basename "$game" | cut -c1-15)"
perf report -i "$work/perf.data" --no-children --sort comm,dso --stdio -g none 2>/dev/null \
  | grep -v '^#' | grep -v '^$' >"$work/report"
load="$(uptime | sed 's/.*load average: //')"
python3 - "$work/report" "$work/stats.json" "$main" "$cohort" "$load" <<'PY'
import json, re, sys
report, stats, main, cohort, load = sys.argv[1:]
s = json.load(open(stats))
cpu = s["cpu_ms"]
frame_cpu = cpu["update_and_render"]["mean"] + cpu["swap"]["mean"]
groups = {"our code": 0.0, "GL driver": 0.0, "C library": 0.0, "kernel": 0.0, "other": 0.0}
threads = 0.0
driver = re.compile(r"(\[JIT\]|dri|gallium|LLVM|libGL|libEGL|libglapi|libepoxy|libX|libxcb|libdrm|"
                    r"libexpat|libz|libzstd|libelf|libffi|libtinfo)")
ours = re.compile(r"(%s|libstdc\+\+|libBullet|libLinearMath|libfmt|libsqlite|libSDL|"
                  r"libfreetype|libharfbuzz|libpng)" % re.escape(main))
clib = re.compile(r"(libc\.so|libm\.so|libgcc|ld-linux|libpthread)")
for line in open(report):
    m = re.match(r"\s*([\d.]+)%\s+(\S+)\s+(.+?)\s*$", line)
    if not m:
        continue
    share, comm, dso = float(m.group(1)), m.group(2), m.group(3)
    if comm.startswith("llvmpipe"):
        threads += share
        continue
    if comm != main:
        continue
    if "kernel" in dso:
        groups["kernel"] += share
    elif driver.search(dso):
        groups["GL driver"] += share
    elif ours.search(dso):
        groups["our code"] += share
    elif clib.search(dso):
        groups["C library"] += share
    else:
        groups["other"] += share
total = sum(groups.values()) or 1.0
print(f"{cohort}: {s['frames']} frames, {s['fps']:.1f} frames a second, main thread "
      f"{frame_cpu:.2f} ms CPU a frame (load {load})")
for name, share in groups.items():
    print(f"  {name:<10} {100 * share / total:5.1f}% of the main thread = "
          f"{frame_cpu * share / total:5.2f} ms a frame")
print(f"  the driver's drawing threads: {threads:.1f}% of all samples, main thread "
      f"{total:.1f}%")
PY
