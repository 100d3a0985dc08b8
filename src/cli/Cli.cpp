#include "Cli.h"

#include "CliSession.h"
#include "SummaryText.h"

#include "export/ConversionRun.h"
#include "export/DateSelector.h"
#include "export/OptionsClass.h"
#include "export/Summary.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"
#include "platform/VisibleText.h"
#include "platform/Windows1252.h"
#include "sources/IniClass.h"
#include "sources/UserSettings.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <sstream>

namespace cli {

namespace {

constexpr const char* kVersion = "kovarintocsv-cli " KOVARIN_VERSION;
constexpr const char* kDefaultLanguage = "German";

// An empty name names no file: a usage error, not a file that is missing.
const auto kNameValidator = CLI::Validator(
    [](const std::string& text) { return text.empty() ? "an empty name names no file" : ""; },
    "NAME");

const auto kDayValidator = CLI::Validator(
    [](const std::string& text) {
        return platform::ParseIsoDay(text) ? std::string()
                                           : "not a real day in the form YYYY-MM-DD: " + text;
    },
    "YYYY-MM-DD");

// What convert and summary both take: the source, the settings file (named, or the user's), the
// date range and the Language.
struct TRangeOptions {
    std::string source;
    std::string settings;
    bool userSettings = false;
    std::string from;
    std::string to;
    std::string language = kDefaultLanguage;
};

struct TConvertOptions : TRangeOptions {
    std::string destination;
    std::string format;              // empty: by the destination's name
    std::vector<std::string> groups; // empty: the settings file's group flags
};

using TSummaryOptions = TRangeOptions;

// The options convert and summary share (what: the entries "exported" or "counted";
// languageHelp: what the Language sets).
void AddRangeOptions(CLI::App* command, TRangeOptions& options, const std::string& settingsHelp,
                     const std::string& what, const std::string& languageHelp) {
    auto* settingsOption =
        command
            ->add_option("--settings", options.settings,
                         settingsHelp +
                             " (default: KovarinToCSV.ini in the working folder when it exists)")
            ->check(kNameValidator);
    command
        ->add_flag("--user-settings", options.userSettings,
                   // No word of a window: where the command line runs alone there is none.
                   "the user's settings: KovarinToCSV/KovarinToCSV.ini in " +
                       platform::UserConfigFolderHint())
        ->excludes(settingsOption);
    command
        ->add_option("--from", options.from,
                     "first day of the entries " + what +
                         " (default: the settings file's start date, else no bound)")
        ->check(kDayValidator);
    command
        ->add_option("--to", options.to,
                     "last day of the entries " + what +
                         " (default: the settings file's end date, else no bound)")
        ->check(kDayValidator);
    command->add_option("--language", options.language, languageHelp)
        ->check(CLI::IsMember({"German", "English"}));
}

struct TReadOptions {
    std::string what;
    std::string source;
    std::string language = kDefaultLanguage;
};

// The end of the date range: the option when given, else the settings file's keys for that end
// when it holds any of them, else no bound.
std::optional<TRangeDay> RangeEnd(const std::string& option, bool settingsHaveIt,
                                  platform::TDate (TIniClass::*read)() const,
                                  const TIniClass& settings) {
    if (!option.empty())
        return TRangeDay::Of(*platform::ParseIsoDay(option));
    if (settingsHaveIt)
        return TRangeDay::Of((settings.*read)());
    return std::nullopt;
}

// Standard output redirected onto a database or a settings file would overwrite it; false after
// the message that refuses it.
bool StandardOutputMayBeWritten(const std::string& source, TCliSession& session) {
    const std::string refusal =
        RefusedDestination(kStandardOutputName, true, source, ProtectedSettingsFiles({}));
    if (refusal.empty())
        return true;
    session.Messages.ShowError(refusal);
    return false;
}

// The window reads a settings file it cannot read as one without keys, which sets every flag; a
// file named on the command line is meant to be used, so failing to read it is an error.
bool Readable(const std::string& name) {
    const platform::TInputFile file(name, std::nothrow);
    if (!file.IsOpen())
        return false;
    try {
        char first;
        file.ReadAt(0, &first, 1);
    } catch (const platform::EInOutError&) {
        return false;
    }
    return true;
}

bool IsFolder(const std::string& name) {
    return platform::KindOf(name) == platform::TFileKind::Folder;
}

// A folder named as the source is called one; the loads would say it does not exist.
bool SourceIsFolder(TCliSession& session, const std::string& name) {
    if (!IsFolder(name))
        return false;
    session.Messages.ShowError("File " + name + " is a folder. Please choose another one.");
    return true;
}

// Tells a command that failed to load its main database why, when the load itself said nothing: the
// window passes over a file too short to hold a record list in silence.
bool Reported(bool loaded, int errorsBefore, TCliSession& session, const std::string& name) {
    if (!loaded && session.Messages.ErrorCount() == errorsBefore)
        session.Messages.ShowError(TSourceClass::NotKovarinDatabase(name));
    return loaded;
}

// A database cut short still converts and lists what it holds, but the user hears of the loss.
void WarnOfDamage(TCliSession& session) {
    for (const std::string& warning : session.Source.DamageWarnings())
        session.Messages.ShowWarning(warning);
}

// Opens and checks the main database as the window's load does; false after a message.
bool OpenSource(TCliSession& session, const std::string& name) {
    if (SourceIsFolder(session, name))
        return false;
    if (const std::string refusal = TSourceClass::ProjectDatabaseRefusal(name); !refusal.empty()) {
        session.Messages.ShowError(refusal);
        return false;
    }
    const int errorsBefore = session.Messages.ErrorCount();
    return Reported(TSourceClass::OpenKovarinDatabase(session.MainDatabase, name, session.Messages),
                    errorsBefore, session, name);
}

TExportFormat ExportFormat(const std::string& option, const std::string& destination) {
    if (option == "csv")
        return TExportFormat::Classic;
    if (option == "rfc4180")
        return TExportFormat::Rfc4180;
    if (option == "xlsx")
        return TExportFormat::Workbook;
    return FormatForDestination(destination);
}

// The groups named with --groups, each with its header and data.
TExportGroups Selected(const std::vector<std::string>& names) {
    const auto named = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    TExportGroups groups;
    groups.contractHeader = groups.contractData = named("contracts");
    groups.projectHeader = groups.projectData = named("projects");
    groups.entryHeader = groups.entryData = named("entries");
    groups.summary = named("summary");
    return groups;
}

int UsageError(std::ostream& err, const std::string& text) {
    err << platform::VisibleText(text) << "\nRun with --help for more information.\n";
    return ExitUsage;
}

// CLI11 takes a word it does not know for a stray argument and only says that a subcommand is
// required; the user should see the word that was meant as one.
std::optional<std::string> UnknownSubcommand(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].starts_with('-'))
            continue;
        if (args[i] == "convert" || args[i] == "info" || args[i] == "list" ||
            args[i] == "summary")
            return std::nullopt;
        return args[i];
    }
    return std::nullopt;
}

