#!/usr/bin/env python3
"""Splits a heaptrack recording's peak heap between the GL driver and the rest of the process.

Usage: heap_split.py HEAPTRACK_FILE [SMAPS_FILE]

An allocation is the driver's when a library of the driver (Mesa's, LLVM's, the GL dispatch's)
is on its call stack, whoever called the driver; every other allocation is the program's (its
own code, SDL, the font engine, the C++ library). Replays the allocations and frees to the moment
of the highest total. With SMAPS_FILE (a copy of /proc/PID/smaps), also sums the resident memory
of the driver's libraries' own file mappings. Prints one JSON object, in bytes.
"""
import io
import json
import re
import subprocess
import sys

DRIVER = re.compile(
    r"(/dri/|/libGL[A-Za-z_]*\.so|/libglapi\.so|/libEGL[A-Za-z_]*\.so|/libgbm\.so|/libdrm[a-z_]*\.so"
    r"|/libLLVM|/libgallium|/libxcb-(glx|dri2|dri3|present|sync|shm)\.so|/libxshmfence\.so"
    r"|/libsensors\.so|/libelf|/libz3)")


def lines_of(path):
    if path.endswith(".zst"):
        out = subprocess.run(["zstdcat", path], check=True, capture_output=True).stdout
    elif path.endswith(".gz"):
        out = subprocess.run(["zcat", path], check=True, capture_output=True).stdout
    else:
        out = open(path, "rb").read()
    return io.StringIO(out.decode("utf-8", "replace"))


def heap_split(path):
    strings = [""]
    ip_driver = [False]  # by instruction index, 1-based
    trace_parent = [0]
    trace_ip = [0]
    alloc_size = []  # allocations are numbered from 0, strings, instructions and traces from 1
    alloc_trace = []
    for line in lines_of(path):
        kind = line[:1]
        if kind == "s":
            text = line[2:].rstrip("\n")
            strings.append(text.split(" ", 1)[1] if " " in text else "")
        elif kind == "i":
            module = int(line.split()[2], 16)
            ip_driver.append(bool(DRIVER.search(strings[module])) if module < len(strings) else False)
        elif kind == "t":
            ip, parent = (int(v, 16) for v in line.split()[1:3])
            trace_ip.append(ip)
            trace_parent.append(parent)
        elif kind == "a":
            size, trace = (int(v, 16) for v in line.split()[1:3])
            alloc_size.append(size)
            alloc_trace.append(trace)
        elif kind in "+-":
            yield kind, int(line.split()[1], 16), alloc_size, alloc_trace, trace_ip, trace_parent, ip_driver


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    driver_of_trace = {0: False}

    def is_driver(trace, trace_ip, trace_parent, ip_driver):
        chain = []
        while trace not in driver_of_trace:
            chain.append(trace)
            trace = trace_parent[trace]
        verdict = driver_of_trace[trace]
        for t in reversed(chain):
            verdict = verdict or ip_driver[trace_ip[t]]
            driver_of_trace[t] = verdict
        return driver_of_trace[chain[0]] if chain else verdict

    live = [0, 0]  # the program's, the driver's
    peak = (0, 0, 0)
    for kind, index, sizes, traces, trace_ip, trace_parent, ip_driver in heap_split(sys.argv[1]):
        side = 1 if is_driver(traces[index], trace_ip, trace_parent, ip_driver) else 0
        live[side] += sizes[index] if kind == "+" else -sizes[index]
        if live[0] + live[1] > peak[0]:
            peak = (live[0] + live[1], live[0], live[1])
    result = {"heap_peak": peak[0], "heap_peak_ours": peak[1], "heap_peak_driver": peak[2]}
    if len(sys.argv) > 2:
        mapped = {"driver_mapped": 0, "ours_mapped": 0}
        name = ""
        for line in open(sys.argv[2]):
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                name = fields[5] if len(fields) > 5 else ""
            elif fields and fields[0] == "Rss:" and name.startswith("/"):
                key = "driver_mapped" if DRIVER.search(name) else "ours_mapped"
                mapped[key] += int(fields[1]) * 1024
        result.update(mapped)
    print(json.dumps(result))
    return 0


if __name__ == "__main__":
    sys.exit(main())
