// The page: chooses the databases, shows what they hold and asks the worker for the export.
// Everything stays in this browser; the worker holds the core and the files.
"use strict";
(() => {
const texts = {
  German: {
    pageLanguage: "Sprache der Seite", source: "Quelle",
    chooseFiles: "Datenbanken wählen (Haupt- und Projektdatenbank)",
    dropHint: "oder hierher ziehen. Die Dateien bleiben auf diesem Rechner: nichts wird hochgeladen.",
    statistics: "Statistik", records: "Datensätze", entries: "Einträge", contracts: "Verträge",
    projects: "Projekte", previous: "Zurück", next: "Weiter", details: "Details", export: "Export",
    format: "Format", formatClassic: "Klassisches CSV",
    formatRfc: "RFC 4180 CSV (ZIP mit einer Datei je Gruppe)", formatXlsx: "Excel-Arbeitsmappe",
    groups: "Exportgruppen", columns: "Spalten", range: "Zeitraum der Einträge (leer: ohne Grenze)",
    from: "Von", to: "Bis", languageLegend: "Sprache des Exports", exportLanguage: "Language",
    followPage: "wie die Seite", convert: "Konvertiere", converting: "Konvertiere …",
    loadIni: "Einstellungen laden (KovarinToCSV.ini)", saveIni: "Einstellungen speichern",
    header: "Kopf", data: "Daten", horizontal: "Horizontal",
    rangeOf: (first, last, count) => `${first}–${last} von ${count}`,
    loadedFrom: name => `Geladen: ${name}`,
    fileSize: "Dateigröße", recordCount: "Anzahl Einträge", firstRecord: "Startadresse 1. Eintrag",
    creationDate: "Datum der 1. Generierung", modificationDate: "Datum letzte Änderung",
    backupDate: "Datum letztes Backup",
    entryColumns: ["Datum", "Start", "Ende", "Typ"],
    contractColumns: ["Gültig ab", "WAZ", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "Mittag"],
    projectColumns: ["Kurzname", "Langname", "Beschreibung"],
    yes: "ja", no: "nein",
    detailCaptions: {
      date: "Datum", start: "Start", end: "Ende", lunchBreak: "Mittagspause", lunchLength: "Länge",
      billable: "Bezahlt", type: "Typ", project: "Projekt", note: "Notiz",
      contractNumber: "Vertragsnummer", effectiveFrom: "Gültig ab", weeklyWorkTime: "Wochenarbeitszeit",
      sunday: "Sonntag", monday: "Montag", tuesday: "Dienstag", wednesday: "Mittwoch",
      thursday: "Donnerstag", friday: "Freitag", saturday: "Samstag", normalStart: "Startzeit",
      normalEnd: "Endzeit", vacationDays: "Urlaubstage", unitSize: "Einheitengröße",
      startVacationDays: "Urlaubstage zu Beginn", startOvertime: "Überstunden zu Beginn",
      overtimeAfter: "Überstunden zählen ab", timeCutOff: "Überstd. kappen nach",
      holidayCutOff: "Urlaub kappen nach", suppressWarnings: "Warnungen für fehlende Einträge unterdrücken",
      shortName: "Kurzname", longName: "Langname", description: "Beschreibung", currency: "Währung",
      projectEnd: "Projektende", plannedTime: "geplante Zeit", statistic: "Statistik für dieses Projekt anzeigen",
      fixStartCosts: "Startkosten", fixCostsPerDay: "Fixkosten pro Tag",
      fixCostsPerWorkedDay: "Fixkosten pro Arbeitstag", fixCostsPerRecord: "Fixkosten pro Eintrag",
      costsPerUnit: "Kosten pro Einheit", calcSeparately: "Variable Kosten separat berechnen",
    },
    failure: "Das hat nicht geklappt: ",
    unreadable: name => `Die Datei ${name} lässt sich nicht lesen.`,
    noDatabase: "Bitte zuerst die Datenbanken wählen.",
    iniLoaded: "Die Einstellungen sind geladen.",
  },
  English: {
    pageLanguage: "Page language", source: "Source",
    chooseFiles: "Choose the databases (main and project database)",
    dropHint: "or drop them here. The files stay on this computer: nothing is uploaded.",
    statistics: "Statistics", records: "Records", entries: "Entries", contracts: "Contracts",
    projects: "Projects", previous: "Previous", next: "Next", details: "Details", export: "Export",
    format: "Format", formatClassic: "Classic CSV",
    formatRfc: "RFC 4180 CSV (a zip with one file per group)", formatXlsx: "Excel workbook",
    groups: "Export groups", columns: "Columns", range: "Date range of the entries (empty: no bound)",
    from: "From", to: "To", languageLegend: "Language of the export", exportLanguage: "Language",
    followPage: "as the page", convert: "Convert", converting: "Converting …",
    loadIni: "Load settings (KovarinToCSV.ini)", saveIni: "Save settings",
    header: "Header", data: "Data", horizontal: "Horizontal",
    rangeOf: (first, last, count) => `${first}–${last} of ${count}`,
    loadedFrom: name => `Loaded: ${name}`,
    fileSize: "File size", recordCount: "Number of entries", firstRecord: "Offset of first entry",
    creationDate: "Date of creation", modificationDate: "Date of last change",
    backupDate: "Date of last backup",
    entryColumns: ["Date", "Start", "End", "Type"],
    contractColumns: ["Effective from", "WWT", "Su", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Lunch"],
    projectColumns: ["Short name", "Long name", "Description"],
    yes: "yes", no: "no",
    detailCaptions: {
      date: "Date", start: "Start", end: "End", lunchBreak: "Lunch break", lunchLength: "Length",
      billable: "Billable", type: "Type", project: "Project", note: "Note",
      contractNumber: "Contract number", effectiveFrom: "Effective from", weeklyWorkTime: "Weekly working time",
      sunday: "Sunday", monday: "Monday", tuesday: "Tuesday", wednesday: "Wednesday",
      thursday: "Thursday", friday: "Friday", saturday: "Saturday", normalStart: "Start time",
      normalEnd: "End time", vacationDays: "Vacation days", unitSize: "Unit size",
      startVacationDays: "Vacation days at start", startOvertime: "Overtime at start",
      overtimeAfter: "Overtime counts from", timeCutOff: "Cut overtime after",
      holidayCutOff: "Cut vacation after", suppressWarnings: "Suppress warnings of missing entries",
      shortName: "Short name", longName: "Long name", description: "Description", currency: "Currency",
      projectEnd: "Project end", plannedTime: "Planned time", statistic: "Show statistics for this project",
      fixStartCosts: "Initial costs", fixCostsPerDay: "Fixed costs per day",
      fixCostsPerWorkedDay: "Fixed costs per working day", fixCostsPerRecord: "Fixed costs per entry",
      costsPerUnit: "Costs per unit", calcSeparately: "Calculate variable costs separately",
    },
    failure: "That did not work: ",
    unreadable: name => `The file ${name} cannot be read.`,
    noDatabase: "Please choose the databases first.",
    iniLoaded: "The settings are loaded.",
  },
};
const booleanDetails = new Set(["lunchBreak", "billable", "suppressWarnings", "statistic", "calcSeparately"]);
const pageSize = 100;
const storedIni = "KovarinToCSV.ini";
const $ = id => document.getElementById(id);

// The worker, from the engine and worker script the page carries.
const worker = new Worker(URL.createObjectURL(
  new Blob([$("workerSource").textContent], {type: "text/javascript"})));
const pending = new Map();
let nextId = 1;
worker.onmessage = ({data}) => {
  const {resolve, reject} = pending.get(data.id);
  pending.delete(data.id);
  // For the page's test: nothing is on its way to the worker or back.
  document.body.dataset.pending = pending.size;
  if ("failure" in data) reject(new Error(data.failure));
  else resolve(data.result);
};
worker.onerror = event => showMessages([{kind: "error", text: event.message}]);
function call(op, ...args) {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, {resolve, reject});
    document.body.dataset.pending = pending.size;
    worker.postMessage({id, op, args});
  });
}

