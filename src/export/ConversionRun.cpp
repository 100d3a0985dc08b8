#include "export/ConversionRun.h"

#include "export/ClassicSink.h"
#include "export/ContractExport.h"
#include "export/DateSelector.h"
#include "export/EntryExport.h"
#include "export/OptionsClass.h"
#include "export/ProjectExport.h"
#include "export/Rfc4180Sink.h"
#include "export/Summary.h"
#include "export/WorkbookSink.h"
#include "pdb/PDBClass.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/ProjectDatabaseName.h"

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

TRangeDay TRangeDay::Of(const platform::TDate& date) {
    return {date.Year(), date.Month(), date.Day()};
}

namespace {

// The days an open end of the date range stands for.
const platform::TDate kFirstDay = platform::EncodeDate(1, 1, 1);
const platform::TDate kLastDay = platform::EncodeDate(9999, 12, 31);

// An end of the date range as the entry writer tests it: its day, composed when an entry first
// needs it (numbers that form no real day raise there, every time), or the first or last day there
// is for an open end.
class TRangeEnd : public IDateSelector {
public:
    TRangeEnd(const std::optional<TRangeDay>& day, platform::TDate open)
        : day_(day), composed_(day ? std::nullopt : std::optional(open)) {}
    platform::TDate GetSelectedDate() override {
        if (!composed_)
            composed_ = platform::EncodeDate(day_->year, day_->month, day_->day);
        return *composed_;
    }
    bool HoldsOneDay() const override { return true; }

private:
    std::optional<TRangeDay> day_;
    std::optional<platform::TDate> composed_;
};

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
    TGroupWriter(const TConversionInputs& in, const TConversionObjects& objects,
                 platform::IMessages& messages, IExportSink& sink, bool summarize)
        : in_(in), objects_(objects), messages_(messages), sink_(sink), source_(in.source),
          from_(in.range.from, kFirstDay), to_(in.range.to, kLastDay),
          contracts_(sink, objects.options, objects.contractRecord),
          entries_(sink, objects.options, objects.workRecord, from_, to_),
          projects_(sink, objects.options) {
        if (summarize) {
            summary_.emplace();
            entries_.CountInto(&*summary_);
        }
    }

    void WriteAll() {
        WriteContracts();
        WriteProjects();
        WriteEntries();
    }

    const TEntryDays& EntryDays() const { return entries_.Days(); }
    TSummary Summary() { return summary_->Result(in_.language); }

    // Whether the run walks the main database: for contracts, entries or the summary.
    bool ReadsMainDatabase() const {
        return in_.groups.contractData || in_.groups.entryData || summary_.has_value();
    }