// The settings file a command reads (--settings, --user-settings or the working folder's); false
// after the message that refuses a named one.
bool SettingsFileToRead(const std::string& named, bool userSettings, std::ostream& err,
                        std::string& settingsFile) {
    settingsFile = named;
    if (userSettings) {
        // Read as the window reads it: without the file every flag is set.
        settingsFile = UserSettingsFileName();
    } else if (settingsFile.empty()) {
        settingsFile =
            platform::JoinPath(platform::CurrentDirectory(), TIniClass::SettingsFileName);
    } else if (IsFolder(settingsFile)) {
        err << platform::VisibleText("The settings file " + settingsFile + " is a folder.") << '\n';
        return false;
    } else if (!platform::FileExists(settingsFile)) {
        err << platform::VisibleText("The settings file " + settingsFile + " does not exist.")
            << '\n';
        return false;
    } else if (!Readable(settingsFile)) {
        err << platform::VisibleText("The settings file " + settingsFile + " cannot be read.")
            << '\n';
        return false;
    }
    return true;
}

int Convert(const TConvertOptions& options, std::ostream& err) {
    std::string settingsFile;
    if (!SettingsFileToRead(options.settings, options.userSettings, err, settingsFile))
        return ExitFailure;
    // Without a settings file every key reads as missing, which sets every flag.
    const TIniClass settings(settingsFile);
    const TOptionsClass exportOptions(settings);
    const TDateRange range{
        RangeEnd(options.from, settings.HasStartDate(), &TIniClass::ReadStartDate, settings),
        RangeEnd(options.to, settings.HasEndDate(), &TIniClass::ReadEndDate, settings)};
    TCliSession session(options.source, options.language, err);
    // The window loads and checks the source before it can convert; so does the command line,
    // and the conversion reads the file the check opened.
    const TPDBClass::Hold hold(session.MainDatabase);
    if (!OpenSource(session, options.source))
        return ExitFailure;

    // "-" is standard output, for the text formats only.
    const bool toStandardOutput = options.destination == "-";
    const TExportFormat format = ExportFormat(options.format, options.destination);
    const TExportGroups groups = options.groups.empty() ? TExportGroups::FromOptions(exportOptions)
                                                        : Selected(options.groups);
    if (toStandardOutput && format == TExportFormat::Workbook)
        return UsageError(err, "A workbook cannot be written to standard output: name a file with "
                               "-o.");
    if (groups.summary && format == TExportFormat::Classic)
        return UsageError(err, "The classic CSV holds no summary: choose --format rfc4180 or xlsx, "
                               "or run the summary command.");
    if (toStandardOutput && format == TExportFormat::Rfc4180 &&
        (groups.summary || groups.Written(exportOptions.GetContractHorizontalGroup()).size() > 1))
        return UsageError(err, "RFC 4180 CSV on standard output holds one group: select it with "
                               "--groups.");

    TConversionInputs inputs;
    inputs.source = options.source;
    inputs.toStandardOutput = toStandardOutput;
    inputs.destination = toStandardOutput ? std::string() : options.destination;
    inputs.format = format;
    inputs.groups = groups;
    inputs.range = range;
    inputs.language = options.language;
    inputs.settingsFiles = ProtectedSettingsFiles(settingsFile);
    inputs.warnOfDamage = true;
    inputs.sourceOpen = true; // by OpenSource, just now
    TConversionHost host(session.Messages, [&] { session.Source.ShowStatistics(); });
    const bool ok = RunConversion(inputs,
                                  {exportOptions, session.MainDatabase, session.ProjectDatabase,
                                   session.WorkRecord, session.ContractRecord},
                                  host);
    return ok ? ExitSuccess : ExitFailure;
}