const state = {
  language: localStorage.getItem("pageLanguage") ||
            ((navigator.languages || [navigator.language]).some(l => /^de\b/i.test(l)) ? "German" : "English"),
  loaded: null, entryFirst: 0, fields: [], settings: null, list: "entries",
};
const t = () => texts[state.language];
const exportLanguage = () => $("exportLanguage").value || state.language;

function showMessages(messages, keep) {
  const box = $("messages");
  if (!keep) box.replaceChildren();
  for (const {kind, text} of messages) {
    const p = document.createElement("p");
    p.className = kind;
    p.textContent = text;
    box.append(p);
  }
}
const failed = error => showMessages([{kind: "error", text: t().failure + error.message}]);

function applyTexts() {
  document.documentElement.lang = state.language === "German" ? "de" : "en";
  for (const element of document.querySelectorAll("[data-t]")) {
    const text = t()[element.dataset.t];
    if (typeof text === "string") element.textContent = text;
  }
  $("pageLanguage").value = state.language;
}

// The export options: groups, layout and columns, as the settings file holds them.
function buildOptions() {
  const groups = $("groups"), columns = $("columns");
  for (const box of [groups, columns])
    box.replaceChildren(box.querySelector("legend"));
  const groupNames = [t().contracts, t().projects, t().entries];
  const groupBoxes = [], columnBoxes = [];
  for (let g = 0; g < 3; ++g) {
    for (const [parent, list] of [[groups, groupBoxes], [columns, columnBoxes]]) {
      const set = document.createElement("fieldset");
      const legend = document.createElement("legend");
      legend.textContent = groupNames[g];
      set.append(legend);
      parent.append(set);
      list.push(set);
    }
  }
  const groupOf = {0: 0, 1: 1, 2: 2};
  const sorted = state.fields.slice().sort((a, b) => a.group - b.group || a.column - b.column);
  for (const field of sorted) {
    // Roles: 0 header, 1 data, 2 layout, 3 column.
    const caption = field.role === 0 ? t().header : field.role === 1 ? t().data
                  : field.role === 2 ? t().horizontal : field.label;
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = "option-" + field.key;
    box.dataset.key = field.key;
    box.checked = !!state.settings.flags[field.key];
    label.append(box, " " + caption);
    (field.role === 3 ? columnBoxes : groupBoxes)[groupOf[field.group] ?? 0].append(label);
  }
  // A header is never chosen without its group's data, as the window's boxes stand.
  for (const field of state.fields)
    if (field.role === 0 && state.settings.flags[field.key]) partnerBox(field).checked = true;
  $("from").value = state.settings.from;
  $("to").value = state.settings.to;
}

