#!/usr/bin/env python3
"""The page in headless chromium against the Linux command line: the same databases and settings
give the same export, byte for byte (a workbook's creation time aside), and the same messages.
Also: a damaged database gives the command line's message and no download, the page makes no
request, and every control of the page has a name.

usage: page_test.py PAGE CLI SAMPLES BENCH_FOLDER
  PAGE          build-web/kovarintocsv.html
  CLI           the Linux kovarintocsv-cli
  SAMPLES       the folder with KovarinDB.pdb and KovarinPrDB.pdb
  BENCH_FOLDER  the folder with the 65,535-record database (tools/bench_export make)"""

import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import traceback
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from browser import Browser  # noqa: E402

PAGE, CLI, SAMPLES, BENCH = (pathlib.Path(a).resolve() for a in sys.argv[1:5])
WORK = pathlib.Path(tempfile.mkdtemp(prefix="kovarin-page-test-"))
DATABASES = ("KovarinDB.pdb", "KovarinPrDB.pdb")

# (name, source folder, format, Language, from, to, settings keys switched off)
CONVERSIONS = [
    ("sample-classic-german-range", SAMPLES, "csv", "German", "2000-02-01", "2000-12-31", []),
    ("sample-classic-english-columns", SAMPLES, "csv", "English", "", "", ["Note", "ContractWWT"]),
    # Clearing a group's data clears its header, as the window's boxes do.
    ("sample-classic-without-entries", SAMPLES, "csv", "German", "", "", ["RecordGroup"]),
    ("sample-rfc4180-english", SAMPLES, "rfc4180", "English", "", "2000-06-30", []),
    ("sample-workbook-german-range", SAMPLES, "xlsx", "German", "2000-03-01", "", []),
    ("sample-workbook-vertical", SAMPLES, "xlsx", "English", "", "",
     ["ContractHorizontalGroup", "ProjectHeaderGroup"]),
    ("bench-classic-german", BENCH, "csv", "German", "", "", []),
    ("bench-rfc4180-german-range", BENCH, "rfc4180", "German", "1995-01-01", "2010-12-31", []),
    ("bench-workbook-english", BENCH, "xlsx", "English", "", "", []),
]

# A group's data choice and its header's.
HEADER_OF = {"ContractGroup": "ContractHeaderGroup", "ProjectGroup": "ProjectHeaderGroup",
             "RecordGroup": "RecordHeaderGroup"}

results = {"passed": 0, "failed": 0}


def check(name, step):
    try:
        step()
        results["passed"] += 1
        print(f"ok      {name}")
    except Exception:  # a failed check is reported and the others still run
        results["failed"] += 1
        print(f"FAILED  {name}")
        traceback.print_exc()


def run_cli(folder, destination, format, language, start, end, settings):
    arguments = [str(CLI), "convert", "KovarinDB.pdb", "-o", str(destination), "--format", format,
                 "--language", language, "--settings", str(settings)]
    if start:
        arguments += ["--from", start]
    if end:
        arguments += ["--to", end]
    done = subprocess.run(arguments, cwd=folder, capture_output=True, text=True)
    return done.returncode, [line for line in done.stderr.splitlines() if line]


def zip_members(path):
    with zipfile.ZipFile(path) as archive:
        return {name: archive.read(name) for name in archive.namelist()}


# The workbook's creation and change time is the moment it was written.
STAMP = re.compile(rb"<dcterms:(created|modified)[^>]*>[^<]*</dcterms:\1>")


def same_workbook(page_file, cli_file):
    page, cli = zip_members(page_file), zip_members(cli_file)
    assert list(page) == list(cli), (list(page), list(cli))
    for name in cli:
        a, b = page[name], cli[name]
        if name == "docProps/core.xml":
            a, b = STAMP.sub(b"", a), STAMP.sub(b"", b)
        assert a == b, f"{name} differs"


def page_messages(page):
    return page.evaluate("[...document.querySelectorAll('#messages p')].map(p => p.textContent)")