int Summary(const TSummaryOptions& options, std::ostream& out, std::ostream& err) {
    std::string settingsFile;
    if (!SettingsFileToRead(options.settings, options.userSettings, err, settingsFile))
        return ExitFailure;
    const TIniClass settings(settingsFile);
    const TOptionsClass exportOptions(settings);
    TCliSession session(options.source, options.language, err);
    // Standard output redirected onto the settings file or a database would destroy it.
    const std::string refusal = RefusedDestination(kStandardOutputName, true, options.source,
                                                   ProtectedSettingsFiles(settingsFile));
    if (!refusal.empty()) {
        session.Messages.ShowError(refusal);
        return ExitFailure;
    }
    const TPDBClass::Hold hold(session.MainDatabase);
    if (!OpenSource(session, options.source))
        return ExitFailure;

    TConversionInputs inputs;
    inputs.source = options.source;
    inputs.range = {
        RangeEnd(options.from, settings.HasStartDate(), &TIniClass::ReadStartDate, settings),
        RangeEnd(options.to, settings.HasEndDate(), &TIniClass::ReadEndDate, settings)};
    inputs.language = options.language;
    inputs.warnOfDamage = true;
    inputs.sourceOpen = true; // by OpenSource, just now
    TConversionHost host(session.Messages);
    const TSummary summary =
        SummarizeEntries(inputs,
                         {exportOptions, session.MainDatabase, session.ProjectDatabase,
                          session.WorkRecord, session.ContractRecord},
                         host);
    out << SummaryText(summary, options.language);
    return ExitSuccess;
}

