// The conversion run behind the window's "Konvertiere" and the command line's "convert": checks
// the source and destination names, creates the export file and writes the contract, project and
// entry groups in that order from the database files on disk.
#pragma once

#include "export/ExportOutput.h"
#include "export/ExportSink.h"
#include "sources/ProjectDatabaseName.h"

#include <functional>
#include <string>
#include <vector>

class IDateSelector;
class TContractRecordClass;
class TOptionsClass;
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

// Everything a run reads and uses. The references are the program's long-lived objects.
struct TConversionInputs {
    TExportGroups groups;
    TExportFormat format = TExportFormat::Classic;
    // ContractHorizontalGroup, ContractHeaderGroup (vertical layout) and the column flags.
    const TOptionsClass& options;
    // "English" or "German": labels, dates and the project values' labels.
    std::string language;
    // The two ends of the date range, read afresh for every entry tested.
    IDateSelector& startSelector;
    IDateSelector& endSelector;
    // The source and destination file names, asked for when the run starts: the window reads
    // them from its settings file (ReadInputFile, ReadOutputFile), the command line hands in its
    // arguments. The destination is asked for only when a source is set.
    std::function<std::string()> sourceName;
    std::function<std::string()> destinationName;
    TPDBClass& mainDatabase;
    TPDBClass& projectDatabase;
    // The shared decoders; after the run they hold the last records read.
    TWorkRecordClass& workRecord;
    TContractRecordClass& contractRecord;
    // The settings file, never to be overwritten by the export; empty when there is none.
    std::string settingsFileName = {};
    // Warn before the success message of every database the run read that was cut short. The
    // window has warned at its load already.
    bool warnOfDamage = false;
    // The project database's file name for a source file name.
    std::function<std::string(const std::string&)> projectDatabaseName = ProjectDatabaseName;
    // Refreshes the statistics from the main database after the file is closed; an error it
    // raises takes the place of the success box. May be empty.
    std::function<void()> showStatistics = {};
    platform::IMessages& messages;
    // Creates an export file of the text formats; tests hand in outputs that fail.
    TExportOutputFactory createOutput = CreateExportFile;
};

// Runs the conversion. True when it ended with "Converting successful", after a warning when the
// date range left out every entry; false after a message box for a missing source or destination
// name, a destination that is one of the source databases or the settings file, or a vertical
// contract layout too wide for a worksheet (nothing created then). Errors of the files, of an entry's date
// and of the date selectors are raised to the caller; a text export file is closed first and
// keeps the lines written before the error, a workbook is never left behind half-written.
bool RunConversion(const TConversionInputs& inputs);