// The other of a group's header and data boxes.
function partnerBox(field) {
  const partner = state.fields.find(f => f.group === field.group && f.role === 1 - field.role);
  return $("option-" + partner.key);
}

// A header ticked ticks its data; data cleared clears its header.
async function keepGroupRule(key, checked) {
  const field = state.fields.find(f => f.key === key);
  if (!field || field.role > 1 || checked !== (field.role === 0)) return;
  const partner = partnerBox(field);
  if (partner.checked === checked) return;
  partner.checked = checked;
  keepSettings(await call("setFlag", partner.dataset.key, checked));
}

function keepSettings(result) {
  if (!result) return;
  if (result.messages && result.messages.length) showMessages(result.messages);
  if (result.settings) state.settings = result.settings;
  if (typeof result.ini === "string") localStorage.setItem(storedIni, result.ini);
}

async function refreshFields() {
  state.fields = await call("fields", exportLanguage());
  buildOptions();
}

// --- The record lists -------------------------------------------------------------------------

function fillTable(table, headings, rows, onSelect, firstIndex = 0) {
  const head = document.createElement("tr");
  for (const heading of headings) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = heading;
    head.append(th);
  }
  table.tHead.replaceChildren(head);
  const body = table.tBodies[0];
  body.replaceChildren();
  rows.forEach((cells, i) => {
    const tr = document.createElement("tr");
    tr.tabIndex = i === 0 ? 0 : -1;
    tr.setAttribute("aria-selected", "false");
    tr.dataset.index = firstIndex + i;
    for (const cell of cells) {
      const td = document.createElement("td");
      td.textContent = cell;
      tr.append(td);
    }
    body.append(tr);
  });
  body.onclick = event => {
    const tr = event.target.closest("tr");
    if (tr) select(tr);
  };
  // One stop for Tab; the arrow keys move within the table.
  body.onkeydown = event => {
    const tr = event.target.closest("tr");
    if (!tr) return;
    let to = null;
    if (event.key === "ArrowDown") to = tr.nextElementSibling;
    else if (event.key === "ArrowUp") to = tr.previousElementSibling;
    else if (event.key === "Home") to = body.firstElementChild;
    else if (event.key === "End") to = body.lastElementChild;
    else if (event.key === "Enter" || event.key === " ") to = tr;
    if (!to) return;
    event.preventDefault();
    select(to);
    to.focus();
  };
  function select(tr) {
    for (const row of body.rows) {
      row.setAttribute("aria-selected", String(row === tr));
      row.tabIndex = row === tr ? 0 : -1;
    }
    onSelect(Number(tr.dataset.index));
  }
}

