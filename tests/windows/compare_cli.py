#!/usr/bin/env python3
"""Runs the Linux kovarintocsv-cli and the Windows .exe (under wine) on one table of cases and
compares what they leave behind: exit status, standard output and every file written byte for byte,
workbooks cell by cell, and standard error once the two systems' spellings of the case folder are
made alike. Prints the table of cases with the outcome and exits 1 if any case differs.

usage: compare_cli.py --linux CLI --windows EXE --samples DIR [--bench DIR | --bench-maker PROGRAM]
                      [--report FILE] -- EMULATOR...
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

# Each program runs in a fresh copy of this folder:
#   KovarinDB.pdb, KovarinPrDB.pdb, KovarinToCSV.ini  the sample and its settings
#   Büro/ÄrgerDB.pdb, Büro/ÄrgerPrDB.pdb              the sample under names with umlauts
#   data/KovarinDB.pdb, data/KovarinPrDB.pdb          the sample in a subfolder
#   bench/KovarinDB.pdb, bench/KovarinPrDB.pdb        the benchmark database (65,535 records)
#   out/, out/v1.0/                                   empty folders for outputs
# In the arguments "{/}" is the system's own folder separator ("\" for the .exe) and "{case}" the
# case folder's absolute name as the system spells it ("Z:\..." for the .exe).


@dataclass
class Case:
    name: str
    args: list
    status: int  # what both must exit with
    workbooks: list = field(default_factory=list)  # files compared by their cells
    existing: dict = field(default_factory=dict)  # files there before the run, with their bytes
    # Standard output opened on this file of the case folder ("1<>NAME"; with append, ">>NAME").
    stdout_on: str = ""
    append: bool = False


CASES = [
    Case("classic German (settings of the folder)", ["convert", "KovarinDB.pdb", "-o", "out.csv"], 0),
    Case("classic English", ["convert", "KovarinDB.pdb", "-o", "out.csv", "--language", "English"], 0),
    Case("classic with a range",
         ["convert", "KovarinDB.pdb", "-o", "out.csv", "--from", "2000-03-01", "--to", "2000-06-30"], 0),
    Case("classic English with a range and settings named",
         ["convert", "KovarinDB.pdb", "-o", "out.csv", "--settings", "KovarinToCSV.ini",
          "--language", "English", "--from", "2000-12-24", "--to", "2001-01-07"], 0),
    Case("--groups", ["convert", "KovarinDB.pdb", "-o", "out.csv", "--groups", "contracts,entries"], 0),
    Case("RFC 4180, three files", ["convert", "KovarinDB.pdb", "-o", "out.csv", "--format", "rfc4180"], 0),
    Case("RFC 4180 English, three files",
         ["convert", "KovarinDB.pdb", "-o", "out.csv", "--format", "rfc4180", "--language", "English"], 0),
    Case("-o - classic", ["convert", "KovarinDB.pdb", "-o", "-"], 0),
    Case("-o - RFC 4180, one group",
         ["convert", "KovarinDB.pdb", "-o", "-", "--format", "rfc4180", "--groups", "entries"], 0),
    Case("benchmark database",
         ["convert", "bench/KovarinDB.pdb", "-o", "out/bench.csv", "--from", "2000-01-01",
          "--to", "2009-12-31"], 0),
    Case("benchmark database, RFC 4180",
         ["convert", "bench/KovarinDB.pdb", "-o", "out/bench.csv", "--format", "rfc4180"], 0),
    Case("umlauts in source and destination", ["convert", "Büro/ÄrgerDB.pdb", "-o", "Büro/Übersicht.csv"], 0),
    Case("umlauts, RFC 4180 group names",
         ["convert", "Büro/ÄrgerDB.pdb", "-o", "Büro/Übersicht.csv", "--format", "rfc4180"], 0),
    Case("backslash paths", ["convert", "data{/}KovarinDB.pdb", "-o", "out{/}data.csv"], 0),
    Case("backslash paths, RFC 4180 group names (a point in a folder)",
         ["convert", "data{/}KovarinDB.pdb", "-o", "out{/}v1.0{/}hours", "--format", "rfc4180"], 0),
    Case("absolute paths", ["convert", "{case}{/}data{/}KovarinDB.pdb", "-o", "{case}{/}out{/}abs.csv"], 0),
    Case("list entries", ["list", "entries", "KovarinDB.pdb"], 0),
    Case("list entries English", ["list", "entries", "KovarinDB.pdb", "--language", "English"], 0),
    Case("list contracts", ["list", "contracts", "KovarinDB.pdb"], 0),
    Case("list projects English", ["list", "projects", "KovarinDB.pdb", "--language", "English"], 0),
    Case("list projects, umlauts", ["list", "projects", "Büro/ÄrgerDB.pdb"], 0),
    Case("info", ["info", "KovarinDB.pdb"], 0),
    Case("info English, benchmark database", ["info", "bench/KovarinDB.pdb", "--language", "English"], 0),
    Case("missing source", ["convert", "missing.pdb", "-o", "out.csv"], 1),
    Case("missing source, list", ["list", "entries", "missing.pdb"], 1),
    Case("folder as destination", ["convert", "KovarinDB.pdb", "-o", "out"], 1),
    Case("source as destination", ["convert", "KovarinDB.pdb", "-o", "KovarinDB.pdb"], 1),
    Case("missing settings file", ["convert", "KovarinDB.pdb", "-o", "out.csv", "--settings", "none.ini"], 1),
    Case("usage error: no destination", ["convert", "KovarinDB.pdb"], 2),
    Case("usage error: a day that is none",
         ["convert", "KovarinDB.pdb", "-o", "out.csv", "--from", "2001-02-29"], 2),
    Case("usage error: workbook to standard output", ["convert", "KovarinDB.pdb", "-o", "-", "--format", "xlsx"], 2),
    Case("--help", ["--help"], 0),
    Case("--version", ["--version"], 0),
    Case("workbook German (settings of the folder)", ["convert", "KovarinDB.pdb", "-o", "out.xlsx"], 0,
         workbooks=["out.xlsx"]),
    Case("workbook English with a range",
         ["convert", "KovarinDB.pdb", "-o", "out.xlsx", "--language", "English",
          "--from", "2000-03-01", "--to", "2000-06-30"], 0, workbooks=["out.xlsx"]),
    Case("workbook, --groups", ["convert", "KovarinDB.pdb", "-o", "out.xlsx", "--groups", "projects"],
         0, workbooks=["out.xlsx"]),
    Case("workbook, umlauts in source and destination",
         ["convert", "Büro/ÄrgerDB.pdb", "-o", "Büro/Übersicht.xlsx"], 0,
         workbooks=["Büro/Übersicht.xlsx"]),
    Case("workbook, backslash paths", ["convert", "data{/}KovarinDB.pdb", "-o", "out{/}v1.0{/}book.xlsx"],
         0, workbooks=["out/v1.0/book.xlsx"]),
    Case("workbook, benchmark database", ["convert", "bench/KovarinDB.pdb", "-o", "out/bench.xlsx"], 0,
         workbooks=["out/bench.xlsx"]),
    Case("workbook replaces an existing file", ["convert", "KovarinDB.pdb", "-o", "out.xlsx"], 0,
         workbooks=["out.xlsx"], existing={"out.xlsx": b"an older workbook"}),
    Case("RFC 4180 replaces existing files", ["convert", "KovarinDB.pdb", "-o", "out.csv", "--format",
         "rfc4180"], 0, existing={"out-projects.csv": b"older", "out-entries.csv": b"older"}),
    Case("RFC 4180 refused for a folder at a group name, nothing written",
         ["convert", "KovarinDB.pdb", "-o", "out{/}v1", "--format", "rfc4180"], 1,
         existing={"out/v1-contracts": b"older", "out/v1-projects/": b""}),
    Case("settings file as destination", ["convert", "KovarinDB.pdb", "-o", "KovarinToCSV.ini"], 1),
    Case("workbook over the source database", ["convert", "KovarinDB.pdb", "-o", "KovarinPrDB.pdb",
         "--format", "xlsx"], 1),
    Case("-o - onto the source database (1<>)", ["convert", "KovarinDB.pdb", "-o", "-"], 1,
         stdout_on="KovarinDB.pdb"),
    Case("list onto the settings file (>>)", ["list", "entries", "KovarinDB.pdb"], 1,
         stdout_on="KovarinToCSV.ini", append=True),
]


def prepare(folder, samples, bench, existing):
    os.makedirs(folder)
    for name in ("KovarinDB.pdb", "KovarinPrDB.pdb", "KovarinToCSV.ini"):
        shutil.copy(os.path.join(samples, name), folder)
    for sub, main, projects in (("Büro", "ÄrgerDB.pdb", "ÄrgerPrDB.pdb"),
                                ("data", "KovarinDB.pdb", "KovarinPrDB.pdb")):
        os.makedirs(os.path.join(folder, sub))
        shutil.copy(os.path.join(samples, "KovarinDB.pdb"), os.path.join(folder, sub, main))
        shutil.copy(os.path.join(samples, "KovarinPrDB.pdb"), os.path.join(folder, sub, projects))
    os.makedirs(os.path.join(folder, "bench"))
    for name in ("KovarinDB.pdb", "KovarinPrDB.pdb"):
        # Read only: a hard link saves copying 8 MB for every case.
        os.link(os.path.join(bench, name), os.path.join(folder, "bench", name))
    os.makedirs(os.path.join(folder, "out", "v1.0"))
    for name, data in existing.items():
        if name.endswith("/"):
            os.makedirs(os.path.join(folder, name))
        else:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


def snapshot(folder):
    """Every file under the folder with its bytes."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def windows_name(path):
    """The name wine gives a Linux path: on drive Z:, with backslashes."""
    return "Z:" + path.replace("/", "\\")


