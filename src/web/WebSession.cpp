/*
 * Holds one browser session over a chosen main database. Loading builds a TLoaded bundle of
 * databases, record images, record readers and a source that fills the entry, contract and project
 * lists; the row and details calls then read records through that bundle by list line. The export
 * options live apart in options_, read from kWebSettingsFile and kept across loads. A conversion
 * builds a fresh bundle of its own in the requested language, so the page's lists are left as they
 * were. Every step records its errors, warnings and notes in messages_, which TakeMessages hands
 * over and clears. The date separator is process-wide: Reset sets it for the page's language, and
 * Convert sets it for its own language and restores it afterwards.
 */
#include "web/WebSession.h"

#include "export/ExportFields.h"
#include "export/OptionsClass.h"
#include "export/Rfc4180Sink.h"
#include "export/ZipPackage.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"
#include "platform/Windows1252.h"
#include "sources/IniClass.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Record texts are Windows-1252; the page shows UTF-8.
std::string Shown(std::string_view bytes) { return platform::Windows1252ToUtf8(bytes); }

// Booleans go to the page as "1" or "0" text, so they sit beside the other text values.
std::string YesNo(bool value) { return value ? "1" : "0"; }

// Each part is zero-padded, so month 3 becomes "03" and year 7 becomes "0007".
std::string DayText(const platform::TDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}

// An empty text leaves that end of the range open; any other text must parse as a real ISO day, or
// the conversion stops with invalid_argument.
std::optional<TRangeDay> RangeDay(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    const auto date = platform::ParseIsoDay(text);
    if (!date)
        throw std::invalid_argument("not a real day in the form YYYY-MM-DD: " + text);
    return TRangeDay::Of(*date);
}

// Finds a page key's option by a linear search of kFlags; the first row with that key wins, and an
// unknown key throws.
TExportFlag FlagOfKey(const std::string& key) {
    for (const TExportFlagRow& row : exportfields::kFlags)
        if (key == row.key)
            return row.flag;
    throw std::invalid_argument("no export option " + key);
}

} // namespace

// Source is declared after the members it is handed, so they are constructed before it and
// destroyed after it; moving it up would hand it objects not yet built.
struct TWebSession::TLoaded {
    TLoaded(platform::TRecordedMessages& messages, const std::string& mainName,
            const std::string& language)
        : ProjectRecord(language),
          Source(TSourceObjects{MainDatabase, MainImage, ProjectDatabase, ProjectImage, WorkRecord,
                                ContractRecord, ProjectRecord, messages},
                 TSourceClass::FixedName(mainName), language) {}

    TPDBClass MainDatabase;
    TPDBClass ProjectDatabase;
    TPDBMemClass MainImage;
    TPDBMemClass ProjectImage;
    TWorkRecordClass WorkRecord;
    TContractRecordClass ContractRecord;
    TProjectRecordClass ProjectRecord;
    TSourceClass Source;
    // The contract list's lines that stand for a contract, in the list's order.
    std::vector<int> contractLines;
};

// Creates the web folder and the settings file's folder, then works inside the web folder so
// relative export and archive names land there, then reads the settings; create_directories and a
// failed chdir both throw.
TWebSession::TWebSession() {
    // The browser's C library starts with a umask that takes every permission bit: the exports
    // would be made unreadable. The usual one of a desktop session.
    ::umask(022);
    std::filesystem::create_directories(kWebFolder);
    std::filesystem::create_directories(std::filesystem::path(kWebSettingsFile).parent_path());
    if (::chdir(kWebFolder) != 0)
        throw std::runtime_error("no working folder");
    ReloadSettings();
}

TWebSession::~TWebSession() = default;

namespace {

// As the command line does: the window's date selectors set the separator, here no one else.
void UseDatesOf(const std::string& language) {
    // "German" gives '.', and any other language name gives '/'.
    platform::SetDateSeparator(language == "German" ? '.' : '/');
}

} // namespace

