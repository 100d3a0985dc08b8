#!/usr/bin/env python3
"""Writes the seed inputs of the program fuzz entry point (tests/fuzz/program_fuzz.cpp) from the
bundled sample: every command in both Languages, all and no export flags, both contract layouts,
the three formats; and from a small database of hostile texts laid out here by the record layouts
(formulas, line breaks, control characters, escapes, values that are no number or day).
Usage: tools/make_fuzz_seeds.py [FOLDER]   (default: tests/fuzz/seeds/program)"""
import os
import struct
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests/fuzz/seeds/program")
os.makedirs(folder, exist_ok=True)
main = open(os.path.join(root, "samples/KovarinDB.pdb"), "rb").read()
projects = open(os.path.join(root, "samples/KovarinPrDB.pdb"), "rb").read()


def shortened(database, records):
    """The database with its first records only, so that most seeds stay small."""
    count = struct.unpack(">H", database[76:78])[0]
    starts = [struct.unpack(">I", database[78 + 8 * k:82 + 8 * k])[0] for k in range(count)]
    keep = min(records, count)
    end = starts[keep] if keep < count else len(database)
    shift = 8 * (count - keep)
    header = bytearray(database[:76]) + struct.pack(">H", keep)
    for k in range(keep):
        header += struct.pack(">I", starts[k] - shift) + database[82 + 8 * k:86 + 8 * k]
    return bytes(header) + database[78 + 8 * count:end]


def seed(name, flags, language, command, database, settings=b""):
    control = bytes([flags] * 6) + bytes([language, 10, 30, 12, 100, command])
    data = control
    for part in (database, projects):
        data += struct.pack(">H", len(part)) + part
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data + settings)


def database(name, kind, records):
    """A database file of the given records, laid out as the handheld writes them."""
    header = name.encode().ljust(32, b"\0") + b"\0\x08\0\0" + bytes(24) + kind + b"JobT"
    header += bytes(8) + struct.pack(">H", len(records))
    at = len(header) + 8 * len(records) + 2
    for number, record in enumerate(records):
        header += struct.pack(">I", at) + b"\x40" + number.to_bytes(3, "big")
        at += len(record)
    return header + b"\0\0" + b"".join(records)


def put(record, offset, data):
    record.extend(bytes(max(0, offset + len(data) - len(record))))
    record[offset:offset + len(data)] = data


def digits(value, count):
    """count digit bytes, one base-16 digit each, most significant first."""
    return bytes((value >> 4 * (count - 1 - k)) & 15 for k in range(count))


def entry(date=b"24.12.2000", note=b"", project=b"Office", lunch=b"06"):
    record = bytearray(b"0")
    for offset, data in ((1, date), (12, b"08:00"), (18, b"16:30"), (24, b"1"), (26, b"00"),
                         (29, lunch), (32, project + b"\0"), (83, note + b"\0")):
        put(record, offset, data)
    return bytes(record)


def contract(lunch=b"00:30", start=b"08:00", end=b"16:30", week=b"40:00", vacation=b"30"):
    settings = bytearray(b"4")
    for offset, data in ((1, lunch), (7, start), (13, end), (20, b"\1"), (28, week),
                         (34, vacation + b"\0"), (41, b"\x3e"), (49, b"\5\3"),
                         (51, struct.pack("<H", 2001))):
        put(settings, offset, data)
    times = bytearray(b"5")
    for day, minutes in enumerate((0, 480, 480, 480, 480, 450, 0), 1):
        put(times, 3 * day - 2, digits(minutes, 3))
    put(times, 22, digits(510000, 5))
    put(times, 36, digits(90, 3))
    put(times, 39, b"\x0f")
    return [bytes(settings), bytes(times)]


def project(short=b"Office", long=b"Office work", description=b"Daily work", cost=b"12,50",
            end=b"4", planned=b"100:00", currency=b"EUR"):
    record = bytearray()
    for offset, data in ((0, short), (17, long), (48, description), (131, cost), (141, b"0"),
                         (151, b"0"), (161, b"0"), (171, b"0"), (183, b"8"), (186, currency),
                         (191, end), (202, planned)):
        put(record, offset, data + b"\0")
    put(record, 129, b"1")
    put(record, 181, b"0")
    return bytes(record)


hostile_main = database("KovarinDB", b"DATA", [
    *contract(week=b"=A1*2", lunch=b"\t=1+1", vacation=b"@cmd"),
    *contract(lunch=b"-0:30", start=b"24:00", week=b"20:0\0", vacation=b"inf"),
    entry(note=b"=HYPERLINK(\"http://x\")\r\n-5\rliteral _x000D_ text"),
    entry(note=b"\t+1 bell\x07 vt\x0b esc\x1b _x005F_", project=b"P\n@SUM(A1)"),
    entry(date=b"25.12.2000", note=b"\r=cmd|' /C calc'!A0", lunch=b"12"),
    entry(date=b"26.12.2000", note=b"nan", lunch=b"13"),
    entry(date=b"24.12.1899", lunch=b"01"),
])
hostile_projects = database("KovarinPrDB", b"PDat", [
    project(short=b"=1+1", long=b"Zeile\n=HYPERLINK(x)", description=b"a\r\n-b\r+c\n\t@d",
            cost=b"nan", end=b"31.12.2002", planned=b"99999999:00"),
    project(short=b",=x", cost=b"-inf", end=b"31.02.2002", planned=b"71003160:00",
            currency=b"+EUR"),
    project(cost=b"1e5", end=b"5", planned=b"1:5"),
])


def hostile_seed(name, flags, language):
    control = bytes([flags] * 6) + bytes([language, 0x80, 0, 0x80, 0, 0])
    data = control
    for part in (hostile_main, hostile_projects):
        data += struct.pack(">H", len(part)) + part
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# Every flag, no date bounds; the Language byte also picks the format (see seed below).
for language, name in ((0, "classic-german"), (1, "classic-english"), (2, "rfc4180-german"),
                       (3, "rfc4180-english"), (4, "workbook-german"), (5, "workbook-english")):
    hostile_seed(f"convert-hostile-{name}", 0xFF, language)
hostile_seed("convert-hostile-workbook-vertical", 0xFB, 4)
hostile_seed("convert-hostile-classic-vertical", 0xFB, 1)

small = shortened(main, 24)
for command, what in enumerate(["convert", "info", "entries", "contracts", "projects"]):
    for language, tongue in enumerate(["german", "english"]):
        seed(f"{what}-{tongue}", 0xFF, language, command, small)
# Vertical contracts: every flag but ContractHorizontalGroup (flag 2).
seed("convert-vertical", 0xFB, 0, 0, small)
seed("convert-none", 0x00, 1, 0, small)
seed("convert-whole-sample", 0xFF, 0, 0, main)
# The control byte of the Language also picks the format: 2 RFC 4180, 4 the workbook.
seed("convert-rfc4180", 0xFF, 2, 0, small)
seed("convert-workbook", 0xFF, 4, 0, small)
seed("convert-workbook-english-vertical", 0xFB, 5, 0, small)
seed("convert-windows-settings", 0xFF, 0, 0, small,
     b"[Control]\nActivePage=Eintr\xe4ge\n[Files]\nInPut=x\n")
