#!/usr/bin/env python3
"""The floor of the speed benchmark: reads the database and writes a file of the given size,
without converting anything, which is as fast as a converter that reads and writes can be. The file
takes its name as an export must, whole or not at all: written beside it, made durable, renamed.
Usage: tools/bench_floor.py KovarinDB.pdb OUT SIZE"""
import os
import sys

source, destination, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(source, "rb") as database:
    data = database.read()
aside = destination + ".floor"
with open(aside, "wb") as out:
    out.write((data * (size // max(len(data), 1) + 1))[:size])
    out.flush()
    os.fsync(out.fileno())
os.replace(aside, destination)
folder = os.open(os.path.dirname(os.path.abspath(destination)), os.O_RDONLY)
os.fsync(folder)
os.close(folder)