// Drops the loaded bundle, so nothing from an earlier file can be read against a new one.
void TWebSession::Reset(const std::string& language) {
    language_ = language;
    UseDatesOf(language);
    loaded_.reset();
}

bool TWebSession::Load(const std::vector<std::string>& chosen, const std::string& language) {
    Reset(language);
    mainName_.clear();
    for (const std::string& name : chosen) {
        // An empty refusal text means the name is accepted as a main database; the first accepted
        // name wins.
        if (TSourceClass::ProjectDatabaseRefusal(name).empty()) {
            mainName_ = name;
            break;
        }
    }
    if (mainName_.empty()) {
        // Only project databases: the refusal of the first says what to choose.
        if (!chosen.empty())
            messages_.ShowError(TSourceClass::ProjectDatabaseRefusal(chosen.front()));
        return false;
    }
    // Built fresh for each load, since Reset has already discarded the previous bundle.
    loaded_ = std::make_unique<TLoaded>(messages_, mainName_, language);
    TSourceClass& source = loaded_->Source;
    // The window's refresh, with the command line's word for a main database too short to hold
    // a record list, which the load passes over in silence.
    bool loaded = false;
    try {
        // Comparing the error count before and after shows whether the load explained its own
        // failure; only a silent failure gets the not-a-Kovarin-database message.
        const std::size_t errorsBefore = messages_.Errors().size();
        loaded = source.LoadMainDatabase();
        if (!loaded && messages_.Errors().size() == errorsBefore)
            messages_.ShowError(TSourceClass::NotKovarinDatabase(mainName_));
        if (loaded) {
            source.FillEntryList();
            source.FillContractList();
        }
        // Tried even when the main load failed, so the project database's own errors and warnings
        // reach the page as well.
        if (source.LoadProjectDatabase())
            source.FillProjectList();
        if (loaded)
            source.ShowStatistics();
    } catch (const std::exception& error) {
        // Ends the load as failed; damage warnings and contract lines are not gathered on this
        // path.
        messages_.ShowError(error.what());
        return false;
    }
    for (const std::string& warning : source.DamageWarnings())
        messages_.ShowWarning(warning);
    if (loaded) {
        // The rows behind the list's lines; heading and rule have none.
        for (int line = 0; line < static_cast<int>(source.ContractList().size()); ++line)
            if (source.ContractRecordNumbers(line))
                loaded_->contractLines.push_back(line);
    }
    return loaded;
}

// Needs a loaded bundle, because loaded_ is dereferenced without a check.
const TSourceStatistics& TWebSession::Statistics() const { return loaded_->Source.Statistics(); }

// Returns 0 before any load and after a load refused before the bundle was built.
int TWebSession::EntryCount() const { return loaded_ ? loaded_->Source.DisplayLineCount() : 0; }

// One WorkRecord reader is reused for every line, so each row is copied out as text before the
// next line replaces the record; every line below EntryCount is taken to have a record number.
std::vector<std::vector<std::string>> TWebSession::EntryRows(int first, int count) {
    std::vector<std::vector<std::string>> rows;
    const int end = std::min(EntryCount(), first + count);
    TWorkRecordClass& entry = loaded_->WorkRecord;
    for (int line = std::max(first, 0); line < end; ++line) {
        const int record = *loaded_->Source.EntryRecordNumber(line);
        entry.SetRecord(loaded_->MainImage.GetRecord(record),
                        loaded_->MainImage.GetRecordLength(record));
        rows.push_back({Shown(entry.GetDate(language_)), Shown(entry.GetStartTime()),
                        Shown(entry.GetEndTime()), Shown(entry.GetRecordType())});
    }
    return rows;
}

