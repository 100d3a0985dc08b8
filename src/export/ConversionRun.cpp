#include "export/ConversionRun.h"

#include "export/ClassicSink.h"
#include "export/ContractExport.h"
#include "export/DateSelector.h"
#include "export/EntryExport.h"
#include "export/OptionsClass.h"
#include "export/ProjectExport.h"
#include "export/Rfc4180Sink.h"
#include "export/WorkbookSink.h"
#include "pdb/PDBClass.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include <cctype>
#include <cstdio>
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

std::vector<TGroupKind> TExportGroups::Written(bool contractsHorizontal) const {
    std::vector<TGroupKind> written;
    if (contractsHorizontal ? contractHeader || contractData : contractData)
        written.push_back(TGroupKind::Contracts);
    if (projectHeader || projectData)
        written.push_back(TGroupKind::Projects);
    if (entryHeader || entryData)
        written.push_back(TGroupKind::Entries);
    return written;
}

TExportFormat FormatForDestination(const std::string& name) {
    const std::string suffix = ".xlsx";
    if (name.size() < suffix.size())
        return TExportFormat::Classic;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) !=
            suffix[i])
            return TExportFormat::Classic;
    return TExportFormat::Workbook;
}

namespace {

// dd.mm.yyyy in German, mm/dd/yyyy otherwise, as the entries' dates are written.
std::string DayText(const platform::TDate& day, const std::string& language) {
    char text[11];
    const bool german = language == "German";
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", german ? day.Day() : day.Month(),
                  german ? '.' : '/', german ? day.Month() : day.Day(), german ? '.' : '/',
                  day.Year());
    return text;
}

// The three groups written into the export's sink.
class TGroupWriter {
public:
    TGroupWriter(const TConversionInputs& in, IExportSink& sink, std::string source)
        : in_(in), sink_(sink), source_(std::move(source)),
          contracts_(sink, in.options, in.contractRecord),
          entries_(sink, in.options, in.workRecord, in.startSelector, in.endSelector),
          projects_(sink, in.options) {}

    void WriteAll() {
        WriteContracts();
        WriteProjects();
        WriteEntries();
    }

    const TEntryDays& EntryDays() const { return entries_.Days(); }

private:
    void WriteContracts() {
        if (!in_.options.GetContractHorizontalGroup()) {
            // The vertical layout's label cells follow the ContractHeaderGroup flag inside it.
            if (in_.groups.contractData) {
                sink_.BeginGroup(TGroupKind::Contracts, true);
                contracts_.WriteContractRows(in_.language, in_.mainDatabase, source_,
                                             in_.groups.contractHeader);
            }
            return;
        }
        if (in_.groups.contractHeader || in_.groups.contractData)
            sink_.BeginGroup(TGroupKind::Contracts, false);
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
        if (in_.groups.projectHeader || in_.groups.projectData)
            sink_.BeginGroup(TGroupKind::Projects, false);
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
        if (in_.groups.entryHeader || in_.groups.entryData)
            sink_.BeginGroup(TGroupKind::Entries, false);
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
        // The kind alone decides; only the records wanted are made into record texts.
        for (int index = 1;; ++index) {
            const char kind = reader.GetRecordKind(index);
            if (kind == '\0')
                break;
            if (wanted(kind))
                ExportRecord(reader.GetRecord(index), reader.GetRecordLength(index));
        }
    }

    // Hands a main database record to its decoder and writer.
    void ExportRecord(TRecordText text, std::int64_t length) {
        switch (text[0]) {
        case '4':
            in_.contractRecord.SetSettingsRecord(text);
            break;
        case '5':
            in_.contractRecord.SetTimesRecord(text);
            contracts_.WriteContractLine(in_.language);
            break;
        case '0':
            in_.workRecord.SetRecord(std::move(text), length);
            entries_.WriteEntryLine(in_.language);
            break;
        default:
            break;
        }
    }

    const TConversionInputs& in_;
    IExportSink& sink_;
    const std::string source_;
    TContractExportClass contracts_;
    TEntryExportClass entries_;
    TProjectExportClass projects_;
};