int Info(const TReadOptions& options, std::ostream& out, std::ostream& err) {
    TCliSession session(options.source, options.language, err);
    if (!StandardOutputMayBeWritten(options.source, session) ||
        !OpenSource(session, options.source))
        return ExitFailure;
    if (const std::string warning = session.MainDatabase.DamageWarning();
        !warning.empty())
        session.Messages.ShowWarning(warning);
    session.Source.ShowStatistics();
    const TSourceStatistics& statistics = session.Source.Statistics();
    // The main page's captions in the Language, as the window shows them.
    const bool german = options.language == "German";
    const std::pair<const char*, const std::string&> lines[] = {
        {german ? "Dateigröße" : "File size", statistics.LabelFileSize},
        {german ? "Anzahl Einträge" : "Number of entries", statistics.Records},
        {german ? "Startadresse 1. Eintrag" : "Offset of first entry", statistics.FirstRecord},
        {german ? "Datum der 1. Generierung" : "Date of creation", statistics.CreationDate},
        {german ? "Datum letzte Änderung" : "Date of last change", statistics.ModificationDate},
        {german ? "Datum letztes Backup" : "Date of last backup", statistics.BackupDate},
    };
    for (const auto& [caption, value] : lines)
        out << caption << ": " << value << '\n';
    return ExitSuccess;
}