// SelectContract loads a line's record into ContractRecord, which the getters then read; days 1 to
// 7 follow the same Sunday-first order that ContractDetails names.
std::vector<std::vector<std::string>> TWebSession::ContractRows() {
    std::vector<std::vector<std::string>> rows;
    if (!loaded_)
        return rows;
    TContractRecordClass& contract = loaded_->ContractRecord;
    for (const int line : loaded_->contractLines) {
        loaded_->Source.SelectContract(line);
        std::vector<std::string> row{Shown(contract.GetEffectiveFrom(language_)),
                                     Shown(contract.GetWeeklyWorkTime())};
        for (int day = 1; day <= 7; ++day)
            row.push_back(Shown(contract.GetDayTime(day)));
        row.push_back(Shown(contract.GetLunchBreak()));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Lines that SelectProject refuses are skipped; ProjectDetails counts the same way, so row n here
// matches row n there.
std::vector<std::vector<std::string>> TWebSession::ProjectRows() {
    std::vector<std::vector<std::string>> rows;
    if (!loaded_)
        return rows;
    TProjectRecordClass& project = loaded_->ProjectRecord;
    for (int line = 0; line < static_cast<int>(loaded_->Source.ProjectList().size()); ++line) {
        if (!loaded_->Source.SelectProject(line))
            continue;
        rows.push_back({Shown(project.GetShortName(true)), Shown(project.GetLongName(true)),
                        Shown(project.GetDescription(true))});
    }
    return rows;
}

// Returns an empty list for an unloaded session or a line without a record; the lunch length is
// sent only when the break is set.
TWebDetails TWebSession::EntryDetails(int line) {
    const auto record = loaded_ ? loaded_->Source.EntryRecordNumber(line) : std::nullopt;
    if (!record)
        return {};
    TWorkRecordClass& entry = loaded_->WorkRecord;
    entry.SetRecord(loaded_->MainImage.GetRecord(*record),
                    loaded_->MainImage.GetRecordLength(*record));
    return {{"date", Shown(entry.GetDate(language_))},
            {"start", Shown(entry.GetStartTime())},
            {"end", Shown(entry.GetEndTime())},
            {"lunchBreak", YesNo(entry.GetLunchBreak())},
            {"lunchLength", entry.GetLunchBreak() ? Shown(entry.GetLunchBreakLength()) : ""},
            {"billable", YesNo(entry.GetBillable())},
            {"type", Shown(entry.GetRecordType())},
            {"project", Shown(entry.GetProject())},
            {"note", Shown(entry.GetNote())}};
}

// row indexes contractLines, which are the page's rows from ContractRows, not the list's own
// lines.
TWebDetails TWebSession::ContractDetails(int row) {
    if (!loaded_ || row < 0 || row >= static_cast<int>(loaded_->contractLines.size()) ||
        !loaded_->Source.SelectContract(loaded_->contractLines[static_cast<std::size_t>(row)]))
        return {};
    TContractRecordClass& contract = loaded_->ContractRecord;
    TWebDetails details{{"contractNumber", std::to_string(contract.GetContractNumber())},
                        {"effectiveFrom", Shown(contract.GetEffectiveFrom(language_))},
                        {"weeklyWorkTime", Shown(contract.GetWeeklyWorkTime())}};
    // Day 1 of GetDayTime is named Sunday here, in the same order ContractRows uses.
    static const char* const days[] = {"sunday",   "monday", "tuesday", "wednesday",
                                       "thursday", "friday", "saturday"};
    for (int day = 1; day <= 7; ++day)
        details.emplace_back(days[day - 1], Shown(contract.GetDayTime(day)));
    // Appended after the seven days so the pairs keep a fixed order; timeCutOff is empty when
    // GetTimeCutOffType is false.
    for (auto&& [key, value] : TWebDetails{
             {"normalStart", Shown(contract.GetNormalStartTime())},
             {"normalEnd", Shown(contract.GetNormalEndTime())},
             {"lunchBreak", Shown(contract.GetLunchBreak())},
             {"vacationDays", Shown(contract.GetVacationDays())},
             {"unitSize", Shown(contract.GetUnitSize())},
             {"startVacationDays", Shown(contract.GetStartVacationDays())},
             {"startOvertime", Shown(contract.GetStartOvertime())},
             {"overtimeAfter", Shown(contract.GetOvertimeAfter())},
             {"timeCutOff", contract.GetTimeCutOffType() ? Shown(contract.GetTimeCutOffValue())
                                                         : std::string()},
             {"holidayCutOff", Shown(contract.GetHolidayCutOffValue())},
             {"suppressWarnings", YesNo(contract.GetSuppressWarnings())}})
        details.emplace_back(std::move(key), std::move(value));
    return details;
}

TWebDetails TWebSession::ProjectDetails(int row) {
    if (!loaded_)
        return {};
    int seen = -1;
    for (int line = 0; line < static_cast<int>(loaded_->Source.ProjectList().size()); ++line) {
        if (!loaded_->Source.SelectProject(line) || ++seen != row)
            continue;
        TProjectRecordClass& project = loaded_->ProjectRecord;
        return {{"shortName", Shown(project.GetShortName(true))},
                {"longName", Shown(project.GetLongName(true))},
                {"description", Shown(project.GetDescription(true))},
                {"currency", Shown(project.GetCurrency())},
                {"projectEnd", Shown(project.GetProjectEnd())},
                {"plannedTime", Shown(project.GetPlannedTime())},
                {"statistic", YesNo(project.GetStatisticRequest())},
                {"fixStartCosts", Shown(project.GetFixStartCosts())},
                {"fixCostsPerDay", Shown(project.GetFixCostsPerDay())},
                {"fixCostsPerWorkedDay", Shown(project.GetFixCostsPerWorkedDay())},
                {"fixCostsPerRecord", Shown(project.GetFixCostsPerRecord())},
                {"costsPerUnit", Shown(project.GetCostsPerUnit())},
                {"unitSize", Shown(project.GetUnitSize())},
                {"calcSeparately", YesNo(project.GetCalcSeparately())}};
    }
    // A row past the last project, or a negative row, gives an empty list.
    return {};
}

// An unknown key throws invalid_argument from FlagOfKey.
bool TWebSession::Flag(const std::string& key) const { return options_->Get(FlagOfKey(key)); }

void TWebSession::SetFlag(const std::string& key, bool value) { options_->Set(FlagOfKey(key), value); }

// Returns empty text when the file sets no day for that end, or sets one that cannot be read.
std::string TWebSession::RangeEnd(bool start) const {
    const TIniClass& settings = options_->GetSettings();
    if (!(start ? settings.HasStartDate() : settings.HasEndDate()))
        return {};
    try {
        return DayText(start ? settings.ReadStartDate() : settings.ReadEndDate());
    } catch (const platform::EKovarinError&) {
        // A day the file names wrongly is shown as none; the conversion reads the page's.
        return {};
    }
}

// An empty day removes that end from the settings; a text that is not a real YYYY-MM-DD day throws
// before anything is written.
void TWebSession::SetRangeEnd(bool start, const std::string& day) {
    const TIniClass& settings = options_->GetSettings();
    if (day.empty()) {
        start ? settings.RemoveStartDate() : settings.RemoveEndDate();
        return;
    }
    const auto date = platform::ParseIsoDay(day);
    if (!date)
        throw std::invalid_argument("not a real day in the form YYYY-MM-DD: " + day);
    start ? settings.WriteStartDate(*date) : settings.WriteEndDate(*date);
}

// Replaces the options object with one read anew from kWebSettingsFile.
void TWebSession::ReloadSettings() {
    options_ = std::make_unique<TOptionsClass>(TIniClass(kWebSettingsFile));
}

bool TWebSession::Convert(const TWebConversion& conversion) {
    outputs_.clear();
    // With no main database chosen, the result is false, with no outputs and no message.
    if (mainName_.empty())
        return false;
    // The conversion's Language may differ from the page's lists: a source of its own, as each
    // command-line run has, and the lists' dates again afterwards.
    UseDatesOf(conversion.language);
    // Restores the page's separator on every way out, including throws from RangeDay and
    // RunConversion.
    struct TRestore {
        const std::string& language;
        ~TRestore() { UseDatesOf(language); }
    } restore{language_};
    // A bundle apart from loaded_, built in the conversion's language, so the page's lists and
    // their readers stay untouched.
    TLoaded session(messages_, mainName_, conversion.language);
    const TPDBClass::Hold hold(session.MainDatabase);
    const std::size_t errorsBefore = messages_.Errors().size();
    // As in Load, only a refusal that recorded no error of its own gets the not-a-Kovarin-database
    // message.
    if (!TSourceClass::OpenKovarinDatabase(session.MainDatabase, mainName_, messages_)) {
        if (messages_.Errors().size() == errorsBefore)
            messages_.ShowError(TSourceClass::NotKovarinDatabase(mainName_));
        return false;
    }
    TConversionInputs inputs;
    inputs.source = mainName_;
    const char* extension = conversion.format == TExportFormat::Workbook ? ".xlsx" : ".csv";
    // The output keeps the main database's stem: "work.pdb" converted to xlsx gives "work.xlsx".
    inputs.destination = std::filesystem::path(mainName_).stem().string() + extension;
    inputs.format = conversion.format;
    inputs.groups = TExportGroups::FromOptions(*options_);
    inputs.range = {RangeDay(conversion.from), RangeDay(conversion.to)};
    inputs.language = conversion.language;
    inputs.settingsFiles = {kWebSettingsFile};
    // The names are set before the run, so packOutputs finds them even when the run fails; RFC
    // 4180 output takes the names Rfc4180FileNames gives for the groups being written.
    outputs_ = conversion.format == TExportFormat::Rfc4180
                   ? Rfc4180FileNames(inputs.destination,
                                      inputs.groups.Written(options_->GetContractHorizontalGroup()),
                                      false)
                   : std::vector<std::string>{inputs.destination};
    inputs.warnOfDamage = true;
    inputs.sourceOpen = true;
    // Statistics are refreshed through the conversion's own source whenever the host asks for
    // them.
    TConversionHost host(messages_, [&] { session.Source.ShowStatistics(); });
    return RunConversion(inputs,
                         {*options_, session.MainDatabase, session.ProjectDatabase,
                          session.WorkRecord, session.ContractRecord},
                         host);
}

// Reads each named output whole into memory and adds it under the same name; the archive is
// written to the file's writer name, and Commit runs only after Close returns.
void TWebSession::PackOutputs(const std::string& zipName) const {
    platform::TReplacementFile file(zipName);
    xlsx::TZipPackage zip(file.WriterName(), zipName);
    for (const std::string& name : outputs_) {
        const platform::TInputFile input(name);
        std::string bytes(static_cast<std::size_t>(input.Size()), '\0');
        input.ReadAt(0, bytes.data(), bytes.size());
        zip.Add(name, bytes);
    }
    zip.Close();
    file.Commit();
}

// Hands over every logged message in the log's order, with its kind as "error", "warning" or
// "info" and its text as UTF-8, then empties the log so no message is sent twice.
std::vector<TWebMessage> TWebSession::TakeMessages() {
    std::vector<TWebMessage> taken;
    for (const auto& entry : messages_.Log()) {
        using Kind = platform::TRecordedMessages::Kind;
        const char* kind = entry.kind == Kind::Error     ? "error"
                           : entry.kind == Kind::Warning ? "warning"
                                                         : "info";
        taken.push_back({kind, platform::Utf8OrWindows1252ToUtf8(entry.text)});
    }
    messages_.Clear();
    return taken;
}
