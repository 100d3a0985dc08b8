#include "export/ConversionRun.h"

#include "export/ContractExport.h"
#include "export/EntryExport.h"
#include "export/OptionsClass.h"
#include "export/ProjectExport.h"
#include "pdb/PDBClass.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include <cstdint>
#include <memory>
#include <utility>

TExportGroups TExportGroups::FromOptions(const TOptionsClass& options) {
    TExportGroups groups;
    groups.contractHeader = options.GetContractHeaderGroup();
    groups.contractData = options.GetContractGroup() || groups.contractHeader;
    groups.projectHeader = options.GetProjectHeaderGroup();
    groups.projectData = options.GetProjectGroup() || groups.projectHeader;
    groups.entryHeader = options.GetRecordHeaderGroup();
    groups.entryData = options.GetRecordGroup() || groups.entryHeader;
    return groups;
}

namespace {

// The three groups written into one open export file.
class TGroupWriter {
public:
    TGroupWriter(const TConversionInputs& in, IExportOutput& output, std::string source)
        : in_(in), source_(std::move(source)), contracts_(output, in.options, in.contractRecord),
          entries_(output, in.options, in.workRecord, in.startSelector, in.endSelector),
          projects_(output, in.options) {}

    void WriteAll() {
        WriteContracts();
        WriteProjects();
        WriteEntries();
    }

private:
    void WriteContracts() {
        if (!in_.options.GetContractHorizontalGroup()) {
            // The vertical layout's label cells follow the ContractHeaderGroup flag inside it.
            if (in_.groups.contractData)
                contracts_.WriteContractRows(in_.language, in_.mainDatabase, source_);
            return;
        }
        if (in_.groups.contractHeader)
            contracts_.WriteContractHeader(in_.language);
        if (in_.groups.contractData) {
            // A times record ahead of every settings record gets empty settings, not those of
            // whatever contract the shared decoder was last shown.
            in_.contractRecord.SetSettingsRecord(TRecordText());
            WalkMainDatabase([](char kind) { return kind == '4' || kind == '5'; });
        }
    }

    void WriteProjects() {
        if (in_.groups.projectHeader)
            projects_.WriteProjectHeader(in_.language);
        if (!in_.groups.projectData)
            return;
        // A missing project database has shown its message here and yields no record.
        TPDBClass& reader = in_.projectDatabase;
        reader.Open(in_.projectDatabaseName(source_));
        TPDBClass::Walk walk(reader);
        for (int index = 1;; ++index) {
            const TRecordText text = reader.GetRecord(index);
            if (text.StartsWithNul())
                break;
            // A fresh decoder per project, so nothing of one project reaches the next line.
            TProjectRecordClass project(in_.language);
            project.SetRecord(text);
            projects_.WriteProjectLine(project);
        }
    }

    void WriteEntries() {
        if (in_.groups.entryHeader)
            entries_.WriteEntryHeader(in_.language);
        if (in_.groups.entryData)
            WalkMainDatabase([](char kind) { return kind == '0'; });
    }

    // Opens the source afresh and exports its records of the wanted kinds in database order.
    template <class Wanted> void WalkMainDatabase(Wanted wanted) {
        TPDBClass& reader = in_.mainDatabase;
        reader.Open(source_);
        TPDBClass::Walk walk(reader);
        for (int index = 1;; ++index) {
            const TRecordText text = reader.GetRecord(index);
            if (text.StartsWithNul())
                break;
            if (wanted(text[0]))
                ExportRecord(text, reader.GetRecordLength(index));
        }
    }

    // Hands a main database record to its decoder and writer.
    void ExportRecord(const TRecordText& text, std::int64_t length) {
        switch (text[0]) {
        case '4':
            in_.contractRecord.SetSettingsRecord(text);
            break;
        case '5':
            in_.contractRecord.SetTimesRecord(text);
            contracts_.WriteContractLine(in_.language);
            break;
        case '0':
            in_.workRecord.SetRecord(text, length);
            entries_.WriteEntryLine(in_.language);
            break;
        default:
            break;
        }
    }

    const TConversionInputs& in_;
    const std::string source_;
    TContractExportClass contracts_;
    TEntryExportClass entries_;
    TProjectExportClass projects_;
};

} // namespace

bool RunConversion(const TConversionInputs& in) {
    const std::string source = in.sourceName();
    if (source.empty()) {
        in.messages.ShowError("You need to set the source file");
        return false;
    }
    const std::string destination = in.destinationName();
    if (destination.empty()) {
        in.messages.ShowError("You need to set the destination file");
        return false;
    }
    // Creating the export file empties it; when it is one of the source databases that would
    // destroy the very data being converted.
    if (platform::SameFile(destination, source) ||
        platform::SameFile(destination, in.projectDatabaseName(source))) {
        in.messages.ShowError("The destination file " + destination +
                              " is a source database. Please choose another one.");
        return false;
    }
    // The settings file is refused even before it exists: the name is where it will be written.
    if (platform::SameFileOrPlace(destination, in.settingsFileName)) {
        in.messages.ShowError("The destination file " + destination +
                              " is the settings file. Please choose another one.");
        return false;
    }

    const std::unique_ptr<IExportOutput> output = in.createOutput(destination);
    try {
        TGroupWriter(in, *output, source).WriteAll();
    } catch (...) {
        // The lines written so far stay in the file; the run's own error is the one to report.
        try {
            output->Close();
        } catch (...) {
        }
        throw;
    }
    output->Close();

    if (in.warnOfDamage)
        for (const TPDBClass* database : {&in.mainDatabase, &in.projectDatabase})
            if (database->IsLoaded() && database->GetFirstRecordBeyondEnd() != 0)
                in.messages.ShowWarning(DamagedFileWarning(database->GetFileName(),
                                                           database->GetFirstRecordBeyondEnd()));

    if (in.showStatistics)
        in.showStatistics();
    in.messages.ShowInfo("Converting successful");
    return true;
}