async function showDetails(op, index) {
  const details = await call(op, index);
  const list = $("details");
  list.replaceChildren();
  for (const [key, value] of details) {
    const dt = document.createElement("dt");
    dt.textContent = t().detailCaptions[key] || key;
    const dd = document.createElement("dd");
    dd.textContent = booleanDetails.has(key) ? (value === "1" ? t().yes : t().no) : value;
    list.append(dt, dd);
  }
  $("detailsSection").hidden = details.length === 0;
}

async function showEntries() {
  const count = state.loaded.entryCount;
  const rows = await call("entryRows", state.entryFirst, pageSize);
  fillTable($("entriesTable"), t().entryColumns, rows, i => showDetails("entryDetails", i), state.entryFirst);
  $("entriesRange").textContent = count ? t().rangeOf(state.entryFirst + 1, state.entryFirst + rows.length, count) : "";
  $("entriesPrevious").disabled = state.entryFirst === 0;
  $("entriesNext").disabled = state.entryFirst + pageSize >= count;
}

function showLoaded() {
  const loaded = state.loaded;
  const has = loaded && loaded.ok;
  $("statisticsSection").hidden = $("listsSection").hidden = !has;
  $("convert").disabled = !has;
  $("sourceName").textContent = loaded && loaded.main ? t().loadedFrom(loaded.main) : "";
  if (!has) return;
  const s = loaded.statistics;
  const list = $("statistics");
  list.replaceChildren();
  for (const [key, value] of [["fileSize", s.fileSize], ["recordCount", s.records],
                              ["firstRecord", s.firstRecord], ["creationDate", s.creationDate],
                              ["modificationDate", s.modificationDate], ["backupDate", s.backupDate]]) {
    const dt = document.createElement("dt");
    dt.textContent = t()[key];
    const dd = document.createElement("dd");
    dd.textContent = value;
    list.append(dt, dd);
  }
  showEntries();
  fillTable($("contractsTable"), t().contractColumns, loaded.contracts, i => showDetails("contractDetails", i));
  fillTable($("projectsTable"), t().projectColumns, loaded.projects, i => showDetails("projectDetails", i));
}

// --- Choosing the databases ---------------------------------------------------------------------

async function loadFiles(fileList) {
  const files = [];
  for (const file of fileList) {
    try {
      files.push({name: file.name, bytes: await file.arrayBuffer()});
    } catch {
      showMessages([{kind: "error", text: t().unreadable(file.name)}]);
      return;
    }
  }
  if (!files.length) return;
  state.files = files.map(f => ({name: f.name, bytes: f.bytes.slice(0)}));
  await reload(files);
}

async function reload(files) {
  try {
    state.loaded = await call("load", files, state.language);
    state.entryFirst = 0;
    showMessages(state.loaded.messages);
    showLoaded();
  } catch (error) {
    failed(error);
  }
}

