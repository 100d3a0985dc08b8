#!/usr/bin/env python3
"""The floor of the speed benchmark: reads the database and writes a file of the given size,
without converting anything, which is as fast as a converter that reads and writes can be.
Usage: tools/bench_floor.py KovarinDB.pdb OUT SIZE"""
import sys

source, destination, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(source, "rb") as database:
    data = database.read()
with open(destination, "wb") as out:
    out.write((data * (size // max(len(data), 1) + 1))[:size])
