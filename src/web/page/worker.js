// The page's worker: runs the engine (the core in WebAssembly, above this script in the same blob)
// so that a long conversion leaves the page free. One request at a time, answered in order:
// {id, op, args} in, {id, result} or {id, failure} out.
"use strict";

const engineReady = KovarinEngine({print() {}, printErr() {}});
const settingsFile = "/settings/KovarinToCSV.ini";
const folder = "/kovarin";
// The files the user chose last, by their names in the folder.
let chosen = [];

function readText(FS, name) {
  return FS.analyzePath(name).exists ? FS.readFile(name, {encoding: "utf8"}) : "";
}

// Settings and the state of the export options: what the page shows and stores.
function settingsState(engine, result) {
  return Object.assign(result, {settings: engine.settings(), ini: readText(engine.FS, settingsFile)});
}

const operations = {
  // ini: the settings file's text (the page's stored copy or a file the user loaded).
  settings(engine, ini) {
    // The engine's session makes its folders at its first call.
    engine.settings();
    engine.FS.writeFile(settingsFile, ini);
    return settingsState(engine, engine.reloadSettings());
  },
  fields(engine, language) {
    return engine.fields(language);
  },
  // files: [{name, bytes}]; only plain names reach the folder.
  load(engine, files, language) {
    const FS = engine.FS;
    engine.settings();
    for (const name of chosen)
      if (FS.analyzePath(folder + "/" + name).exists) FS.unlink(folder + "/" + name);
    chosen = [];
    for (const file of files) {
      if (!file.name || file.name.includes("/") || file.name === "." || file.name === "..")
        continue;
      FS.writeFile(folder + "/" + file.name, new Uint8Array(file.bytes));
      chosen.push(file.name);
    }
    return engine.load(chosen, language);
  },
  entryRows: (engine, first, count) => engine.entryRows(first, count),
  entryDetails: (engine, line) => engine.entryDetails(line),
  contractDetails: (engine, row) => engine.contractDetails(row),
  projectDetails: (engine, row) => engine.projectDetails(row),
  setFlag: (engine, key, value) => settingsState(engine, engine.setFlag(key, value)),
  setRange: (engine, start, day) => settingsState(engine, engine.setRange(start, day)),
  // The export as one download: the file itself, or the RFC 4180 group files in one zip.
  convert(engine, format, language, from, to) {
    const FS = engine.FS;
    const result = engine.convert(format, language, from, to);
    const written = result.files.filter(name => FS.analyzePath(folder + "/" + name).exists);
    if (result.ok && written.length === result.files.length) {
      let name = result.files[0];
      if (format === "rfc4180") {
        name = result.base + ".zip";
        const packed = engine.packOutputs(name);
        result.messages.push(...packed.messages);
        result.ok = packed.ok;
      }
      if (result.ok) {
        const bytes = FS.readFile(folder + "/" + name);
        result.download = {name, bytes: bytes.buffer};
        FS.unlink(folder + "/" + name);
      }
    }
    for (const file of written)
      if (FS.analyzePath(folder + "/" + file).exists && !chosen.includes(file))
        FS.unlink(folder + "/" + file);
    return result;
  },
};

const queue = [];
let busy = false;

async function work() {
  if (busy) return;
  busy = true;
  let engine;
  try {
    engine = await engineReady;
  } catch (error) {
    // Without its engine the page can do nothing: every request hears why.
    for (const {id} of queue.splice(0))
      postMessage({id, failure: String(error && error.message || error)});
    busy = false;
    return;
  }
  while (queue.length) {
    const {id, op, args} = queue.shift();
    try {
      const result = operations[op](engine, ...args);
      const transfer = result && result.download ? [result.download.bytes] : [];
      postMessage({id, result}, transfer);
    } catch (error) {
      postMessage({id, failure: String(error && error.message || error)});
    }
  }
  busy = false;
}

onmessage = event => {
  queue.push(event.data);
  work();
};