    // A database the run read that is no longer what it was when the run opened it, or null.
    const TPDBClass* ChangedDatabase() const {
        if (ReadsMainDatabase() && objects_.mainDatabase.ChangedSinceOpen())
            return &objects_.mainDatabase;
        if (projectsRead_ && objects_.projectDatabase.ChangedSinceOpen())
            return &objects_.projectDatabase;
        return nullptr;
    }

private:
    void WriteContracts() {
        if (!objects_.options.GetContractHorizontalGroup()) {
            // The vertical layout's label cells follow the ContractHeaderGroup flag inside it.
            if (in_.groups.contractData) {
                sink_.BeginGroup(TGroupKind::Contracts, true);
                contracts_.WriteContractRows(in_.language, objects_.mainDatabase,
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
            objects_.contractRecord.SetSettingsRecord(TRecordText());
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
        TPDBClass& reader = objects_.projectDatabase;
        projectsRead_ =
            OpenAndReport(reader, ProjectDatabaseName(source_), messages_) == TOpenResult::Opened;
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
        if (!in_.groups.entryData && !summary_)
            return;
        // The summary takes the contracts' lunch breaks from the same walk.
        walkingEntries_ = true;
        const bool contracts = summary_.has_value();
        WalkMainDatabase([contracts](char kind) {
            return kind == '0' || (contracts && (kind == '4' || kind == '5'));
        });
        walkingEntries_ = false;
    }

    // Exports the records of the wanted kinds of the source the run opened, in database order.
    template <class Wanted> void WalkMainDatabase(Wanted wanted) {
        TPDBClass& reader = objects_.mainDatabase;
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
        if (walkingEntries_ && text[0] != '0') {
            if (summary_)
                summary_->AddContractRecord(text);
            return;
        }
        switch (text[0]) {
        case '4':
            objects_.contractRecord.SetSettingsRecord(text);
            break;
        case '5':
            objects_.contractRecord.SetTimesRecord(text);
            contracts_.WriteContractLine(in_.language);
            break;
        case '0':
            objects_.workRecord.SetRecord(std::move(text), length);
            if (in_.groups.entryData)
                entries_.WriteEntryLine(in_.language);
            else
                entries_.CountEntry();
            break;
        default:
            break;
        }
    }

    const TConversionInputs& in_;
    const TConversionObjects& objects_;
    platform::IMessages& messages_;
    IExportSink& sink_;
    const std::string& source_;
    TRangeEnd from_;
    TRangeEnd to_;
    TContractExportClass contracts_;
    TEntryExportClass entries_;
    TProjectExportClass projects_;
    bool projectsRead_ = false;
    std::optional<TSummaryClass> summary_;
    bool walkingEntries_ = false;
};

// Takes rows and drops them: a summary's walk writes none.
class TNullSink : public IExportSink {
public:
    void BeginGroup(TGroupKind, bool) override {}
    void BeginRow(TRowRole) override {}
    void RowLabel(std::string_view) override {}
    void Cell(const TExportField&, std::string_view) override {}
    void EndRow() override {}
    void AbortRow() override {}
    void Finish() override {}
    void Abandon() noexcept override {}
};

// The sink of the run's format, with its files created.
std::unique_ptr<IExportSink> CreateSink(const TConversionInputs& in, IConversionHost& host,
                                        const std::string& destination,
                                        const std::vector<TGroupKind>& written, bool summarize) {
    const TExportOutputFactory createOutput = [&host](const std::string& name, TOutputMode mode) {
        return host.CreateOutput(name, mode);
    };
    switch (in.format) {
    case TExportFormat::Rfc4180:
        return std::make_unique<TRfc4180Sink>(destination, written, createOutput,
                                              in.toStandardOutput, summarize);
    case TExportFormat::Workbook:
        return std::make_unique<TWorkbookSink>(destination, in.language);
    case TExportFormat::Classic:
        break;
    }
    // A file takes its name whole or not at all; a named pipe or a device is written as the run
    // goes, for a reader that waits for the lines.
    TOutputMode mode = TOutputMode::StandardOutput;
    if (!in.toStandardOutput) {
        const platform::TFileKind kind = platform::KindOf(destination);
        mode = kind == platform::TFileKind::Regular || kind == platform::TFileKind::Missing
                   ? TOutputMode::Replacement
                   : TOutputMode::InPlace;
    }
    return std::make_unique<TClassicSink>(createOutput(destination, mode));
}

// Whether writing the file of the name (or standard output) would overwrite the file of another.
bool Overwrites(const std::string& name, bool standardOutput, const std::string& file) {
    return standardOutput ? platform::StandardOutputIs(file) : platform::SameFile(name, file);
}

// A worksheet holds 16,384 columns: a vertical contract layout wider than that fails before
// anything is written, not halfway through writing it.
bool WorkbookHoldsTheLayout(const TConversionInputs& in, const TConversionObjects& objects,
                            platform::IMessages& messages) {
    if (in.format != TExportFormat::Workbook || objects.options.GetContractHorizontalGroup() ||
        !in.groups.contractData)
        return true;
    const std::string tooWide = VerticalLayoutTooWide(CountVerticalContracts(objects.mainDatabase) +
                                                      (in.groups.contractHeader ? 1 : 0));
    if (tooWide.empty())
        return true;
    messages.ShowError(tooWide);
    return false;
}

// A day as the Language writes dates; the first and last day of the calendar stand for a range
// left open at that end.
std::string RangeDayText(const platform::TDate& day, const std::string& language) {
    if (day == kFirstDay)
        return "the beginning";
    if (day == kLastDay)
        return "the end";
    return DayText(day, language);
}

// A range that leaves out every entry of a database that holds some is almost always a mistake (a
// fresh settings file's range is a single day in 1990), so the user hears of it.
void WarnOfAnEmptyRange(const TConversionInputs& in, platform::IMessages& messages,
                        const TEntryDays& days) {
    if (days.tested == 0 || days.inRange > 0)
        return;
    platform::TDate from, to;
    try {
        // An end that holds no real day leaves the range without words.
        from = TRangeEnd(in.range.from, kFirstDay).GetSelectedDate();
        to = TRangeEnd(in.range.to, kLastDay).GetSelectedDate();
    } catch (const platform::EDateError&) {
        return;
    }
    const auto day = [](int key) {
        return platform::EncodeDate(key / 10000, key / 100 % 100, key % 100);
    };
    messages.ShowWarning("Warning: no work entry lies between " + RangeDayText(from, in.language) +
                         " and " + RangeDayText(to, in.language) + "; the database holds " +
                         std::to_string(days.tested) +
                         (days.tested == 1 ? " work entry" : " work entries") + " from " +
                         DayText(day(days.first), in.language) + " to " +
                         DayText(day(days.last), in.language) + ".");
}

void WarnOfDamage(const TConversionObjects& objects, platform::IMessages& messages) {
    for (const TPDBClass* database : {&objects.mainDatabase, &objects.projectDatabase})
        if (database->IsLoaded() && database->GetFirstRecordBeyondEnd() != 0)
            messages.ShowWarning(database->DamageWarning());
}

} // namespace

std::string RefusedDestination(const std::string& name, bool standardOutput,
                               const std::string& source,
                               const std::vector<std::string>& settingsFiles) {
    // Writing the export file would destroy the very data being converted. The project database
    // is refused even before it exists: a later run would read the export as one.
    if (Overwrites(name, standardOutput, source) ||
        (standardOutput ? platform::StandardOutputIs(ProjectDatabaseName(source))
                        : platform::SameFileOrPlace(name, ProjectDatabaseName(source))))
        return "The destination file " + name + " is a source database. Please choose another one.";
    // A settings file is refused even before it exists: the name is where it will be written.
    for (const std::string& settings : settingsFiles)
        if (standardOutput ? platform::StandardOutputIs(settings)
                           : platform::SameFileOrPlace(name, settings))
            return "The destination file " + name +
                   " is the settings file. Please choose another one.";
    return {};
}

bool RunConversion(const TConversionInputs& in, const TConversionObjects& objects,
                   IConversionHost& host) {
    platform::IMessages& messages = host.Messages();
    if (in.source.empty()) {
        messages.ShowError("You need to set the source file");
        return false;
    }
    if (!in.toStandardOutput && in.destination.empty()) {
        messages.ShowError("You need to set the destination file");
        return false;
    }
    const std::string destination = in.toStandardOutput ? kStandardOutputName : in.destination;
    const std::vector<TGroupKind> written =
        in.groups.Written(objects.options.GetContractHorizontalGroup());
    const bool summarize = in.format == TExportFormat::Workbook ||
                           (in.format == TExportFormat::Rfc4180 && in.groups.summary);
    const std::vector<std::string> files = in.format == TExportFormat::Rfc4180
                                               ? Rfc4180FileNames(destination, written, summarize)
                                               : std::vector<std::string>{destination};
    for (const std::string& file : files) {
        const std::string refusal =
            RefusedDestination(file, in.toStandardOutput, in.source, in.settingsFiles);
        if (!refusal.empty()) {
            messages.ShowError(refusal);
            return false;
        }
    }
    // Two group files that are one file (a hard or symbolic link between their names) would end
    // up holding the last group alone.
    if (!in.toStandardOutput)
        for (std::size_t i = 0; i < files.size(); ++i)
            for (std::size_t j = i + 1; j < files.size(); ++j)
                if (platform::SameFile(files[i], files[j])) {
                    messages.ShowError("The files " + files[i] + " and " + files[j] +
                                       " are the same file.");
                    return false;
                }

    // Every group reads the databases as the run opens them, whatever becomes of their names.
    const TPDBClass::Hold holdMain(objects.mainDatabase);
    const TPDBClass::Hold holdProjects(objects.projectDatabase);
    // The export's files are made first: a destination that cannot take it fails before the
    // source is read. They take their names only at Finish.
    const std::unique_ptr<IExportSink> sink = CreateSink(in, host, destination, written, summarize);
    TGroupWriter writer(in, objects, messages, *sink, summarize);
    try {
        // The source is read from one open file for the whole run, so that every group sees the
        // same database; a source that is gone has said so, and nothing is written.
        if (writer.ReadsMainDatabase() && !in.sourceOpen &&
            OpenAndReport(objects.mainDatabase, in.source, messages) == TOpenResult::Missing) {
            sink->Abandon();
            return false;
        }
        if (!WorkbookHoldsTheLayout(in, objects, messages)) {
            sink->Abandon();
            return false;
        }
        writer.WriteAll();
        if (summarize)
            sink->Summary(writer.Summary(), in.language);
    } catch (...) {
        sink->Abandon();
        throw;
    }
    // A database changed while it was read gives an export of neither its old nor its new state.
    if (const TPDBClass* changed = writer.ChangedDatabase()) {
        sink->Abandon();
        messages.ShowError("The file " + changed->GetFileName() +
                           " changed while it was converted; nothing was written.");
        return false;
    }
    sink->Finish();

    if (in.warnOfDamage)
        WarnOfDamage(objects, messages);
    if (in.groups.entryData)
        WarnOfAnEmptyRange(in, messages, writer.EntryDays());

    host.ShowStatistics();
    messages.ShowInfo("Converting successful");
    return true;
}

TSummary SummarizeEntries(const TConversionInputs& in, const TConversionObjects& objects,
                          IConversionHost& host) {
    TConversionInputs entriesOnly = in;
    entriesOnly.groups = {};
    TNullSink sink;
    TGroupWriter writer(entriesOnly, objects, host.Messages(), sink, true);
    const TPDBClass::Hold hold(objects.mainDatabase);
    if (!in.sourceOpen)
        OpenAndReport(objects.mainDatabase, in.source, host.Messages());
    writer.WriteAll();
    TSummary summary = writer.Summary();
    if (in.warnOfDamage)
        WarnOfDamage(objects, host.Messages());
    WarnOfAnEmptyRange(in, host.Messages(), writer.EntryDays());
    return summary;
}
