// The page's worker calls these (page/worker.js): one session, plain values in and out.
#include "web/WebSession.h"

#include "export/ExportFields.h"
#include "records/Labels.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <filesystem>
#include <memory>

namespace {

using emscripten::val;

// The one session every bound function shares, built on the first call from the worker and kept
// for the module's life; if its constructor throws, the next call tries to build it again.
TWebSession& Session() {
    static TWebSession session;
    return session;
}

// Turns rows of cells into a JavaScript array of arrays of strings, keeping the order of rows and
// of cells.
val Rows(const std::vector<std::vector<std::string>>& rows) {
    val out = val::array();
    for (const auto& row : rows) {
        val cells = val::array();
        for (const auto& cell : row)
            cells.call<void>("push", cell);
        out.call<void>("push", cells);
    }
    return out;
}

// Each pair goes to the page as a two-element array [key, value], in the order the details list
// them.
val Details(const TWebDetails& details) {
    val out = val::array();
    for (const auto& [key, value] : details) {
        val pair = val::array();
        pair.call<void>("push", key);
        pair.call<void>("push", value);
        out.call<void>("push", pair);
    }
    return out;
}

// Drains the session's message log, because TakeMessages clears it: each call hands over only what
// was recorded since the last drain.
val Messages() {
    val out = val::array();
    for (const TWebMessage& message : Session().TakeMessages()) {
        val entry = val::object();
        entry.set("kind", message.kind);
        entry.set("text", message.text);
        out.call<void>("push", entry);
    }
    return out;
}

// Reads the loaded source, so it is called only after a successful load; Load below asks for it
// only when ok is true.
val Statistics() {
    const TSourceStatistics& statistics = Session().Statistics();
    val out = val::object();
    out.set("fileSize", statistics.LabelFileSize);
    out.set("records", statistics.Records);
    out.set("firstRecord", statistics.FirstRecord);
    out.set("creationDate", statistics.CreationDate);
    out.set("modificationDate", statistics.ModificationDate);
    out.set("backupDate", statistics.BackupDate);
    return out;
}

// Each step's result with the messages it gave; an error raised is one more message.
template <typename Step>
val Reported(Step step) {
    // ok stays false when the step throws, and out keeps whatever the step set before the throw;
    // exceptions not derived from std::exception are not caught here and pass on to the caller.
    val out = val::object();
    bool ok = false;
    std::string failure;
    try {
        ok = step(out);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Taken after the step, so its own messages are included; messages recorded by calls that
    // never drain the log, such as entryRows, wait in it and come out here too.
    val messages = Messages();
    // An exception with an empty what() adds no message; the page then sees only ok false.
    if (!failure.empty()) {
        val entry = val::object();
        entry.set("kind", std::string("error"));
        entry.set("text", failure);
        messages.call<void>("push", entry);
    }
    out.set("ok", ok);
    out.set("messages", messages);
    return out;
}

// main is set even when the load fails, so the page can name the file; it is empty when every
// chosen file was refused as a project database.
val Load(val names, std::string language) {
    return Reported([&](val& out) {
        const bool ok =
            Session().Load(emscripten::vecFromJSArray<std::string>(names), language);
        out.set("main", Session().MainName());
        if (ok) {
            out.set("statistics", Statistics());
            out.set("entryCount", Session().EntryCount());
            out.set("contracts", Rows(Session().ContractRows()));
            out.set("projects", Rows(Session().ProjectRows()));
        }
        return ok;
    });
}

val EntryRows(int first, int count) { return Rows(Session().EntryRows(first, count)); }
// A line without a record gives an empty array rather than an error.
val EntryDetails(int line) { return Details(Session().EntryDetails(line)); }
val ContractDetails(int row) { return Details(Session().ContractDetails(row)); }
val ProjectDetails(int row) { return Details(Session().ProjectDetails(row)); }

// Describes every export option in kFlags order, sending group and role as their integer values;
// only Column options carry a label, in the requested language.
val Fields(std::string language) {
    val out = val::array();
    for (const TExportFlagRow& row : exportfields::kFlags) {
        val field = val::object();
        field.set("key", std::string(row.key));
        field.set("group", static_cast<int>(row.group));
        field.set("role", static_cast<int>(row.role));
        field.set("column", row.column);
        if (row.role == TFlagRole::Column)
            field.set("label", GetLabel(std::string(row.field.key), language));
        out.call<void>("push", field);
    }
    return out;
}

// The page's view of the settings: each option's value under its key, and both range ends as
// YYYY-MM-DD, empty when unset.
val Settings() {
    val out = val::object();
    val flags = val::object();
    for (const TExportFlagRow& row : exportfields::kFlags)
        flags.set(row.key, Session().Flag(row.key));
    out.set("flags", flags);
    out.set("from", Session().RangeEnd(true));
    out.set("to", Session().RangeEnd(false));
    return out;
}

// An unknown key throws invalid_argument in the session; the page receives it as an error message
// with ok false.
val SetFlag(std::string key, bool value) {
    return Reported([&](val&) {
        Session().SetFlag(key, value);
        return true;
    });
}

// start chooses which end of the range to set; an empty day removes that end, and a malformed day
// comes back as an error message.
val SetRange(bool start, std::string day) {
    return Reported([&](val&) {
        Session().SetRangeEnd(start, day);
        return true;
    });
}

// Sends the reread settings along with the result, so the page needs no separate settings call.
val ReloadSettings() {
    return Reported([&](val& out) {
        Session().ReloadSettings();
        out.set("settings", Settings());
        return true;
    });
}

// Any format text other than "xlsx" or "rfc4180" means the classic one. files lists the expected
// outputs even when the run fails part-way, and is empty when the source was refused.
val Convert(std::string format, std::string language, std::string from, std::string to) {
    return Reported([&](val& out) {
        TWebConversion conversion;
        conversion.format = format == "xlsx"      ? TExportFormat::Workbook
                            : format == "rfc4180" ? TExportFormat::Rfc4180
                                                  : TExportFormat::Classic;
        conversion.language = language;
        conversion.from = from;
        conversion.to = to;
        const bool ok = Session().Convert(conversion);
        val files = val::array();
        for (const std::string& name : Session().Outputs())
            files.call<void>("push", name);
        out.set("files", files);
        // The download's name without extension: the main database's, as the export files'.
        out.set("base", std::filesystem::path(Session().MainName()).stem().string());
        return ok;
    });
}

// Packs whatever files the last convert named into one archive called zipName.
val PackOutputs(std::string zipName) {
    return Reported([&](val&) {
        Session().PackOutputs(zipName);
        return true;
    });
}

} // namespace

// The names the worker calls; the state-changing calls answer with an object holding ok and
// messages, and the others answer with plain arrays or objects.
EMSCRIPTEN_BINDINGS(kovarintocsv) {
    emscripten::function("load", &Load);
    emscripten::function("entryRows", &EntryRows);
    emscripten::function("entryDetails", &EntryDetails);
    emscripten::function("contractDetails", &ContractDetails);
    emscripten::function("projectDetails", &ProjectDetails);
    emscripten::function("fields", &Fields);
    emscripten::function("settings", &Settings);
    emscripten::function("setFlag", &SetFlag);
    emscripten::function("setRange", &SetRange);
    emscripten::function("reloadSettings", &ReloadSettings);
    emscripten::function("convert", &Convert);
    emscripten::function("packOutputs", &PackOutputs);
}