def set_options(page, format, language, start, end, off):
    """Sets the export options as a user does, each change reported to the page."""
    script = f"""(() => {{
      const fire = element => element.dispatchEvent(new Event("change", {{bubbles: true}}));
      for (const box of document.querySelectorAll("#exportForm input[data-key]"))
        if (box.checked !== !{json.dumps(off)}.includes(box.dataset.key)) {{
          box.checked = !box.checked; fire(box);
        }}
      const radio = document.querySelector('input[name=format][value="{format}"]');
      radio.checked = true; fire(radio);
      for (const [id, value] of [["from", "{start}"], ["to", "{end}"], ["exportLanguage", "{language}"]]) {{
        const element = document.getElementById(id);
        if (element.value !== value) {{ element.value = value; fire(element); }}
      }}
    }})()"""
    page.evaluate(script)
    # Every change has been answered by the worker (and the changes they caused too).
    page.wait_for("document.body.dataset.pending === '0'")


def choose(page, folder, names):
    page.evaluate("document.body.dataset.loads = document.body.dataset.loads || '0'")
    before = page.evaluate("document.getElementById('sourceName').textContent + '|' + "
                           "document.getElementById('messages').textContent")
    page.evaluate("window.__loaded = false; document.getElementById('files').addEventListener("
                  "'change', () => {}, {once: true})")
    page.choose_files("#files", [folder / name for name in names])
    # The load ends with its messages or the source's name shown.
    page.wait_for(f"(document.getElementById('sourceName').textContent + '|' + "
                  f"document.getElementById('messages').textContent) !== {json.dumps(before)}")


def start_page(browser):
    page = browser.open_page()
    page.navigate(PAGE.as_uri())
    page.wait_for("document.body && document.body.dataset.ready === 'true'")
    return page


def test_conversions(browser):
    page = start_page(browser)
    loaded = None
    for name, folder, format, language, start, end, off in CONVERSIONS:
        def step():
            nonlocal loaded
            if loaded != folder:
                choose(page, folder, DATABASES)
                page.wait_for("!document.getElementById('convert').disabled")
                loaded = folder
            set_options(page, format, language, start, end, off)
            out = WORK / name
            downloaded = page.download(out / "page", "document.getElementById('convert').click()")
            assert downloaded is not None, page_messages(page)
            messages = page_messages(page)
            # The command line with the settings file the page keeps.
            settings = out / "KovarinToCSV.ini"
            ini = page.evaluate("localStorage.getItem('KovarinToCSV.ini')")
            # The page's choices are in the settings file it keeps, as the window writes them.
            for key in off + [HEADER_OF[key] for key in off if key in HEADER_OF]:
                assert re.search(rf"^{key} *= *0\s*$", ini, re.M), (key, ini)
            settings.write_text(ini)
            cli_folder = out / "cli"
            cli_folder.mkdir()
            for database in DATABASES:
                shutil.copy(folder / database, cli_folder / database)
            suffix = ".xlsx" if format == "xlsx" else ".csv"
            status, cli_messages = run_cli(cli_folder, cli_folder / ("export" + suffix), format,
                                           language, start, end, settings)
            assert status == 0, cli_messages
            assert messages == cli_messages, (messages, cli_messages)
            if format == "csv":
                assert downloaded.name == "KovarinDB.csv"
                assert downloaded.read_bytes() == (cli_folder / "export.csv").read_bytes()
            elif format == "xlsx":
                assert downloaded.name == "KovarinDB.xlsx"
                same_workbook(downloaded, cli_folder / "export.xlsx")
            else:
                assert downloaded.name == "KovarinDB.zip"
                members = zip_members(downloaded)
                cli_files = sorted(cli_folder.glob("export-*.csv"))
                assert sorted(members) == [f.name.replace("export", "KovarinDB") for f in cli_files]
                for file in cli_files:
                    assert members[file.name.replace("export", "KovarinDB")] == file.read_bytes()
        check(f"conversion {name}", step)
    check("no request leaves the page", lambda: no_requests(page))


def no_requests(page):
    own = PAGE.as_uri()
    requested = page.requests()
    # The page itself was seen, and so was the worker's script: the watch works.
    assert own in requested, requested
    assert any(url.startswith("blob:") for url in requested), requested
    foreign = [url for url in requested if url != own and not url.startswith(("blob:", "data:"))]
    assert not foreign, foreign