int List(const TReadOptions& options, std::ostream& out, std::ostream& err) {
    TCliSession session(options.source, options.language, err);
    if (SourceIsFolder(session, options.source) ||
        !StandardOutputMayBeWritten(options.source, session))
        return ExitFailure;
    TSourceClass& source = session.Source;
    const int errorsBefore = session.Messages.ErrorCount();
    bool loaded = Reported(source.LoadMainDatabase(), errorsBefore, session, options.source);
    const std::vector<std::string>* lines = nullptr;
    std::vector<std::string> entryLines;
    if (options.what == "projects") {
        loaded = source.LoadProjectDatabase() && loaded;
        if (source.ProjectListFilled())
            source.FillProjectList();
        lines = &source.ProjectList();
    } else if (options.what == "contracts") {
        if (loaded)
            source.FillContractList();
        lines = &source.ContractList();
    } else {
        if (loaded)
            source.FillEntryList();
        entryLines = source.DisplayList();
        lines = &entryLines;
    }
    WarnOfDamage(session);
    // Record texts are Windows-1252, as the window reads them; the terminal wants UTF-8 and must
    // never receive a control character from a record.
    for (const auto& line : *lines)
        out << platform::VisibleText(platform::Windows1252ToUtf8(line)) << '\n';
    return loaded ? ExitSuccess : ExitFailure;
}

} // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Converts Kovarin backup databases (Palm OS PDB files) into CSV text.",
                 "kovarintocsv-cli"};
    app.set_version_flag("--version", kVersion);
    app.require_subcommand(1);

    TConvertOptions convert;
    auto* convertCommand = app.add_subcommand(
        "convert", "Writes the export of SOURCE (and its project database) to DEST.");
    convertCommand->add_option("SOURCE", convert.source, "main database file")
        ->required()
        ->check(kNameValidator);
    convertCommand->add_option("-o,--output", convert.destination, "the file to write")
        ->required()
        ->check(kNameValidator);
    AddRangeOptions(convertCommand, convert, "settings file with the export flags and date range",
                    "exported", "labels and date formats");
    convertCommand
        ->add_option("--format", convert.format,
                     "csv, rfc4180 or xlsx (default: xlsx for a DEST ending in .xlsx, else csv)")
        ->check(CLI::IsMember({"csv", "rfc4180", "xlsx"}));
    convertCommand
        ->add_option("--groups", convert.groups,
                     "comma-separated list of contracts, projects, entries: these groups with "
                     "header and data, in place of the settings file's group flags; summary: "
                     "the hours summary's files too (rfc4180; a workbook always has its sheet)")
        ->delimiter(',')
        ->check(CLI::IsMember({"contracts", "projects", "entries", "summary"}));
    convertCommand->footer(
        "Formats:\n"
        "  csv      the classic export: Windows-1252 text, no quoting, every group in one file\n"
        "  rfc4180  RFC 4180 CSV in UTF-8 for programs: one file per group, cells quoted as "
        "needed\n"
        "  xlsx     Excel workbook: a worksheet per group and the summary, dates, times and "
        "numbers typed\n"
        "DEST - writes csv or rfc4180 (one group) to standard output.");

    TSummaryOptions summary;
    auto* summaryCommand = app.add_subcommand(
        "summary", "Prints the hours of SOURCE's work entries by month and project and by month "
                   "and type (UTF-8).");
    summaryCommand->add_option("SOURCE", summary.source, "main database file")
        ->required()
        ->check(kNameValidator);
    AddRangeOptions(summaryCommand, summary, "settings file with the date range", "counted",
                    "captions and month format");
    summaryCommand->footer(
        "Worked time of an entry: end - start - lunch break, in minutes, never below 0; an end\n"
        "before the start lies past midnight. \"Prefs\" is the lunch break of the contract in\n"
        "force on the entry's day. Entries without two times \"HH:MM\", with an unknown lunch\n"
        "break or one longer than the day are counted in the checks.");

    TReadOptions info;
    auto* infoCommand =
        app.add_subcommand("info", "Prints the statistics of the main database SOURCE.");
    infoCommand->add_option("SOURCE", info.source, "main database file")
        ->required()
        ->check(kNameValidator);
    infoCommand->add_option("--language", info.language, "date format")
        ->check(CLI::IsMember({"German", "English"}));

    TReadOptions list;
    auto* listCommand = app.add_subcommand(
        "list", "Prints the work entries, contracts or projects of SOURCE, one line each (UTF-8).");
    listCommand->add_option("WHAT", list.what, "entries, contracts or projects")
        ->required()
        ->check(CLI::IsMember({"entries", "contracts", "projects"}));
    listCommand->add_option("SOURCE", list.source, "main database file")
        ->required()
        ->check(kNameValidator);
    listCommand->add_option("--language", list.language, "list headings and date format")
        ->check(CLI::IsMember({"German", "English"}));

    if (const auto unknown = UnknownSubcommand(args))
        return UsageError(err, "The subcommand \"" + *unknown +
                                   "\" is unknown: use convert, summary, info or list.");
    std::vector<const char*> argv;
    for (const auto& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        // Usage errors repeat the arguments, which may be file names with any bytes in them.
        std::ostringstream usageOut, usageErr;
        const int status = app.exit(error, usageOut, usageErr);
        out << platform::VisibleLines(usageOut.str());
        err << platform::VisibleLines(usageErr.str());
        return status == 0 ? ExitSuccess : ExitUsage;
    }

    try {
        if (*convertCommand)
            return Convert(convert, err);
        if (*summaryCommand)
            return Summary(summary, out, err);
        if (*infoCommand)
            return Info(info, out, err);
        return List(list, out, err);
    } catch (const std::exception& error) {
        // What the window's default error handling would show in its box.
        err << platform::VisibleText(error.what()) << '\n';
        return ExitFailure;
    }
}

} // namespace cli
