#!/usr/bin/env python3
"""Prints what a real reader finds in the export files, one cell per line, for the export tests.

    read_export.py xlsx WORKBOOK   every sheet (name, frozen panes, autofilter) and every cell with
                                   its type as openpyxl reads it; a text as a reader that honours
                                   the format's _xHHHH_ escapes shows it (Excel, LibreOffice),
                                   which openpyxl leaves as they stand in inline strings
    read_export.py csv FILE...     every row of RFC 4180 files as Python's csv module reads them

A missing openpyxl fails the test that reads a workbook: scripts/install-deps installs it."""
import csv
import datetime
import re
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
ESCAPE = re.compile("_x([0-9A-Fa-f]{4})_")


def escaped(text):
    return (text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")
            .replace("\t", "\\t"))


def inline_texts(archive, number):
    """The texts of the inline string cells of the number-th sheet, by cell, with their escapes
    undone once (ECMA-376 Part 1, 22.9.2.19)."""
    texts = {}
    root = ElementTree.fromstring(archive.read(f"xl/worksheets/sheet{number}.xml"))
    for cell in root.iter(MAIN + "c"):
        if cell.get("t") == "inlineStr":
            raw = "".join(t.text or "" for t in cell.iter(MAIN + "t"))
            texts[cell.get("r")] = ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), raw)
    return texts


def workbook(name):
    try:
        import openpyxl
    except ImportError:
        sys.exit("python3-openpyxl is not installed; scripts/install-deps installs it")
    book = openpyxl.load_workbook(name)
    archive = zipfile.ZipFile(name)
    for number, sheet in enumerate(book.worksheets, 1):
        inline = inline_texts(archive, number)
        print(f"sheet {sheet.title} freeze={sheet.freeze_panes} filter={sheet.auto_filter.ref}")
        for row in sheet.iter_rows():
            for cell in row:
                value = cell.value
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    shown = f"date {value.date().isoformat()} {cell.number_format}"
                elif isinstance(value, datetime.time):
                    shown = f"time {value.strftime('%H:%M')} {cell.number_format}"
                elif isinstance(value, datetime.timedelta):
                    shown = f"duration {int(value.total_seconds() // 60)} {cell.number_format}"
                elif isinstance(value, (int, float)):
                    shown = f"number {value:g}"
                else:
                    shown = f"text {escaped(inline.get(cell.coordinate, value))}"
                print(f"{sheet.title}!{cell.coordinate} {shown}")


def tables(names):
    for name in names:
        raw = open(name, "rb").read()
        bom = raw.startswith(b"\xef\xbb\xbf")
        ends = raw.endswith(b"\r\n") or not raw
        print(f"file {name.rsplit('/', 1)[-1]} bom={bom} ends-crlf={ends}")
        with open(name, newline="", encoding="utf-8", errors="strict") as table:
            for number, row in enumerate(csv.reader(table), 1):
                print(f"{number}: " + "\t".join(escaped(cell) for cell in row))


if sys.argv[1] == "xlsx":
    workbook(sys.argv[2])
else:
    tables(sys.argv[2:])