def test_damaged(browser):
    page = start_page(browser)
    whole = (SAMPLES / "KovarinDB.pdb").read_bytes()
    cases = [
        # (name, main database bytes, a download expected)
        ("cut before its record list", whole[:50], False),
        ("random bytes", bytes((i * 7919 + 13) % 251 for i in range(5000)), False),
        ("cut in the middle of its records", whole[:len(whole) // 2], True),
    ]
    for name, data, converts in cases:
        def step():
            folder = WORK / ("damaged-" + name.replace(" ", "-"))
            folder.mkdir()
            (folder / "KovarinDB.pdb").write_bytes(data)
            shutil.copy(SAMPLES / "KovarinPrDB.pdb", folder / "KovarinPrDB.pdb")
            choose(page, folder, DATABASES)
            empty = folder / "empty.ini"
            empty.write_text("")
            status, cli_messages = run_cli(folder, folder / "cli.csv", "csv", "German", "", "",
                                           empty)
            set_options(page, "csv", "German", "", "", [])
            if not converts:
                assert status != 0
                assert page_messages(page) == cli_messages, (page_messages(page), cli_messages)
                assert page.evaluate("document.getElementById('convert').disabled")
                page.evaluate("document.getElementById('exportForm').requestSubmit()")
                assert page.download(folder / "page", "0") is None
                return
            downloaded = page.download(folder / "page",
                                       "document.getElementById('convert').click()")
            assert status == 0 and downloaded is not None
            assert page_messages(page) == cli_messages, (page_messages(page), cli_messages)
            assert downloaded.read_bytes() == (folder / "cli.csv").read_bytes()
        check(f"damaged database: {name}", step)


def test_project_database_missing(browser):
    def step():
        page = start_page(browser)
        folder = WORK / "main-only"
        folder.mkdir()
        shutil.copy(SAMPLES / "KovarinDB.pdb", folder / "KovarinDB.pdb")
        choose(page, folder, ["KovarinDB.pdb"])
        page.wait_for("!document.getElementById('convert').disabled")
        messages = page_messages(page)
        assert any("KovarinPrDB.pdb" in m for m in messages), messages
        assert page.evaluate("document.querySelectorAll('#projectsTable tbody tr').length") == 0
    check("without the project database: its warning, no projects", step)


def test_languages(browser):
    def step():
        page = start_page(browser)
        convert = "document.getElementById('convert').textContent"
        language = page.evaluate("navigator.language")
        expected = "Konvertiere" if language.lower().startswith("de") else "Convert"
        assert page.evaluate(convert) == expected, (language, page.evaluate(convert))
        other = "English" if expected == "Konvertiere" else "German"
        page.evaluate(f"""(() => {{ const s = document.getElementById('pageLanguage');
                           s.value = '{other}'; s.dispatchEvent(new Event('change')); }})()""")
        page.wait_for("document.body.dataset.pending === '0'")
        switched = "Convert" if other == "English" else "Konvertiere"
        assert page.evaluate(convert) == switched
        assert page.evaluate("document.documentElement.lang") == ("en" if other == "English" else "de")
        # The choice is kept for the next visit.
        page.navigate(PAGE.as_uri())
        page.wait_for("document.body && document.body.dataset.ready === 'true'")
        assert page.evaluate(convert) == switched
    check("the page speaks the browser's language and switches", step)


# The roles of what a user operates; each needs a name a screen reader can say.
CONTROLS = {"button", "checkbox", "radio", "combobox", "textbox", "spinbutton", "tab", "link",
            "listbox", "slider", "searchbox", "menuitem", "switch", "Date", "date", "InputTime"}


def test_accessibility(browser):
    def step():
        page = start_page(browser)
        choose(page, SAMPLES, DATABASES)
        page.wait_for("!document.getElementById('convert').disabled")
        tree = page.send("Accessibility.getFullAXTree")["nodes"]
        unnamed, controls = [], 0
        for node in tree:
            role = node.get("role", {}).get("value")
            if node.get("ignored") or role not in CONTROLS:
                continue
            controls += 1
            if not node.get("name", {}).get("value", "").strip():
                unnamed.append((role, node.get("backendDOMNodeId")))
        assert controls > 50, controls
        assert not unnamed, unnamed
        # Tables have header cells.
        assert page.evaluate("[...document.querySelectorAll('table.records')].every("
                             "t => t.tHead.querySelectorAll('th[scope=col]').length > 0)")
        # Every input and select has a label.
        assert page.evaluate("[...document.querySelectorAll('input, select')].every("
                             "e => e.labels && e.labels.length > 0)")
    check("every control is named", step)


def main():
    try:
        with Browser() as browser:
            test_conversions(browser)
            test_damaged(browser)
            test_project_database_missing(browser)
            test_accessibility(browser)
            test_languages(browser)
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print(f"page: {results['passed']} passed, {results['failed']} failed")
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
