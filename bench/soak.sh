#!/usr/bin/env bash
# Soak: plays every cohort of assets/sdk/Cohorts.json for a while under the ASan/UBSan build,
# each in a data folder of its own, and reports per cohort the levels played, the report lines,
# the sanitizers' findings (leaks at exit among them), and the heap and open files after every
# tenth level, read from /proc while the game runs (VmRSS and VmData of /proc/PID/status, the
# entries of /proc/PID/fd). After the warm-up (the first sample) these should hold steady.
#
#   bench/soak.sh [SECONDS_PER_COHORT=120] [BINARY=build/asan/springshot] [JOBS=4]
#
# Build the binary first:
#   cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPRINGSHOT_SANITIZE=ON \
#     -DSPRINGSHOT_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
#   cmake --build build/asan --parallel 4 --target springshot
# COHORTS="Control TwoLanes" plays only those; SAMPLE_EVERY=N samples after every Nth level
# instead. Each game is stopped with SIGTERM (a player quitting), so the leak check runs at exit.
# ASan keeps freed memory in a quarantine, which fills up over the first levels and then holds
# the heap at a plateau: it is cut to 64 MB here (ASAN_OPTIONS overrides) so the plateau comes
# sooner.
set -euo pipefail

seconds=${1:-120}
binary=${2:-build/asan/springshot}
jobs=${3:-4}
every=${SAMPLE_EVERY:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

command -v python3 >/dev/null || { echo "soak: needs python3" >&2; exit 2; }
[[ -x $binary ]] || { echo "soak: no game binary at $binary (see the build lines above)" >&2; exit 2; }
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
if [[ -n ${COHORTS:-} ]]; then
  read -r -a cohorts <<<"$COHORTS"
else
  mapfile -t cohorts < <(python3 -c '
import json, sys
for cohort in json.load(open(sys.argv[1]))["cohorts"]:
    print(cohort["name"])' "$root/assets/sdk/Cohorts.json")
fi

# One cohort: plays, samples, stops; leaves $work/<cohort>/{out,err,report.jsonl,samples}.
soak_one() {
  local cohort=$1 dir="$work/$1"
  mkdir -p "$dir"
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$binary" --headless --cohort "$cohort" --seed 1 --levels 1000000 --seconds 1000000 \
    --data-dir "$dir/data" --report "$dir/report.jsonl" >"$dir/out" 2>"$dir/err" </dev/null &
  local pid=$! next=$every end=$((SECONDS + seconds)) levels
  : >"$dir/samples"
  while ((SECONDS < end)) && kill -0 "$pid" 2>/dev/null; do
    levels=$(wc -l 2>/dev/null <"$dir/report.jsonl" || echo 0)
    if ((levels >= next)); then
      local rss data fds
      rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo "?")
      data=$(awk '/^VmData:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo "?")
      fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
      echo "$levels $rss $data $fds" >>"$dir/samples"
      next=$((next + every))
    fi
    sleep 0.2
  done
  kill -TERM "$pid" 2>/dev/null || true
  local rc=0
  wait "$pid" || rc=$?
  echo "$rc" >"$dir/rc"
}
export -f soak_one
export work binary seconds every

started=$SECONDS
# shellcheck disable=SC2016  # expanded by the inner shell
printf '%s\n' "${cohorts[@]}" | xargs -P "$jobs" -I{} bash -c 'soak_one "$0"' {}

python3 - "$work" "$every" "${cohorts[@]}" <<'PY'
import json, os, re, sys
work, every, cohorts = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
total_levels = total_problems = 0
unsteady = []
print(f"{'cohort':24} {'levels':>6} {'won':>4} {'lines':>5} {'exit':>4}  findings; samples (level: VmRSS/VmData kB, fds)")
for cohort in cohorts:
    d = os.path.join(work, cohort)
    report = os.path.join(d, "report.jsonl")
    lines = []
    if os.path.exists(report):
        for raw in open(report).read().splitlines():
            try:
                lines.append(json.loads(raw))
            except ValueError:
                lines.append(None)
    bad_lines = sum(1 for line in lines if line is None)
    won = sum(1 for line in lines if line and line.get("result") == "won")
    out = open(os.path.join(d, "out"), errors="replace").read()
    err = open(os.path.join(d, "err"), errors="replace").read()
    match = re.search(r"(\d+) levels? completed", out)
    levels = int(match.group(1)) if match else len(lines)
    rc = open(os.path.join(d, "rc")).read().strip()
    findings = []
    leaks = re.findall(r"SUMMARY: AddressSanitizer: (\d+) byte\(s\) leaked in (\d+) allocation", err)
    if leaks:
        findings.append(f"leaked {leaks[0][0]} bytes in {leaks[0][1]} allocations")
    if "ERROR: AddressSanitizer" in err:
        findings.append("AddressSanitizer: " + re.search(r"ERROR: AddressSanitizer: (\S+)", err).group(1))
    ub = sorted(set(re.findall(r"(\S+:\d+:\d+): runtime error", err)))
    if ub:
        findings.append(f"UBSan at {', '.join(ub[:3])}{'...' if len(ub) > 3 else ''}")
    if bad_lines:
        findings.append(f"{bad_lines} report lines do not parse")
    if levels != len(lines):
        findings.append(f"{levels} levels completed but {len(lines)} report lines")
    if rc != "0":
        findings.append(f"exit status {rc}")
    samples = [s.split() for s in open(os.path.join(d, "samples")).read().splitlines()]
    shown = "; ".join(f"{s[0]}: {s[1]}/{s[2]}, {s[3]}" for s in samples)
    # Steady: after the first sample, the heap grows by less than a tenth and the open files
    # do not grow at all.
    if len(samples) >= 2 and all(x.isdigit() for s in samples for x in s[1:]):
        first, last = samples[1 if len(samples) > 2 else 0], samples[-1]
        rss_growth = int(last[1]) - int(first[1])
        fds_growth = int(last[3]) - int(first[3])
        if rss_growth > int(first[1]) // 10 or fds_growth > 0:
            findings.append(f"not steady: VmRSS +{rss_growth} kB, fds +{fds_growth} from level {first[0]} to {last[0]}")
            unsteady.append(cohort)
    total_levels += levels
    total_problems += len(findings)
    print(f"{cohort:24} {levels:6} {won:4} {len(lines):5} {rc:>4}  {'; '.join(findings) or 'none'}; {shown or 'no sample'}")
print(f"soak: {len(cohorts)} cohorts, {total_levels} levels, {total_problems} findings"
      + (f"; not steady: {' '.join(unsteady)}" if unsteady else ""))
PY
echo "soak: $((SECONDS - started)) s of wall time, $seconds s per cohort, $jobs at a time"
