#!/usr/bin/env python3
"""Times the three steps of the round trip at scales 1, 10 and 30 against their floors and writes
a Markdown table with the ratios and the growth from scale 10 to 30.

Usage: measure.py BIN_DIR RUNS RESULTS.md
"""
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import seneca_export as se  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCALES = (1, 3, 10, 30)
TABLES = ("PERIODOS", "CURSOST", "ASIGNOMT", "ASIGNOMT2", "PROFT", "AULAT", "GRUPOST", "ASIGT",
          "DIASHORAST")


def run(argv):
    """Runs a command and returns (seconds, peak resident kilobytes)."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("failed: %s\n%s" % (" ".join(argv), process.stderr.read().decode()))
    return elapsed, usage.ru_maxrss


def median_ms(samples):
    return statistics.median(s[0] for s in samples) * 1000


def best_ms(samples):
    return min(s[0] for s in samples) * 1000


def peak_mb(samples):
    return max(s[1] for s in samples) / 1024


def measure(bin_dir, scale, runs, work):
    school = os.path.join(work, "escala%d" % scale)
    qtemp = os.path.join(school, "QTEMP")
    os.makedirs(qtemp)
    subprocess.run([sys.executable, os.path.join(HERE, "generate_school.py"), str(scale), school],
                   check=True)
    seneca = os.path.join(school, "centro.xml")
    horarios = os.path.join(school, "ResultadoQuimbocentro.xml")
    quimbo = os.path.join(bin_dir, "quimbo")
    export = [quimbo, "exportar", seneca, "--qtemp", qtemp, "--niveles",
              os.path.join(school, "niveles.csv"), "--marcos", "105221,105222"]
    parse = ["xmllint", "--noout", seneca]
    durable = os.path.join(work, "escritura-durable")
    stand_in = [os.path.join(bin_dir, "soluc_simulada"), qtemp]
    imp = [quimbo, "importar", seneca, "--qtemp", qtemp]

    def import_floor():
        a = run(parse)
        b = run(["xmllint", "--noout", horarios])
        return (a[0] + b[0], max(a[1], b[1]))

    # Each run and its floor run one after the other, so that whatever disturbs the machine for a
    # while (the disk writing back, a neighbour) weighs on both sides of a ratio alike.
    def export_floor():
        """libxml2's parse of the file, then the nine tables' bytes written and synced anew."""
        shutil.rmtree(durable, ignore_errors=True)
        os.makedirs(durable)
        a = run(parse)
        b = run([os.path.join(bin_dir, "escritura_durable"), durable] +
                [os.path.join(qtemp, t + ".DBF") for t in TABLES])
        return (a[0] + b[0], a[1])

    # The design floor: the same parse, then the nine tables put in place in an exchange directory
    # of its own as the export puts them (journal, moves, folder syncs, the step back and its
    # history), one replacement for each export, so that both histories fill alike.
    replaced = os.path.join(work, "relevo%d" % scale)
    os.makedirs(replaced)

    def design_floor():
        a = run(parse)
        b = run([os.path.join(bin_dir, "relevo_durable"), replaced] +
                [os.path.join(qtemp, t + ".DBF") for t in TABLES])
        return (a[0] + b[0], a[1])

    # The first export of the year, then later ones over the tables as the export left them.
    rows = {"exportar": [], "floor_export": [], "design_floor": [], "importar": [],
            "floor_import": [], "worked": []}
    for _ in range(runs):
        rows["exportar"].append(run(export))
        rows["floor_export"].append(export_floor())
        rows["design_floor"].append(design_floor())
    # An export over tables worked in Tempario: each run starts from the same worked copy.
    worked = os.path.join(school, "trabajadas")
    shutil.copytree(qtemp, worked, symlinks=True)
    subprocess.run([sys.executable, os.path.join(HERE, "tempario_work.py"), worked], check=True)
    for _ in range(runs):
        shutil.rmtree(qtemp)
        shutil.copytree(worked, qtemp, symlinks=True)
        rows["worked"].append(run(export))
    rows["soluc"] = [run(stand_in) for _ in range(runs)]
    for _ in range(runs):
        rows["importar"].append(run(imp))
        rows["floor_import"].append(import_floor())
    tables_bytes = sum(os.path.getsize(os.path.join(qtemp, t + ".DBF")) for t in TABLES)
    # The memory floor: libxml2's tree of the Séneca file (xmllint's peak on it) plus the bytes of
    # the nine working tables.
    memory_floor_mb = peak_mb(rows["floor_export"]) + tables_bytes / 1024 / 1024
    return {
        "scale": scale,
        "input": os.path.getsize(seneca),
        "output": os.path.getsize(horarios),
        "export_ms": median_ms(rows["exportar"]),
        "export_floor_ms": median_ms(rows["floor_export"]),
        "design_floor_ms": median_ms(rows["design_floor"]),
        "export_best_ratio": best_ms(rows["exportar"]) / best_ms(rows["floor_export"]),
        "import_best_ratio": best_ms(rows["importar"]) / best_ms(rows["floor_import"]),
        "soluc_ms": median_ms(rows["soluc"]),
        "import_ms": median_ms(rows["importar"]),
        "import_floor_ms": median_ms(rows["floor_import"]),
        "export_ratios": [e[0] / f[0] for e, f in zip(rows["exportar"], rows["floor_export"])],
        "import_ratios": [i[0] / f[0] for i, f in zip(rows["importar"], rows["floor_import"])],
        "export_mb": peak_mb(rows["exportar"]),
        "worked_ms": median_ms(rows["worked"]),
        "worked_mb": peak_mb(rows["worked"]),
        "import_mb": peak_mb(rows["importar"]),
        "tables_bytes": tables_bytes,
        "memory_floor_mb": memory_floor_mb,
    }


STAFF = 20000


def staff_file(path, shared):
    """A Séneca file whose only data is STAFF teachers, with one set of initials or distinct ones."""
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    staff = []
    for i in range(STAFF):
        if shared:
            parts = ("García", "Pérez", "Juan")
        else:
            parts = (letters[i // 676 % 26] + "az" + str(i // 17576), letters[i // 26 % 26] + "il",
                     letters[i % 26] + "na")
        staff.append(se.teacher(i, "01/09/2020", "Lengua", *parts))
    school = {group: [] for group in se.RECORD_NAMES}
    school.update({
        "ANNO_ACADEMICO": ("2026", "15/09/2026", "22/06/2027"),
        "EMPLEADOS": staff,
        "JORNADAS_ESCOLARES": [se.frame("105221", "Mañana")],
        # One slot: a frame without any is refused.
        "TRAMOS_HORARIOS": [se.slot("448801", "1ª", 480, 540, "105221")],
    })
    with open(path, "w", encoding="utf-8") as f:
        f.write(se.document(school).replace('encoding="ISO-8859-1"', 'encoding="UTF-8"', 1))


def measure_staff(bin_dir, runs, work):
    """exportar of STAFF teachers sharing one set of initials against STAFF with distinct ones."""
    results = []
    for shared in (True, False):
        school = os.path.join(work, "profesores-%s" % ("iguales" if shared else "distintos"))
        qtemp = os.path.join(school, "QTEMP")
        os.makedirs(qtemp)
        seneca = os.path.join(school, "centro.xml")
        staff_file(seneca, shared)
        export = [os.path.join(bin_dir, "quimbo"), "exportar", seneca, "--qtemp", qtemp,
                  "--sin-comprobar-cursos"]
        samples = [run(export) for _ in range(runs)]
        results.append({"shared": shared, "input": os.path.getsize(seneca),
                        "ms": median_ms(samples), "mb": peak_mb(samples)})
    return results


def staff_table(staff):
    lines = [
        "Teacher abbreviations: `exportar` of %d teachers who all share one set of initials "
        "(GPJ, GPJ1 … GPJ%d) against %d with distinct initials (median of the same runs)." % (
            STAFF, STAFF - 1, STAFF),
        "",
        "| teachers | input bytes | exportar ms | peak MB |",
        "|---|---|---|---|",
    ]
    for r in staff:
        lines.append("| %d, %s | %d | %.0f | %.1f |" % (
            STAFF, "one set of initials" if r["shared"] else "distinct initials", r["input"],
            r["ms"], r["mb"]))
    return "\n".join(lines + [""])


def table(results, runs):
    lines = [
        "# Benchmark",
        "",
        "Made by `bench/run %d` on %s (%d cores, %s), %s." % (
            runs, platform.node() or "this machine", os.cpu_count() or 0, platform.machine(),
            time.strftime("%Y-%m-%d %H:%M %Z")),
        "Median of %d runs of each command; the floor of `exportar` is its durable floor: "
        "`xmllint --noout` on the Séneca file (libxml2 parsing alone) plus `escritura_durable`, "
        "which writes the nine tables' bytes anew and syncs them as the export does. `exportar` "
        "runs first into an empty folder, then again over the tables as it left them; "
        "\"over worked tables\" is the median of runs each made over the same copy of those "
        "tables worked in Tempario (bench/tempario_work.py: teachers and rooms assigned, hours, "
        "an abbreviation, a name and a capacity changed), so that the review decodes and "
        "compares what changed. The floor of `importar` is `xmllint --noout` on the "
        "Séneca file plus `xmllint --noout` on the HORARIOS file it wrote. The design floor of "
        "`exportar` is the same parse plus `relevo_durable`, which puts the same bytes in place in "
        "an exchange directory of its own as the export puts its tables (the run lock, the journal, "
        "the syncs, the moves and their folders' syncs, the tables replaced kept as a step back in "
        "the history, the oldest discarded): what any export that keeps the tables all-or-nothing "
        "and their step back pays, without building, checking or reviewing anything. Each run is followed by its "
        "floor run, and ratios are each run's time over that floor run's. Peak memory is the largest resident size of the runs; its "
        "floor is xmllint's peak on the Séneca file plus the bytes of the nine working tables." % runs,
        "",
        "| scale | input bytes | tables bytes | output bytes | exportar ms | floor ms | ratios "
        "| over worked tables ms | soluc ms | importar ms | floor ms | ratios | peak MB exportar / importar "
        "| memory floor MB |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for r in results:
        lines.append(
            "| %d | %d | %d | %d | %.0f | %.0f | %s | %.0f | %.0f | %.0f | %.0f | %s | %.1f / %.1f "
            "| %.1f |" % (
                r["scale"], r["input"], r["tables_bytes"], r["output"], r["export_ms"],
                r["export_floor_ms"], " ".join("%.1f" % x for x in r["export_ratios"]),
                r["worked_ms"], r["soluc_ms"], r["import_ms"], r["import_floor_ms"],
                " ".join("%.1f" % x for x in r["import_ratios"]), r["export_mb"], r["import_mb"],
                r["memory_floor_mb"]))
    lines += [
        "",
        "Against the floors (median times, and the best run of each over the best of its floor, "
        "as a machine whose disk or neighbours disturb some runs still shows it; peak memory over "
        "the memory floor):",
        "",
        "| scale | exportar time | over worked tables | importar time | exportar best "
        "| importar best | exportar memory | importar memory | design floor ms "
        "| design floor over floor | exportar over design floor |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for r in results:
        lines.append("| %d | %.2f× | %.2f× | %.2f× | %.2f× | %.2f× | %.2f× | %.2f× | %.0f | %.2f× "
                     "| %.2f× |" % (
            r["scale"], r["export_ms"] / r["export_floor_ms"],
            r["worked_ms"] / r["export_floor_ms"], r["import_ms"] / r["import_floor_ms"],
            r["export_best_ratio"], r["import_best_ratio"],
            max(r["export_mb"], r["worked_mb"]) / r["memory_floor_mb"],
            r["import_mb"] / r["memory_floor_mb"], r["design_floor_ms"],
            r["design_floor_ms"] / r["export_floor_ms"], r["export_ms"] / r["design_floor_ms"]))
    by_scale = {r["scale"]: r for r in results}
    if 10 in by_scale and 30 in by_scale:
        a, b = by_scale[10], by_scale[30]
        lines += [
            "",
            "Growth from scale 10 to scale 30 (input %.1f×): exportar time %.2f×, importar time "
            "%.2f×, exportar memory %.2f×, importar memory %.2f×." % (
                b["input"] / a["input"], b["export_ms"] / a["export_ms"],
                b["import_ms"] / a["import_ms"], b["export_mb"] / a["export_mb"],
                b["import_mb"] / a["import_mb"]),
        ]
    return "\n".join(lines + [""])


def main():
    bin_dir, runs, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    work = tempfile.mkdtemp(prefix="quimbo-bench-")
    try:
        results = [measure(bin_dir, scale, runs, work) for scale in SCALES]
        staff = measure_staff(bin_dir, runs, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    # What follows the tables under headings of its own (what the figures mean, written by hand, and
    # the window's start, measured by bench/start) stays as it was.
    kept = ""
    if os.path.exists(target):
        text = open(target, encoding="utf-8").read()
        if "\n## " in text:
            kept = "\n" + text[text.index("\n## ") + 1:]
    with open(target, "w", encoding="utf-8") as f:
        f.write(table(results, runs) + "\n" + staff_table(staff) + kept)


if __name__ == "__main__":
    main()
