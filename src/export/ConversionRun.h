// The conversion run behind the window's "Konvertiere" and the command line's "convert": checks
// the source and destination names, creates the export file and writes the contract, project and
// entry groups in that order from the database files on disk.
#pragma once

#include "export/ExportOutput.h"
#include "export/ExportSink.h"

#include "platform/Dates.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TContractRecordClass;
class TOptionsClass;
struct TSummary;
class TPDBClass;
class TWorkRecordClass;

namespace platform {
class IMessages;
}

// Which header lines ("Kopf") and data ("Daten") of the three groups go into the export.
struct TExportGroups {
    bool contractHeader = false;
    bool contractData = false;
    bool projectHeader = false;
    bool projectData = false;
    bool entryHeader = false;
    bool entryData = false;
    // The hours summary's files beside the groups' in RFC 4180; a workbook has its sheet always,
    // the classic format never.
    bool summary = false;

    // The selection the export options hold, with a set header also selecting its group's data,
    // as the window's check boxes always stand.
    static TExportGroups FromOptions(const TOptionsClass& options);

    // The groups a run writes rows of, in its order. The vertical contract layout writes its rows
    // only with the contract data.
    std::vector<TGroupKind> Written(bool contractsHorizontal) const;
};

// The three formats of the export; the classic one is the default.
enum class TExportFormat { Classic, Rfc4180, Workbook };

// The workbook for a destination whose name ends in ".xlsx" (any case), else the classic format.
TExportFormat FormatForDestination(const std::string& name);

// A day of the entries' date range as a selector holds it: three numbers, composed into a date
// when an entry is tested, so that numbers that form no real day end the run at the first entry.
struct TRangeDay {
    int year = 0;
    int month = 0;
    int day = 0;
    static TRangeDay Of(const platform::TDate& date);
};

// The days whose work entries are exported; an end without a day is open.
struct TDateRange {
    std::optional<TRangeDay> from;
    std::optional<TRangeDay> to;
};

// How messages name standard output.
inline constexpr const char* kStandardOutputName = "standard output";

// What a run converts and where it writes: plain values, so that a reader can follow the
// destination from where it is chosen to the file written.
struct TConversionInputs {
    // The main database; empty when none is set. Its project database's name derives from it.
    std::string source;
    // The export file; empty when none is set. Unused for standard output.
    std::string destination;
    bool toStandardOutput = false;
    TExportFormat format = TExportFormat::Classic;
    TExportGroups groups;
    TDateRange range;
    // "English" or "German": labels, dates and the project values' labels.
    std::string language;
    // Settings files the export never overwrites, even before they exist: the one in use and any
    // other the program itself reads.
    std::vector<std::string> settingsFiles;
    // Warn before the success message of every database the run read that was cut short. The
    // window has warned at its load already.
    bool warnOfDamage = false;
    // The main database reader was opened on the source just before the run (the command line's
    // check): the run reads that open file instead of reading its record list again.
    bool sourceOpen = false;
};

// The program's long-lived objects a run works with.
struct TConversionObjects {
    // ContractHorizontalGroup, ContractHeaderGroup (vertical layout) and the column flags.
    const TOptionsClass& options;
    TPDBClass& mainDatabase;
    TPDBClass& projectDatabase;
    // The shared decoders; after the run they hold the last records read.
    TWorkRecordClass& workRecord;
    TContractRecordClass& contractRecord;
};

// What a run calls back into the program that started it.
class IConversionHost {
public:
    virtual ~IConversionHost() = default;
    virtual platform::IMessages& Messages() = 0;
    // Creates an export file of the text formats; tests hand in outputs that fail.
    virtual std::unique_ptr<IExportOutput> CreateOutput(const std::string& name, TOutputMode mode) {
        return CreateExportFile(name, mode);
    }
    // Refreshes the statistics from the main database after the file is written; an error it
    // raises takes the place of the success message.
    virtual void ShowStatistics() {}
};

// The host most callers need: their messages, and a statistics refresh when they give one.
class TConversionHost : public IConversionHost {
public:
    explicit TConversionHost(platform::IMessages& messages,
                             std::function<void()> showStatistics = {})
        : messages_(messages), showStatistics_(std::move(showStatistics)) {}
    platform::IMessages& Messages() override { return messages_; }
    void ShowStatistics() override {
        if (showStatistics_)
            showStatistics_();
    }

private:
    platform::IMessages& messages_;
    std::function<void()> showStatistics_;
};

// The message refusing a destination that is one of the source's databases or one of the settings
// files, or empty when it may be written. name: a file, or the text shown for standard output.
std::string RefusedDestination(const std::string& name, bool standardOutput,
                               const std::string& source,
                               const std::vector<std::string>& settingsFiles);

// Runs the conversion. True when it ended with "Converting successful", after a warning when the
// date range left out every entry; false after a message for a missing source or destination
// name, a missing main database, a refused destination, group files that are one file or a
// vertical contract layout too wide for a worksheet (nothing created then), and for a database
// that changed while it was read (nothing written then). Errors of the files, of an entry's date
// and of the range are raised to the caller. A file of the export takes its name only once the
// whole export is written: a run that fails leaves the old file as it was (a named pipe or a
// device, written as the run goes, keeps what reached it).
bool RunConversion(const TConversionInputs& inputs, const TConversionObjects& objects,
                   IConversionHost& host);

// The hours summary of the entries a conversion with these inputs would export (the groups and
// the format play no part), from the same walk and range test, with the same errors raised. Warns
// as the run does of a range that leaves out every entry and, when asked, of damage.
TSummary SummarizeEntries(const TConversionInputs& inputs, const TConversionObjects& objects,
                          IConversionHost& host);
