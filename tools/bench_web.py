#!/usr/bin/env python3
"""The page's figures in headless chromium: time until the page is ready (from the start of the
navigation), the conversion of the 65,535-record database to classic CSV and to a workbook (the
worker's run, median of five), and the page's size raw and gzip-compressed.

usage: tools/bench_web.py [PAGE [BENCH_FOLDER]]
  PAGE          default build-web/kovarintocsv.html (scripts/build-web)
  BENCH_FOLDER  default build/bench: made with build/tools/bench_export make when missing"""

import gzip
import pathlib
import statistics
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(root / "tests" / "web"))
from browser import Browser  # noqa: E402

page_file = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else root / "build-web/kovarintocsv.html")
bench = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else root / "build/bench").resolve()
if not (bench / "KovarinDB.pdb").exists():
    subprocess.run([str(root / "build/tools/bench_export"), "make", str(bench)], check=True)
RUNS = 5

with Browser() as browser:
    ready = []
    page = browser.open_page(watch_workers=False)
    for run in range(RUNS):
        # Each run loads the page anew; the old document must not answer for the new one.
        page.evaluate("document.body && (document.body.dataset.ready = 'stale')")
        page.navigate(page_file.resolve().as_uri())
        page.wait_for("document.body && document.body.dataset.ready === 'true'")
        ready.append(float(page.evaluate("document.body.dataset.readyMs")))
    page.choose_files("#files", [bench / "KovarinDB.pdb", bench / "KovarinPrDB.pdb"])
    page.wait_for("!document.getElementById('convert').disabled", timeout=120)
    times = {}
    for format in ("csv", "xlsx"):
        page.evaluate(f"""(() => {{ const r = document.querySelector('input[name=format][value={format}]');
                         r.checked = true; r.dispatchEvent(new Event('change', {{bubbles: true}})); }})()""")
        runs = []
        for n in range(RUNS):
            page.download(bench / "web-downloads" / f"{format}-{n}",
                          "document.getElementById('convert').click()")
            runs.append(float(page.evaluate("document.body.dataset.conversionMs")))
        times[format] = runs

raw = page_file.read_bytes()
print(f"page ready:           {statistics.median(ready):7.1f} ms (median of {RUNS}: "
      + ", ".join(f"{t:.0f}" for t in ready) + ")")
for format, label in (("csv", "classic conversion"), ("xlsx", "workbook conversion")):
    runs = times[format]
    print(f"{label + ':':22s}{statistics.median(runs):7.1f} ms (median of {RUNS}: "
          + ", ".join(f"{t:.0f}" for t in runs) + ")")
print(f"page size:            {len(raw) / 1e6:.3f} MB raw, "
      f"{len(gzip.compress(raw, 9)) / 1e6:.3f} MB gzip -9")
