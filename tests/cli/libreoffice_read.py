#!/usr/bin/env python3
"""Reads the workbooks of the sample with headless LibreOffice and compares every cell of every
sheet with the RFC 4180 files written with the same options: the values, not their look
(LibreOffice shows dates, times and numbers after its own locale).

    libreoffice_read.py CLI SAMPLE WORKFOLDER

Exit status 0 when every sheet equals its files, 1 with the differences otherwise."""
import csv
import datetime
import os
import re
import shutil
import subprocess
import sys

CLI, SAMPLE, WORK = sys.argv[1:4]

SHEETS = {
    "German": {"Verträge": "contracts", "Projekte": "projects", "Einträge": "entries",
               "Auswertung": ("summary-projects", "summary-types", "summary-checks")},
    "English": {"Contracts": "contracts", "Projects": "projects", "Entries": "entries",
                "Summary": ("summary-projects", "summary-types", "summary-checks")},
}
CLOCK = re.compile(r"^(\d+):(\d\d)(?::(\d\d))?(?: ?([AP]M))?$")
US_DATE = re.compile(r"^(\d\d)/(\d\d)/(\d{4})$")
ISO_DATE = re.compile(r"^(\d{4})-(\d\d)(?:-(\d\d))?$")


def value(text):
    """A cell's value whatever the reader made of its look: a day, a number of minutes, a number
    or a text."""
    text = text.replace("\r\n", "\n")
    if m := ISO_DATE.match(text):
        return ("day", int(m[1]), int(m[2]), int(m[3] or 1))
    if m := US_DATE.match(text):
        return ("day", int(m[3]), int(m[1]), int(m[2]))
    if m := CLOCK.match(text):
        hours = int(m[1])
        if m[4]:
            hours = hours % 12 + (12 if m[4] == "PM" else 0)
        return ("minutes", hours * 60 + int(m[2]))
    try:
        return ("number", round(float(text), 6))
    except ValueError:
        return ("text", text)


def rows(name):
    with open(name, newline="", encoding="utf-8") as f:
        result = []
        for row in csv.reader(f):
            while row and row[-1] == "":
                row.pop()
            result.append([value(cell) for cell in row])
        return result


def tables(sheet_rows):
    """The summary sheet's tables: separated by an empty row and a title row."""
    found, current, i = [], [], 0
    while i < len(sheet_rows):
        if not sheet_rows[i]:
            found.append(current)
            current, i = [], i + 2  # the empty row and the next table's title
            continue
        current.append(sheet_rows[i])
        i += 1
    found.append(current)
    return found


def main():
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice is missing: scripts/install-deps installs libreoffice-calc-nogui")
        return 1
    failures = cells = 0
    env = dict(os.environ, HOME=os.path.join(WORK, "home"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for language, sheets in SHEETS.items():
        folder = os.path.join(WORK, language)
        os.makedirs(folder, exist_ok=True)
        base = os.path.join(folder, "sample")
        for fmt, extra in (("xlsx", []), ("rfc4180", ["--groups",
                                                      "contracts,projects,entries,summary"])):
            subprocess.run([CLI, "convert", SAMPLE, "-o", base + (".xlsx" if fmt == "xlsx" else ".csv"),
                            "--format", fmt, "--language", language] + extra,
                           check=True, stdout=subprocess.DEVNULL)
        out = os.path.join(folder, "read")
        subprocess.run([soffice, "--headless", "--norestore", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                        "--outdir", out, base + ".xlsx"], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        for sheet, files in sheets.items():
            read = rows(os.path.join(out, f"sample-{sheet}.csv"))
            parts = tables(read) if isinstance(files, tuple) else [read]
            names = files if isinstance(files, tuple) else (files,)
            if len(parts) != len(names):
                print(f"{language} {sheet}: {len(parts)} tables, {len(names)} files")
                failures += 1
                continue
            for part, name in zip(parts, names):
                expected = rows(f"{base}-{name}.csv")
                cells += sum(len(row) for row in expected)
                if part != expected:
                    failures += 1
                    print(f"{language} {sheet} differs from {name}.csv")
                    for n, (a, b) in enumerate(zip(part, expected)):
                        if a != b:
                            print(f"  row {n + 1}: LibreOffice {a}\n  row {n + 1}: RFC 4180    {b}")
                            break
                    if len(part) != len(expected):
                        print(f"  {len(part)} rows read, {len(expected)} in the file")
    print(f"every sheet equals its RFC 4180 files: {cells} cells" if not failures
          else f"{failures} differences")
    return 1 if failures else 0


sys.exit(main())
