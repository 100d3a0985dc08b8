#!/usr/bin/env python3
"""Writes the seed inputs of the program fuzz entry point (tests/fuzz/program_fuzz.cpp) from the
bundled sample: every command in both Languages, all and no export flags, both contract layouts,
the three formats.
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
