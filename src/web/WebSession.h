// What the page asks of the core: one source loaded from the files the user chose, its statistics,
// record lists and details, the export options as the settings file holds them, and conversions.
// Everything runs in the page's worker on the in-memory files of one folder, named as the user's
// files are named, so that every message names the file the user chose and nothing else.
#pragma once

#include "export/ConversionRun.h"
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/SourceClass.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The in-memory folder of the chosen files and of the exports; the working folder, so that
// messages name the files as the user knows them.
inline constexpr const char* kWebFolder = "/kovarin";
// The settings file the page keeps, apart from the chosen files (one may bear its name).
inline constexpr const char* kWebSettingsFile = "/settings/KovarinToCSV.ini";

// One message for the page: "error", "warning" or "info", and its text in UTF-8.
struct TWebMessage {
    std::string kind;
    std::string text;
};

// A record's details: each value beside the key of its caption (the page names it).
using TWebDetails = std::vector<std::pair<std::string, std::string>>;

// The options of one conversion that the settings file does not hold.
struct TWebConversion {
    TExportFormat format = TExportFormat::Classic;
    std::string language; // "German" or "English"
    std::string from;     // YYYY-MM-DD or empty: no bound
    std::string to;
};

class TWebSession {
public:
    TWebSession();
    ~TWebSession();
    TWebSession(const TWebSession&) = delete;
    TWebSession& operator=(const TWebSession&) = delete;

    // Loads the main database among the chosen files (the first that is not a project database)
    // and, by its derived name, its project database, as the window's refresh does. False when
    // nothing could be loaded; the messages say why.
    bool Load(const std::vector<std::string>& chosen, const std::string& language);
    // The main database's name within the folder; empty before a load found one.
    const std::string& MainName() const { return mainName_; }

    const TSourceStatistics& Statistics() const;
    int EntryCount() const;
    // Date, start, end and type of each entry line from first on, count lines at most.
    std::vector<std::vector<std::string>> EntryRows(int first, int count);
    // The contract lines' cells: effective from, weekly working time, Sunday to Saturday, lunch.
    std::vector<std::vector<std::string>> ContractRows();
    // Short name, long name and description of each project.
    std::vector<std::vector<std::string>> ProjectRows();
    TWebDetails EntryDetails(int line);
    TWebDetails ContractDetails(int row);
    TWebDetails ProjectDetails(int row);

    // The settings file's export flag of a key (defaults for a missing key), and setting it.
    bool Flag(const std::string& key) const;
    void SetFlag(const std::string& key, bool value);
    // The settings file's date range end ("S" start, "E" end) as YYYY-MM-DD; empty without one.
    std::string RangeEnd(bool start) const;
    // Writes an end of the range into the settings file; an empty day removes it.
    void SetRangeEnd(bool start, const std::string& day);
    // Reads the settings file again, after the page replaced it.
    void ReloadSettings();

    // Converts the loaded source into the working folder, named after the main database; true
    // on "Converting successful".
    bool Convert(const TWebConversion& conversion);
    // The files the last conversion wrote (or would have written), in their order.
    const std::vector<std::string>& Outputs() const { return outputs_; }
    // Packs the files of the last conversion into one zip named zipName in the working folder.
    void PackOutputs(const std::string& zipName) const;

    // The messages since the last call, errors of the files included, and forgets them.
    std::vector<TWebMessage> TakeMessages();

private:
    void Reset(const std::string& language);

    platform::TRecordedMessages messages_;
    std::string mainName_;
    std::string language_ = "German";
    std::unique_ptr<TOptionsClass> options_;
    std::vector<std::string> outputs_;
    // The source's objects, made anew for each load and its Language.
    struct TLoaded;
    std::unique_ptr<TLoaded> loaded_;
};
