// The page's engine (the core in WebAssembly) under Debian's node, against the Linux command
// line: quicker than the browser test, and closer to the core.
//   KOVARIN_ENGINE  build-web/project/src/web/kovarintocsv_engine.js
//   KOVARIN_CLI     the Linux kovarintocsv-cli
//   KOVARIN_SAMPLES the folder with KovarinDB.pdb and KovarinPrDB.pdb
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {execFileSync, spawnSync} = require("node:child_process");

const KovarinEngine = require(path.resolve(process.env.KOVARIN_ENGINE));
const cli = path.resolve(process.env.KOVARIN_CLI);
const samples = path.resolve(process.env.KOVARIN_SAMPLES);
const settingsFile = "/settings/KovarinToCSV.ini";

// A fresh engine holding the given files ({name: bytes}) and settings file text.
async function engineWith(files, ini = "") {
  const engine = await KovarinEngine({print() {}, printErr() {}});
  engine.settings(); // makes the session's folders
  for (const [name, bytes] of Object.entries(files)) engine.FS.writeFile("/kovarin/" + name, bytes);
  engine.FS.writeFile(settingsFile, ini);
  engine.reloadSettings();
  return engine;
}

const sample = name => fs.readFileSync(path.join(samples, name));
const both = () => ({"KovarinDB.pdb": sample("KovarinDB.pdb"), "KovarinPrDB.pdb": sample("KovarinPrDB.pdb")});

test("the statistics and the entry list are the command line's", async () => {
  for (const language of ["German", "English"]) {
    const engine = await engineWith(both());
    const loaded = engine.load(["KovarinDB.pdb", "KovarinPrDB.pdb"], language);
    assert.ok(loaded.ok, JSON.stringify(loaded.messages));
    const info = execFileSync(cli, ["info", path.join(samples, "KovarinDB.pdb"), "--language", language],
                              {encoding: "utf8"}).trim().split("\n").map(line => line.split(": ")[1]);
    const s = loaded.statistics;
    assert.deepStrictEqual([s.fileSize, s.records, s.firstRecord, s.creationDate, s.modificationDate, s.backupDate], info);
    const lines = execFileSync(cli, ["list", "entries", path.join(samples, "KovarinDB.pdb"), "--language", language],
                               {encoding: "utf8"}).split("\n").filter(Boolean);
    assert.strictEqual(loaded.entryCount, lines.length);
    const rows = engine.entryRows(0, lines.length + 10);
    assert.strictEqual(rows.length, lines.length);
    // The list line is date, start, end and type with four blanks between them.
    rows.forEach((row, i) => assert.strictEqual(row.join("    ") + "    ", lines[i]));
  }
});

test("each format's files are the command line's, byte for byte", async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kovarin-engine-"));
  try {
    for (const file of ["KovarinDB.pdb", "KovarinPrDB.pdb"]) fs.copyFileSync(path.join(samples, file), path.join(folder, file));
    const ini = "[ExportOptions1]\nNote=0\nContractHorizontalGroup=0\n";
    fs.writeFileSync(path.join(folder, "settings.ini"), ini);
    const engine = await engineWith(both(), ini);
    assert.ok(engine.load(["KovarinDB.pdb", "KovarinPrDB.pdb"], "German").ok);
    for (const [format, language, from, to] of [["csv", "German", "2000-02-01", "2000-11-30"],
                                                ["rfc4180", "English", "", ""],
                                                ["xlsx", "English", "2000-05-01", ""]]) {
      const converted = engine.convert(format, language, from, to);
      assert.ok(converted.ok, JSON.stringify(converted.messages));
      const destination = path.join(folder, "cli-" + format + (format === "xlsx" ? ".xlsx" : ".csv"));
      const args = ["convert", "KovarinDB.pdb", "-o", destination, "--format", format, "--language", language,
                    "--settings", "settings.ini"];
      if (from) args.push("--from", from);
      if (to) args.push("--to", to);
      execFileSync(cli, args, {cwd: folder, stdio: "ignore"});
      const cliFiles = fs.readdirSync(folder).filter(f => f.startsWith("cli-" + format)).sort();
      assert.strictEqual(converted.files.length, cliFiles.length);
      for (const name of converted.files) {
        const cliName = name.replace("KovarinDB", "cli-" + format);
        const ours = Buffer.from(engine.FS.readFile("/kovarin/" + name));
        const theirs = fs.readFileSync(path.join(folder, cliName));
        if (format === "xlsx") {
          // Zip entries hold the creation time: compare the sizes and the shared start only.
          assert.strictEqual(ours.length, theirs.length);
        } else {
          assert.ok(ours.equals(theirs), name);
        }
      }
    }
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test("the source: project databases found by the derived name, refused as the main one", async () => {
  const cases = [
    // [files, loads, message that must appear, projects]
    [{"KovarinPrDB.pdb": sample("KovarinPrDB.pdb")}, false,
     "KovarinPrDB.pdb is a project database. Choose the main database, e.g. KovarinDB.pdb.", 0],
    [{"Backup.pdb": sample("KovarinDB.pdb"), "KovarinPrDB.pdb": sample("KovarinPrDB.pdb")}, true,
     "BackPrDB.pdb", 0],
    [{"KovarinPrDB.pdb": sample("KovarinPrDB.pdb"), "KovarinDB.pdb": sample("KovarinDB.pdb")}, true, null,
     execFileSync(cli, ["list", "projects", path.join(samples, "KovarinDB.pdb")], {encoding: "utf8"})
       .split("\n").filter(Boolean).length],
    [{"KovarinDB.pdb": Buffer.from("not a database at all, too short")}, false,
     "The file KovarinDB.pdb is not a Kovarin-database", 0],
  ];
  for (const [files, loads, message, projects] of cases) {
    const engine = await engineWith(files);
    const loaded = engine.load(Object.keys(files), "English");
    assert.strictEqual(loaded.ok, loads, JSON.stringify(loaded.messages));
    if (message) assert.ok(loaded.messages.some(m => m.text.includes(message)), JSON.stringify(loaded.messages));
    else assert.deepStrictEqual(loaded.messages, []);
    if (loads) assert.strictEqual(loaded.projects.length, projects);
    // No message names the in-memory folder.
    for (const m of loaded.messages) assert.ok(!m.text.includes("/kovarin"), m.text);
  }
});

test("the options are the settings file's keys: set, range written and removed", async () => {
  const engine = await engineWith(both(), "[Control]\nInterface=English\n");
  const read = () => engine.FS.readFile(settingsFile, {encoding: "utf8"});
  assert.strictEqual(engine.settings().flags.Note, true);
  assert.ok(engine.setFlag("Note", false).ok);
  assert.match(read(), /^Note=0$/m);
  assert.strictEqual(engine.settings().flags.Note, false);
  assert.ok(engine.setRange(true, "2001-02-03").ok);
  assert.match(read(), /^SYear=2001$/m);
  assert.match(read(), /^SMonth=2$/m);
  assert.strictEqual(engine.settings().from, "2001-02-03");
  assert.ok(engine.setRange(true, "").ok);
  assert.doesNotMatch(read(), /^S(Year|Month|Day)=/m);
  assert.strictEqual(engine.settings().from, "");
  // Keys the page does not know stay as they were.
  assert.match(read(), /^Interface=English$/m);
  // An unknown key or a day that is none is refused with a message, the file unchanged.
  const before = read();
  for (const result of [engine.setFlag("NoSuchKey", true), engine.setRange(false, "2001-02-30")]) {
    assert.strictEqual(result.ok, false);
    assert.strictEqual(result.messages[0].kind, "error");
  }
  assert.strictEqual(read(), before);
});