// --- Converting and downloading ---------------------------------------------------------------

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function convert(event) {
  event.preventDefault();
  if (!state.loaded || !state.loaded.ok) {
    showMessages([{kind: "error", text: t().noDatabase}]);
    return;
  }
  const format = new FormData($("exportForm")).get("format");
  document.body.dataset.busy = "true";
  // A progress indication for the runs that take a moment.
  const timer = setTimeout(() => { $("progress").hidden = $("progressLabel").hidden = false; }, 200);
  $("convert").disabled = true;
  try {
    const started = performance.now();
    const result = await call("convert", format, exportLanguage(), $("from").value, $("to").value);
    // How long the run took, for the benchmark (tools/bench_web).
    document.body.dataset.conversionMs = (performance.now() - started).toFixed(1);
    showMessages(result.messages);
    if (result.download)
      download(result.download.name, result.download.bytes,
               format === "xlsx" ? "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"
               : format === "rfc4180" ? "application/zip" : "text/csv");
    document.body.dataset.converted = String(Number(document.body.dataset.converted || 0) + 1);
  } catch (error) {
    failed(error);
  } finally {
    clearTimeout(timer);
    $("progress").hidden = $("progressLabel").hidden = true;
    $("convert").disabled = false;
    document.body.dataset.busy = "false";
  }
}

// --- Wiring ---------------------------------------------------------------------------------------

$("files").addEventListener("change", event => loadFiles(event.target.files));
const zone = $("dropZone");
zone.addEventListener("dragover", event => { event.preventDefault(); zone.classList.add("over"); });
zone.addEventListener("dragleave", () => zone.classList.remove("over"));
zone.addEventListener("drop", event => {
  event.preventDefault();
  zone.classList.remove("over");
  loadFiles(event.dataTransfer.files);
});
$("entriesPrevious").onclick = () => { state.entryFirst = Math.max(0, state.entryFirst - pageSize); showEntries(); };
$("entriesNext").onclick = () => { state.entryFirst += pageSize; showEntries(); };
const tabs = ["Entries", "Contracts", "Projects"];
for (const name of tabs) {
  const tab = $("tab" + name);
  tab.onclick = () => {
    for (const other of tabs) {
      const selected = other === name;
      $("tab" + other).setAttribute("aria-selected", String(selected));
      $("tab" + other).tabIndex = selected ? 0 : -1;
      $(other.toLowerCase() + "Panel").hidden = !selected;
    }
    $("detailsSection").hidden = true;
  };
  tab.onkeydown = event => {
    const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
    if (!step) return;
    const next = $("tab" + tabs[(tabs.indexOf(name) + step + tabs.length) % tabs.length]);
    next.click();
    next.focus();
  };
}
$("exportForm").addEventListener("submit", convert);
$("exportForm").addEventListener("change", async event => {
  const target = event.target;
  try {
    if (target.dataset.key) {
      keepSettings(await call("setFlag", target.dataset.key, target.checked));
      await keepGroupRule(target.dataset.key, target.checked);
    }
    else if (target.id === "from" || target.id === "to")
      keepSettings(await call("setRange", target.id === "from", target.value));
    else if (target.name === "format") localStorage.setItem("exportFormat", target.value);
    else if (target.id === "exportLanguage") {
      localStorage.setItem("exportLanguage", target.value);
      await refreshFields();
    }
  } catch (error) {
    failed(error);
  }
});
$("pageLanguage").addEventListener("change", async event => {
  state.language = event.target.value;
  localStorage.setItem("pageLanguage", state.language);
  applyTexts();
  await refreshFields();
  // The lists show dates in the page's language.
  if (state.files) await reload(state.files.map(f => ({name: f.name, bytes: f.bytes.slice(0)})));
});
$("iniFile").addEventListener("change", async event => {
  const file = event.target.files[0];
  if (!file) return;
  try {
    keepSettings(await call("settings", new Uint8Array(await file.arrayBuffer())));
    buildOptions();
    showMessages([{kind: "info", text: t().iniLoaded}]);
  } catch (error) {
    failed(error);
  }
});
$("saveIni").addEventListener("click", () =>
  download("KovarinToCSV.ini", localStorage.getItem(storedIni) || "", "text/plain"));

async function start() {
  applyTexts();
  $("exportLanguage").value = localStorage.getItem("exportLanguage") || "";
  // The format is no key of the settings file: the browser keeps it alone.
  const format = document.querySelector(
    `input[name=format][value="${localStorage.getItem("exportFormat") || "csv"}"]`);
  if (format) format.checked = true;
  try {
    keepSettings(await call("settings", localStorage.getItem(storedIni) || ""));
    await refreshFields();
    document.body.dataset.readyMs = performance.now().toFixed(1);
    document.body.dataset.ready = "true";
  } catch (error) {
    failed(error);
  }
}
start();
})();
