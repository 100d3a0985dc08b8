#!/usr/bin/env python3
"""Tries the Windows zip as a user does: unpacks it into a fresh folder, starts kovarintocsv.exe
under wine in a folder whose KovarinToCSV.ini names the sample, a destination and a date range,
waits for the window by its title, converts with the keyboard (Alt+K, Return on the message, Alt+E
to end) and compares the file the window wrote with the Linux command line's conversion under the
same settings, byte for byte. Runs on an X display with a wine prefix of its own (see
with-display); needs xdotool. Exits 1 when anything differs or does not happen.

usage: smoke_zip.py --zip ZIP --folder FOLDER --linux CLI --samples DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import time
import zipfile

TITLE = "KovarinToCSV"


def windows_name(path):
    """The name wine's programs see for a Linux path: drive Z: is the Linux root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(what, check, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = check()
        if found:
            return found
        time.sleep(0.25)
    raise SystemExit(f"smoke test: {what} did not happen within {seconds} s")


def windows_titled(title):
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True)
    return [w for w in run.stdout.split()]


def title_of(window):
    return subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                          text=True).stdout.strip()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def press_until(what, names, done, tries=6, seconds=10):
    """Presses the keys until done() holds: keys that come before the window takes them are lost,
    and pressing again does no harm once they have done their work."""
    for _ in range(tries):
        keys(*names)
        try:
            return wait_for(what, done, seconds)
        except SystemExit:
            pass
    raise SystemExit(f"smoke test: {what} did not happen after {tries} presses of {' '.join(names)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--linux", required=True)
    parser.add_argument("--samples", required=True)
    args = parser.parse_args()

    shutil.rmtree(os.path.join(args.folder, "unpacked"), ignore_errors=True)
    shutil.rmtree(os.path.join(args.folder, "work"), ignore_errors=True)
    with zipfile.ZipFile(args.zip) as package:
        package.extractall(os.path.join(args.folder, "unpacked"))
    (top,) = os.listdir(os.path.join(args.folder, "unpacked"))
    program = os.path.join(args.folder, "unpacked", top, "kovarintocsv.exe")

    work = os.path.join(args.folder, "work")
    os.makedirs(work)
    for name in ("KovarinDB.pdb", "KovarinPrDB.pdb"):
        shutil.copy(os.path.join(args.samples, name), work)
    settings = os.path.join(work, "KovarinToCSV.ini")
    window_csv = os.path.join(work, "window.csv")
    with open(settings, "w", newline="\r\n") as file:
        file.write("[Files]\n"
                   f"InPut={windows_name(os.path.join(work, 'KovarinDB.pdb'))}\n"
                   f"OutPut={windows_name(window_csv)}\n"
                   "[Control]\nActivePage=Hauptschirm\nInterface=German\n"
                   "[ExportOptions1]\nSYear=2000\nSMonth=3\nSDay=15\n"
                   "EYear=2001\nEMonth=2\nEDay=20\n")

    # Started as from Explorer's folder view: the settings file is the working folder's.
    log = open(os.path.join(args.folder, "window-output.txt"), "wb")
    window = subprocess.Popen(["wine", program], cwd=work, stdout=log, stderr=subprocess.STDOUT)
    try:
        (shown,) = wait_for("the window", lambda: windows_titled(TITLE)[:1], 120)
        title = title_of(shown)
        print(f"The window shows, titled \"{title}\".")
        if not title.startswith(TITLE):
            raise SystemExit(f"smoke test: the window's title is \"{title}\"")
        # The conversion ends with its message, which waits for its OK.
        press_until("the conversion", ["alt+k"],
                    lambda: os.path.exists(window_csv) and len(windows_titled(TITLE)) > 1)
        press_until("the message's OK", ["Return"], lambda: len(windows_titled(TITLE)) == 1)
        press_until("the end", ["alt+e"], lambda: window.poll() is not None)
    finally:
        if window.poll() is None:
            window.kill()
        log.close()
    if window.returncode != 0:
        raise SystemExit(f"smoke test: the window ended with status {window.returncode}")

    linux_csv = os.path.join(work, "linux.csv")
    subprocess.run([args.linux, "convert", os.path.join(work, "KovarinDB.pdb"), "-o", linux_csv,
                    "--settings", settings], check=True)
    with open(window_csv, "rb") as a, open(linux_csv, "rb") as b:
        written, expected = a.read(), b.read()
    if written != expected:
        raise SystemExit(f"smoke test: the window wrote {len(written)} bytes that differ from the "
                         f"Linux conversion's {len(expected)}")
    print(f"Its conversion wrote the same {len(written)} bytes as the Linux command line.")


if __name__ == "__main__":
    sys.exit(main())