def run(command, case, folder, windows):
    separator = "\\" if windows else "/"
    spelled = windows_name(folder) if windows else folder
    args = [a.replace("{case}", spelled).replace("{/}", separator) for a in case.args]
    before = snapshot(folder)
    env = dict(os.environ, LC_ALL="C.UTF-8")
    if case.stdout_on:
        with open(os.path.join(folder, case.stdout_on), "ab" if case.append else "r+b") as out:
            result = subprocess.run(command + args, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=subprocess.PIPE, timeout=600)
        result.stdout = b""
    else:
        result = subprocess.run(command + args, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=600)
    after = snapshot(folder)
    written = {name: data for name, data in after.items() if before.get(name) != data}
    # The system's own spellings of the case folder, and of the folder separator in messages.
    err = result.stderr.decode("utf-8", "replace")
    if windows:
        err = err.replace(windows_name(folder), "<case>").replace("\\", "/")
    err = err.replace(folder, "<case>")
    return result.returncode, result.stdout, err, written


def cells(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    return {sheet.title: [[c.value for c in row] for row in sheet.iter_rows()] for sheet in book}


def compare(case, linux, windows, folders):
    """What differs between the two runs, as a list of texts; empty when they agree."""
    problems = []
    status_l, out_l, err_l, files_l = linux
    status_w, out_w, err_w, files_w = windows
    if status_l != case.status:
        problems.append(f"the Linux build exits {status_l}, the table expects {case.status}")
    if status_w != status_l:
        problems.append(f"exit status {status_w}, Linux {status_l}")
    if out_w != out_l:
        problems.append(f"standard output differs ({len(out_w)} bytes, Linux {len(out_l)})")
    if err_w != err_l:
        problems.append(f"standard error differs:\n    .exe:  {err_w!r}\n    Linux: {err_l!r}")
    if sorted(files_w) != sorted(files_l):
        problems.append(f"files written {sorted(files_w)}, Linux {sorted(files_l)}")
    for name in sorted(set(files_l) & set(files_w)):
        if name in case.workbooks:
            if cells(os.path.join(folders[0], name)) != cells(os.path.join(folders[1], name)):
                problems.append(f"{name}: the cells differ")
        elif files_w[name] != files_l[name]:
            problems.append(f"{name} differs ({len(files_w[name])} bytes, Linux {len(files_l[name])})")
    return problems


def what(linux):
    status, out, _, files = linux
    parts = [f"exit {status}"]
    if out:
        parts.append(f"stdout {len(out)} B")
    parts += [f"{name} {len(data)} B" for name, data in sorted(files.items())]
    return ", ".join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linux", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--samples", required=True)
    parser.add_argument("--bench", help="folder of the benchmark database (made when missing)")
    parser.add_argument("--bench-maker", help="bench_export of the Linux build, to make it")
    parser.add_argument("--report", help="also write the table of cases to this file")
    parser.add_argument("--cases", help="run only the cases whose name matches this expression")
    parser.add_argument("emulator", nargs="*")
    options = parser.parse_args()
    for name in ("linux", "windows", "samples", "bench", "bench_maker"):
        if getattr(options, name):
            setattr(options, name, os.path.abspath(getattr(options, name)))

    work = tempfile.mkdtemp(prefix="kovarin-compare-")
    try:
        bench = options.bench or os.path.join(work, "bench")
        if not os.path.exists(os.path.join(bench, "KovarinDB.pdb")):
            subprocess.run([options.bench_maker, "make", bench], check=True,
                           stdout=subprocess.DEVNULL)
        rows, failed = [], 0
        for number, case in enumerate(CASES, 1):
            if options.cases and not re.search(options.cases, case.name):
                continue
            folders = [os.path.join(work, f"{number}-linux"), os.path.join(work, f"{number}-windows")]
            for folder in folders:
                prepare(folder, options.samples, bench, case.existing)
            linux = run([options.linux], case, folders[0], False)
            windows = run(options.emulator + [options.windows], case, folders[1], True)
            problems = compare(case, linux, windows, folders)
            if problems:
                failed += 1
                rows.append((case.name, "DIFFERS", "; ".join(problems)))
            else:
                rows.append((case.name, "same", what(linux)))
            for folder in folders:
                shutil.rmtree(folder)
        width = max(len(row[0]) for row in rows)
        table = [f"{name:<{width}}  {outcome:<7}  {detail}" for name, outcome, detail in rows]
        same = sum(1 for row in rows if row[1] == "same")
        table.append(f"{same} same, {failed} differ")
        print("\n".join(table))
        if options.report:
            with open(options.report, "w", encoding="utf-8") as report:
                report.write("\n".join(table) + "\n")
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