// The sink of the run's format, with its files created.
std::unique_ptr<IExportSink> CreateSink(const TConversionInputs& in, const std::string& destination,
                                        const std::vector<TGroupKind>& written) {
    switch (in.format) {
    case TExportFormat::Rfc4180:
        return std::make_unique<TRfc4180Sink>(destination, written, in.createOutput);
    case TExportFormat::Workbook:
        return std::make_unique<TWorkbookSink>(destination, in.language);
    case TExportFormat::Classic:
        break;
    }
    return std::make_unique<TClassicSink>(in.createOutput(destination));
}

// A worksheet holds 16,384 columns: a vertical contract layout wider than that fails before any
// file is created, not halfway through writing it.
bool WorkbookHoldsTheLayout(const TConversionInputs& in, const std::string& source) {
    if (in.format != TExportFormat::Workbook || in.options.GetContractHorizontalGroup() ||
        !in.groups.contractData)
        return true;
    const std::string tooWide =
        VerticalLayoutTooWide(CountVerticalContracts(source) + (in.groups.contractHeader ? 1 : 0));
    if (tooWide.empty())
        return true;
    in.messages.ShowError(tooWide);
    return false;
}

// A day as the Language writes dates; the first and last day of the calendar stand for a range
// left open at that end.
std::string RangeDayText(const platform::TDate& day, const std::string& language) {
    if (day == platform::EncodeDate(1, 1, 1))
        return "the beginning";
    if (day == platform::EncodeDate(9999, 12, 31))
        return "the end";
    return DayText(day, language);
}

// A range that leaves out every entry of a database that holds some is almost always a mistake (a
// fresh settings file's range is a single day in 1990), so the user hears of it.
void WarnOfAnEmptyRange(const TConversionInputs& in, const TEntryDays& days) {
    if (days.tested == 0 || days.inRange > 0)
        return;
    platform::TDate from, to;
    try {
        from = in.startSelector.GetSelectedDate();
        // When every entry lay before "From:", "To:" was never read; one that holds no real day
        // leaves the range without words.
        to = in.endSelector.GetSelectedDate();
    } catch (const platform::EDateError&) {
        return;
    }
    const auto day = [](int key) {
        return platform::EncodeDate(key / 10000, key / 100 % 100, key % 100);
    };
    in.messages.ShowWarning("Warning: no work entry lies between " +
                            RangeDayText(from, in.language) + " and " +
                            RangeDayText(to, in.language) + "; the database holds " +
                            std::to_string(days.tested) +
                            (days.tested == 1 ? " work entry" : " work entries") + " from " +
                            DayText(day(days.first), in.language) + " to " +
                            DayText(day(days.last), in.language) + ".");
}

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
    const std::vector<TGroupKind> written =
        in.groups.Written(in.options.GetContractHorizontalGroup());
    const std::vector<std::string> files = in.format == TExportFormat::Rfc4180
                                               ? Rfc4180FileNames(destination, written)
                                               : std::vector<std::string>{destination};
    for (const std::string& file : files) {
        // Creating the export file empties it; when it is one of the source databases that would
        // destroy the very data being converted.
        if (platform::SameFile(file, source) ||
            platform::SameFile(file, in.projectDatabaseName(source))) {
            in.messages.ShowError("The destination file " + file +
                                  " is a source database. Please choose another one.");
            return false;
        }
        // The settings file is refused even before it exists: the name is where it will be
        // written.
        if (platform::SameFileOrPlace(file, in.settingsFileName)) {
            in.messages.ShowError("The destination file " + file +
                                  " is the settings file. Please choose another one.");
            return false;
        }
    }

    if (!WorkbookHoldsTheLayout(in, source))
        return false;

    const std::unique_ptr<IExportSink> sink = CreateSink(in, destination, written);
    TGroupWriter writer(in, *sink, source);
    try {
        writer.WriteAll();
    } catch (...) {
        sink->Abandon();
        throw;
    }
    sink->Finish();

    if (in.warnOfDamage)
        for (const TPDBClass* database : {&in.mainDatabase, &in.projectDatabase})
            if (database->IsLoaded() && database->GetFirstRecordBeyondEnd() != 0)
                in.messages.ShowWarning(database->DamageWarning());
    if (in.groups.entryData)
        WarnOfAnEmptyRange(in, writer.EntryDays());

    if (in.showStatistics)
        in.showStatistics();
    in.messages.ShowInfo("Converting successful");
    return true;
}
