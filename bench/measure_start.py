#!/usr/bin/env python3
"""Times the window's start (process start to the end of its first paint, as the program itself
measures it) against a bare Qt Widgets window's, alternating the two, and replaces the section
"Arranque de la ventana" of RESULTS.md with the medians, the ratio and the peak memory.

Usage: measure_start.py ARRANQUE_VENTANA RUNS RESULTS.md   (under an X server: DISPLAY set)
"""
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

SECTION = "## Arranque de la ventana"


def measured(program, which, home):
    """One start: milliseconds to the first paint, peak resident megabytes, and the CPU
    milliseconds of the whole process (its start and end included), which a busy machine
    disturbs less than the time on the clock."""
    environment = dict(os.environ, HOME=home, TRANSQUIMBO_QTEMP=os.path.join(home, "QTEMP"))
    process = subprocess.Popen([program, which], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=environment)
    out = process.stdout.read()
    err = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("failed: %s %s\n%s" % (program, which, err.decode()))
    cpu = (usage.ru_utime + usage.ru_stime) * 1000
    return float(out.decode().strip()), usage.ru_maxrss / 1024.0, cpu


def main():
    program, runs, results = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    samples = {"ventana": [], "vacia": []}
    with tempfile.TemporaryDirectory() as home:
        os.makedirs(os.path.join(home, "QTEMP"))
        for which in ("vacia", "ventana"):  # a first start of each warms the disk cache
            measured(program, which, home)
        for _ in range(runs):
            for which in ("vacia", "ventana"):
                samples[which].append(measured(program, which, home))
    ms = {k: statistics.median(s[0] for s in v) for k, v in samples.items()}
    best = {k: min(s[0] for s in v) for k, v in samples.items()}
    peak = {k: max(s[1] for s in v) for k, v in samples.items()}
    cpu = {k: statistics.median(s[2] for s in v) for k, v in samples.items()}
    machine = "%s (%d cores, %s)" % (platform.node(), os.cpu_count(), platform.machine())
    lines = [
        SECTION,
        "",
        "Made by `bench/start %d` on %s under Xvfb, %s UTC: from the start of the process to the "
        "end of the window's first paint, as `arranque_ventana` measures it, against a bare Qt "
        "Widgets window (QApplication and an empty QWidget of the same size), the two "
        "alternating; median and best of %d starts each, peak memory the largest resident size."
        % (runs, machine, time.strftime("%Y-%m-%d %H:%M", time.gmtime()), runs),
        "",
        "| window | median ms to first paint | best ms | median CPU ms of the process | peak MB |",
        "|---|---|---|---|---|",
        "| bare Qt window | %.1f | %.1f | %.1f | %.1f |"
        % (ms["vacia"], best["vacia"], cpu["vacia"], peak["vacia"]),
        "| TMForm | %.1f | %.1f | %.1f | %.1f |"
        % (ms["ventana"], best["ventana"], cpu["ventana"], peak["ventana"]),
        "",
        "TMForm against the bare window: %.2f× by the median, %.2f× by the best start, %.2f× "
        "by CPU time, %.2f× the peak memory."
        % (ms["ventana"] / ms["vacia"], best["ventana"] / best["vacia"],
           cpu["ventana"] / cpu["vacia"], peak["ventana"] / peak["vacia"]),
        "",
    ]
    text = open(results, encoding="utf-8").read() if os.path.exists(results) else ""
    pattern = re.compile(re.escape(SECTION) + r"\n.*?(?=\n## |\Z)", re.S)
    section = "\n".join(lines)
    if pattern.search(text):
        text = pattern.sub(lambda _: section.rstrip("\n") + "\n", text)
    else:
        text = text.rstrip("\n") + "\n\n" + section
    open(results, "w", encoding="utf-8").write(text)
    print(section)


if __name__ == "__main__":
    main()
