/*
 * Drives RunConversion end to end against small databases built in a temporary folder, and checks
 * the bytes it leaves in the export, the messages it shows, the exceptions it lets through and the
 * files it leaves behind. The fixture writes a main database whose two contracts lie between two
 * entries and a project database with two projects, stores the source and destination names in the
 * settings file, and preloads the main database as choosing the source would. Run assembles the
 * inputs from the settings file and the fixture's fields, so a test changes groups, format, range,
 * options or the output factory first and then calls Run. The Host hands RunConversion the
 * recorded messages and the fixture's current output factory, and counts statistics refreshes.
 * CollectOutput swaps that factory for an in-memory output, so a failed run's partial bytes and
 * its close count can be inspected.
 */
#include "ExportFixtures.h"

#include "export/ConversionRun.h"
#include "pdb/PDBClass.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/WorkRecordClass.h"

#include "PdbBuilder.h"
#include "UnwritableFile.h"
#ifndef _WIN32
#include "UnixSocket.h"
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>

using namespace exportfixtures;
using testsupport::PdbBuilder;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Builds an entry with only its date, stored day first, and its note set; every other field keeps
// its default.
Entry EntryOn(const char* date, const char* note) {
    Entry entry;
    entry.date = date;
    entry.note = note;
    return entry;
}

// Settings effective from 1 February 2002, exported in English as 02/01/2002, the second row of
// kContracts.
ContractSettings SecondContract() {
    ContractSettings settings;
    settings.effectiveDay = 1;
    settings.effectiveMonth = 2;
    settings.effectiveYear = 2002;
    return settings;
}

// A unit size of 30 gives the second contract row's 30; the default times give the first row's 15.
ContractTimes SecondTimes() {
    ContractTimes times;
    times.unitSize = 30;
    return times;
}

// The options export only the project short name, so the name is the one field set.
Project ProjectNamed(const char* name) {
    Project project;
    project.shortName = name;
    return project;
}

// Returned unbuilt so callers can either write it to a file or cut its Build() bytes, as the
// too-short case does; Alpha and Beta give kProjects.
PdbBuilder ProjectDatabaseBytes() {
    PdbBuilder projectDatabase;
    projectDatabase.name = "KovarinPrDB";
    projectDatabase.Add(ProjectNamed("Alpha").Bytes()).Add(ProjectNamed("Beta").Bytes());
    return projectDatabase;
}

// Each test gets a fresh folder with both databases, the settings file and an options file that
// exports seven fields; fields are initialised in declaration order, so dir exists before every
// path derived from it and host is built last.
class ConversionRun : public ::testing::Test {
protected:
    // Both databases are written before the settings name them, so a test that only changes fields
    // runs against a complete setup; the preload uses EXPECT, so a failed open is reported without
    // aborting construction.
    ConversionRun() {
        // A contract, an entry, a second contract between the entries, another entry.
        PdbBuilder main;
        main.Add(ContractSettings{}.Bytes())
            .Add(ContractTimes{}.Bytes())
            .Add(EntryOn("01.02.2000", "one").Bytes())
            .Add(SecondContract().Bytes())
            .Add(SecondTimes().Bytes())
            .Add(EntryOn("02.02.2000", "two").Bytes());
        main.WriteTo(source);
        ProjectDatabaseBytes().WriteTo(projects);
        // Run reads these names back from the settings file, not from source and destination, so a
        // test redirects a run by rewriting these entries.
        settings.WriteInputFile(source);
        settings.WriteOutputFile(destination);
        // Loaded when the source was chosen; the statistics read from it.
        EXPECT_EQ(mainDatabase.Open(source), TOpenResult::Opened);
    }

    // Reads source and destination from the settings file on each call and passes the fixture's
    // current groups, format, range and settings files, so changes made between calls take effect
    // on the next run; English dates come out month/day/year, German day.month.year.
    bool Run(const std::string& language = "English") {
        TConversionInputs inputs;
        inputs.source = settings.ReadInputFile();
        inputs.destination = settings.ReadOutputFile();
        inputs.format = format;
        inputs.groups = groups;
        inputs.range = {from, to};
        inputs.language = language;
        inputs.settingsFiles = settingsFiles;
        // Returns RunConversion's own result: false for a run that was refused or ended and
        // reported through messages, while errors it raises leave Run as exceptions.
        return RunConversion(
            inputs, {options, mainDatabase, projectDatabase, workRecord, contractRecord}, host);
    }

    // Routes RunConversion's callbacks back into the fixture, so messages, createOutput and
    // statisticsRefreshes reflect what the run asked for.
    struct Host : IConversionHost {
        explicit Host(ConversionRun& test) : test(test) {}
        platform::IMessages& Messages() override { return test.messages; }
        std::unique_ptr<IExportOutput> CreateOutput(const std::string& name,
                                                    TOutputMode mode) override {
            // Calls whatever factory the fixture holds at the moment of the call, so a test may
            // replace createOutput after the host exists.
            return test.createOutput(name, mode);
        }
        // Counted so tests can check that a successful run refreshes exactly once and a failed one
        // not at all; the header read makes a refresh touch the main database as the statistics
        // would.
        void ShowStatistics() override {
            ++test.statisticsRefreshes;
            // Reads the header, as the statistics do.
            test.mainDatabase.GetCreationDateText("English");
        }
        ConversionRun& test;
    };

    // The export goes to a collecting output instead of a file.
    TStringOutput& CollectOutput(std::optional<std::size_t> limit = std::nullopt) {
        // Each call replaces the shared buffer; the optional limit goes to TStringOutput, whose
        // writes fail past that many bytes, as the write-failure test shows.
        collected = std::make_shared<TStringOutput>(limit);
        // Records the count, name and mode of every output requested, so tests can prove that a
        // refused run never asked for one.
        createOutput = [this](const std::string& name,
                              TOutputMode mode) -> std::unique_ptr<IExportOutput> {
            ++outputsCreated;
            createdName = name;
            createdMode = mode;
            // The returned unique_ptr belongs to the run, so this wrapper holds a shared_ptr that
            // keeps the collected text alive for the test afterwards; only Write and Close are
            // forwarded.
            struct Forward : IExportOutput {
                std::shared_ptr<TStringOutput> to;
                void Write(std::string_view bytes) override { to->Write(bytes); }
                void Close() override { to->Close(); }
            };
            auto forward = std::make_unique<Forward>();
            forward->to = collected;
            return forward;
        };
        return *collected;
    }

    // dir.File gives a path inside the temporary folder; tests compare FolderNames(dir.Path()) to
    // prove that no stray or temporary file was left.
    TempDir dir;
    const std::string source = dir.File("KovarinDB.pdb");
    const std::string projects = dir.File("KovarinPrDB.pdb");
    const std::string destination = dir.File("export.csv");
    TIniClass settings{dir.File("KovarinToCSV.ini")};
    // Exactly these seven flags are set: contract start date and unit size laid out horizontally
    // with their header, the project short name, and the entry date and note; the expected strings
    // below depend on this set.
    TOptionsClass options =
        OptionsWithOnly(dir.File("options.ini"),
                        {TExportFlag::ContractHorizontalGroup, TExportFlag::ContractHeaderGroup,
                         TExportFlag::ContractStartDate, TExportFlag::ContractUnitsize,
                         TExportFlag::ProjectsShortName, TExportFlag::Date, TExportFlag::Note});
    // The six flags are, in order, contract header, contract data, project header, project data,
    // entry header and entry data; all on exports every group.
    TExportGroups groups{true, true, true, true, true, true};
    TExportFormat format = TExportFormat::Classic;
    // The whole of 2000, so both entries, 1 and 2 February 2000, are in range by default.
    TRangeDay from{2000, 1, 1};
    TRangeDay to{2000, 12, 31};
    std::vector<std::string> settingsFiles;
    platform::TRecordedMessages messages;
    TPDBClass mainDatabase;
    TPDBClass projectDatabase;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
    int statisticsRefreshes = 0;
    // Defaults to the real file factory; CollectOutput and several tests replace it.
    TExportOutputFactory createOutput = CreateExportFile;
    std::shared_ptr<TStringOutput> collected;
    int outputsCreated = 0;
    std::string createdName;
    TOutputMode createdMode = TOutputMode::Replacement;
    Host host{*this};
};

// One header line and one row per contract in database order: the defaults give 03/05/2001,15 and
// the second contract 02/01/2002,30, in month/day/year because Run defaults to English, each line
// ending in CR LF.
const std::string kContracts =
    "Start date,Unitsize (in minutes)\r\n03/05/2001,15\r\n02/01/2002,30\r\n";
const std::string kProjects = "Shortname\r\nAlpha\r\nBeta\r\n";
const std::string kEntries = "Date,Note\r\n02/01/2000,one\r\n02/02/2000,two\r\n";
// The full export in group order: contracts, then projects, then entries.
const std::string kEverything = kContracts + kProjects + kEntries;

// A successful run shows this one info message and nothing else.
const std::vector<platform::TRecordedMessages::Entry> kSuccess = {
    {platform::TRecordedMessages::Kind::Info, "Converting successful"}};

TEST_F(ConversionRun, WritesTheGroupsInTheirOrder) {
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination), kEverything);
    EXPECT_EQ(messages.Log(), kSuccess);
    // Exactly one statistics refresh after a successful run.
    EXPECT_EQ(statisticsRefreshes, 1);
}

TEST_F(ConversionRun, EachGroupFollowsItsOwnBoxes) {
    const struct {
        const char* name;
        TExportGroups groups;
        std::string expected;
    } cases[] = {
        {"nothing", {}, ""},
        {"data only",
         {false, true, false, true, false, true},
         "03/05/2001,15\r\n02/01/2002,30\r\nAlpha\r\nBeta\r\n02/01/2000,one\r\n02/02/2000,two\r\n"},
        {"contracts only", {true, true, false, false, false, false}, kContracts},
        {"projects only", {false, false, true, true, false, false}, kProjects},
        {"entries only", {false, false, false, false, true, true}, kEntries},
        {"headers without data",
         {true, false, true, false, true, false},
         "Start date,Unitsize (in minutes)\r\nShortname\r\nDate,Note\r\n"},
    };
    // The fixture is reused across cases, so each case clears the messages; every run overwrites
    // the destination, so it needs no cleanup.
    for (const auto& c : cases) {
        groups = c.groups;
        messages.Clear();
        EXPECT_TRUE(Run()) << c.name;
        EXPECT_EQ(ReadFileBytes(destination), c.expected) << c.name;
        EXPECT_EQ(messages.Log(), kSuccess) << c.name;
    }
}

// In the vertical layout the contract header alone writes nothing: the layout needs the contract
// data as well.
TEST_F(ConversionRun, TheVerticalLayoutNeedsTheContractData) {
    options.SetContractHorizontalGroup(false);
    groups = {true, false, false, false, false, false};
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination), "");

    groups = {true, true, false, false, true, true};
    // German gives German field names and day.month.year dates, as the expected prefix and entry
    // lines show.
    EXPECT_TRUE(Run("German"));
    const std::string written = ReadFileBytes(destination);
    // The second contract stands after the first entry: the rows stop before it.
    EXPECT_EQ(written.substr(0, 23), "Startdatum,05.03.2001\r\n");
    // Twenty line ends in all: three are the entry header and the two entries, so 17 come before
    // them.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 17 + 3);
    EXPECT_NE(written.find("\r\nDatum,Notiz\r\n01.02.2000,one\r\n02.02.2000,two\r\n"),
              std::string::npos);
}

// With no contract record in the database the horizontal contract header is still written,
// followed directly by the projects.
TEST_F(ConversionRun, AContractHeaderWithoutContractsStandsAlone) {
    PdbBuilder main;
    main.Add(EntryOn("01.02.2000", "one").Bytes());
    main.WriteTo(source);
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination), "Start date,Unitsize (in minutes)\r\n" + kProjects +
                                              "Date,Note\r\n02/01/2000,one\r\n");
}

TEST_F(ConversionRun, ATimesRecordAheadOfAnySettingsGetsEmptySettings) {
    ContractSettings shown; // what the contract list or dialog left in the shared decoder
    shown.effectiveYear = 1999;
    // Leaves a settings record for 1999 in the shared decoder, to show that the run does not pair
    // a leading times record with whatever settings the decoder last held.
    contractRecord.SetSettingsRecord(TRecordText(shown.Bytes()));
    PdbBuilder main;
    // A times record first, then a full contract: the first row gets empty settings, exported as
    // 00/00/0, with the default unit size 15, and the second pairs the default settings with the
    // second times.
    main.Add(ContractTimes{}.Bytes())
        .Add(ContractSettings{}.Bytes())
        .Add(ContractTimes{}.Bytes())
        .Add(EntryOn("01.02.2000", "one").Bytes());
    main.WriteTo(source);
    groups = {true, true, false, false, false, false};
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination),
              "Start date,Unitsize (in minutes)\r\n00/00/0,15\r\n03/05/2001,15\r\n");
}

// Replacing takes away all of the old 100000 bytes, not just their front, and a second run gives
// the same bytes again.
TEST_F(ConversionRun, ReplacesALongerFileAndRunsAgainTheSame) {
    WriteFileBytes(destination, std::string(100000, 'x'));
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination), kEverything);
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination), kEverything);

    // With no group at all the file is still created, empty.
    groups = {};
    EXPECT_TRUE(Run());
    EXPECT_TRUE(std::filesystem::exists(destination));
    EXPECT_EQ(std::filesystem::file_size(destination), 0u);
}

TEST_F(ConversionRun, AMissingNameStopsBeforeAnythingIsCreated) {
    const struct {
        const char* source;
        const char* destination;
        const char* message;
    } cases[] = {
        {"", "export.csv", "You need to set the source file"},
        {"", "", "You need to set the source file"},
        // A missing source would show its own message if it were read.
        {"missing.pdb", "", "You need to set the destination file"},
    };
    // The source is checked first: with both names empty only its message shows, and a source name
    // that does not exist is not opened when the destination is empty, so only the destination
    // message shows.
    for (const auto& c : cases) {
        settings.WriteInputFile(*c.source ? dir.File(c.source) : "");
        settings.WriteOutputFile(*c.destination ? dir.File(c.destination) : "");
        messages.Clear();
        EXPECT_FALSE(Run()) << c.message;
        EXPECT_EQ(messages.Errors(), std::vector<std::string>{c.message});
        EXPECT_TRUE(messages.Infos().empty());
        // destination is the fixture's export.csv, which the first case names; a refused run never
        // creates it.
        EXPECT_FALSE(std::filesystem::exists(destination));
        EXPECT_EQ(statisticsRefreshes, 0);
    }
}

// The run opens the project database itself; its absence is reported, but the project header is
// still written and the run still succeeds.
TEST_F(ConversionRun, AMissingProjectDatabaseLeavesTheHeaderAndGoesOn) {
    std::filesystem::remove(projects);
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(destination), kContracts + "Shortname\r\n" + kEntries);
    EXPECT_EQ(messages.Errors(), std::vector<std::string>{"File " + projects +
                                                          " does not exist. Please choose another "
                                                          "one."});
    EXPECT_EQ(messages.Infos(), std::vector<std::string>{"Converting successful"});
}

// The run opens the source once for every group; a source gone since it was chosen says so once
// and leaves the last export as it was.
TEST_F(ConversionRun, AVanishedMainDatabaseEndsTheRunBeforeAnythingIsWritten) {
    // The preload succeeded, so the failure below comes from the run reopening the file.
    ASSERT_TRUE(mainDatabase.IsLoaded());
    WriteFileBytes(destination, "the last export");
    std::filesystem::remove(source);
    EXPECT_FALSE(Run());
    EXPECT_EQ(messages.Errors(), std::vector<std::string>{"File " + source +
                                                          " does not exist. Please choose "
                                                          "another one."});
    EXPECT_TRUE(messages.Infos().empty());
    EXPECT_EQ(statisticsRefreshes, 0);
    EXPECT_EQ(ReadFileBytes(destination), "the last export");
    // No temporary file is left next to the export: the folder holds the project database, both
    // settings files and the untouched export, and nothing else.
    EXPECT_EQ(testsupport::FolderNames(dir.Path()),
              (std::set<std::string>{"KovarinPrDB.pdb", "KovarinToCSV.ini", "export.csv",
                                     "options.ini"}));
}

// What the run makes of each state of a database it opens itself, as the window's run does: a
// missing main database ends it after its message, a missing project database is told of and the
// run goes on; one too short for a record list passes in silence, as at the load; one the system
// refuses ends the run with the system's error. A run that ends leaves the last export.
TEST_F(ConversionRun, EachStateOfADatabaseFileEndsTheRunOrLetsItGoOn) {
    // Written: Run returns true and the export holds written; Ended: it returns false and the last
    // export stays; Raised: an EInOutError naming the file comes out of Run.
    enum class Outcome { Written, Ended, Raised };
    struct Case {
        const char* what;
        bool project; // the project database, else the main one
        std::function<void(const std::string& path)> make;
        Outcome outcome;
        // Whether the "does not exist" error message is expected for this case.
        bool missingMessage;
        std::string written = {}; // the export a run that goes on writes
    };
    // Writes only the first 81 bytes of a valid database to either path; the expectations show the
    // run then exports no records from it.
    const auto tooShort = [](const std::string& path) {
        WriteFileBytes(path, ProjectDatabaseBytes().Build().substr(0, 81));
    };
    // A folder at a database's name gets the same missing-file message as an absent file.
    const auto folder = [](const std::string& path) { std::filesystem::create_directory(path); };
    const auto none = [](const std::string&) {};
    const std::string withoutProjects = kContracts + "Shortname\r\n" + kEntries;
    std::vector<Case> cases = {
        {"missing main database", false, none, Outcome::Ended, true},
        {"main database a folder", false, folder, Outcome::Ended, true},
        {"main database too short", false, tooShort, Outcome::Written, false,
         "Start date,Unitsize (in minutes)\r\n" + kProjects + "Date,Note\r\n"},
        {"missing project database", true, none, Outcome::Written, true, withoutProjects},
        {"project database a folder", true, folder, Outcome::Written, true, withoutProjects},
        {"project database too short", true, tooShort, Outcome::Written, false, withoutProjects},
    };
#ifndef _WIN32
    // A socket is there, but nobody can open it as a file.
    std::optional<testsupport::UnixSocket> socket;
    // The socket lives in the optional until its case ends, so the path stays occupied while the
    // run tries to open it.
    const auto unreadable = [&socket](const std::string& path) { socket.emplace(path); };
    cases.push_back({"main database unreadable", false, unreadable, Outcome::Raised, false});
    cases.push_back({"project database unreadable", true, unreadable, Outcome::Raised, false});
#endif
    // Kept so every case can restore the main database it may have replaced.
    const std::string mainBytes = ReadFileBytes(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& file = c.project ? projects : source;
        WriteFileBytes(destination, "the last export");
        // Clears what stood at the path before make puts the case's state there; removing a
        // missing file does nothing.
        std::filesystem::remove(file);
        c.make(file);
        messages.Clear();
        if (c.outcome == Outcome::Raised) {
            try {
                Run();
                ADD_FAILURE() << "no error";
            } catch (const platform::EInOutError& error) {
                // The raised error carries the path of the database that could not be opened.
                EXPECT_EQ(error.FileName(), file);
            }
        } else {
            EXPECT_EQ(Run(), c.outcome == Outcome::Written);
        }
        const std::string missing = "File " + file + " does not exist. Please choose another one.";
        EXPECT_EQ(messages.Errors(), c.missingMessage ? std::vector<std::string>{missing}
                                                      : std::vector<std::string>{});
        // A run that ends, by message or exception, leaves the old destination bytes untouched.
        EXPECT_EQ(ReadFileBytes(destination),
                  c.outcome == Outcome::Written ? c.written : "the last export");
#ifndef _WIN32
        // The socket is closed before remove_all takes the path away.
        socket.reset();
#endif
        // remove_all also removes a folder the case made; both databases are rewritten so the next
        // case starts from the fixture's state.
        std::filesystem::remove_all(file);
        WriteFileBytes(source, mainBytes);
        ProjectDatabaseBytes().WriteTo(projects);
    }
}

// A database cut, grown or swapped while the run reads it gives an export of neither state: the
// run fails and the last export stays.
TEST_F(ConversionRun, ADatabaseThatChangesWhileItIsReadFailsTheRun) {
    // Kept so every case starts from the same main database.
    const std::string mainBytes = ReadFileBytes(source);
    const struct {
        const char* what;
        std::function<void()> change;
        std::string changed;
    } cases[] = {
        {"main database cut", [&] { std::filesystem::resize_file(source, mainBytes.size() - 40); },
         source},
#ifndef _WIN32 // Windows renames nothing over a file that is open
        {"main database replaced",
         [&] {
             // Renaming over the source makes the path name a different file while the run still
             // holds the old one open.
             WriteFileBytes(dir.File("new.pdb"), mainBytes);
             std::filesystem::rename(dir.File("new.pdb"), source);
         },
         source},
#endif
        {"project database grown",
         [&] { WriteFileBytes(projects, ReadFileBytes(projects) + "more"); }, projects},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(source, mainBytes);
        ProjectDatabaseBytes().WriteTo(projects);
        WriteFileBytes(destination, "the last export");
        messages.Clear();
        // The change comes while the entries are written, after every database was opened.
        createOutput = [&](const std::string& name, TOutputMode mode) {
            // Wraps the real file output and runs the case's change just before the sixth write
            // reaches the file; Commit and Abandon pass through, so the run's own replacement
            // decides what the destination ends up holding.
            struct ChangingOutput : IExportOutput {
                std::unique_ptr<IExportOutput> file;
                std::function<void()> change;
                std::size_t writes = 0;
                void Write(std::string_view bytes) override {
                    if (++writes == 6)
                        change();
                    file->Write(bytes);
                }
                void Close() override { file->Close(); }
                void Commit() override { file->Commit(); }
                void Abandon() noexcept override { file->Abandon(); }
            };
            auto output = std::make_unique<ChangingOutput>();
            output->file = CreateExportFile(name, mode);
            output->change = c.change;
            return output;
        };
        // The run notices the change and reports it once, naming the changed database, instead of
        // committing an export that mixes two states.
        EXPECT_FALSE(Run());
        EXPECT_EQ(messages.Errors(),
                  std::vector<std::string>{"The file " + c.changed +
                                           " changed while it was converted; nothing was "
                                           "written."});
        EXPECT_TRUE(messages.Infos().empty());
        EXPECT_EQ(ReadFileBytes(destination), "the last export");
    }
}

TEST_F(ConversionRun, TheDateRangeChoosesTheEntries) {
    // Only the entries, so each expected text is the entry header followed by the chosen lines.
    groups = {false, false, false, false, true, true};
    const struct {
        TRangeDay from, to;
        std::string lines;
    } cases[] = {
        {{2000, 2, 1}, {2000, 2, 2}, "02/01/2000,one\r\n02/02/2000,two\r\n"},
        {{2000, 2, 2}, {2000, 2, 2}, "02/02/2000,two\r\n"},
        {{2000, 1, 1}, {2000, 2, 1}, "02/01/2000,one\r\n"},
        {{2000, 2, 3}, {2000, 12, 31}, ""},
        {{2000, 2, 2}, {2000, 2, 1}, ""}, // "From:" after "To:"
        {{1990, 1, 1}, {1990, 1, 1}, ""}, // what a fresh settings file holds
    };
    // Both ends are inclusive: 1 to 2 February takes both entries, a range ending on 1 February
    // still takes the first, and a From after To selects nothing without an error.
    for (const auto& c : cases) {
        from = c.from;
        to = c.to;
        EXPECT_TRUE(Run());
        EXPECT_EQ(ReadFileBytes(destination), "Date,Note\r\n" + c.lines);
    }
}

TEST_F(ConversionRun, ARangeThatLeavesOutEveryEntryWarnsOnceTheFileIsWritten) {
    groups = {false, false, false, false, true, true};
    // Both entries are counted, and the span they cover is given in the run's date form.
    const std::string holds = "; the database holds 2 work entries from ";
    const struct {
        TRangeDay from, to;
        const char* language;
        std::string warning; // empty: none
    } cases[] = {
        {{2000, 2, 3}, {2000, 12, 31}, "English",
         "Warning: no work entry lies between 02/03/2000 and 12/31/2000" + holds +
             "02/01/2000 to 02/02/2000."},
        // A fresh settings file's range, in the German date form.
        {{1990, 1, 1}, {1990, 1, 1}, "German",
         "Warning: no work entry lies between 01.01.1990 and 01.01.1990" + holds +
             "01.02.2000 to 02.02.2000."},
        {{2000, 2, 2}, {2000, 2, 1}, "English",
         "Warning: no work entry lies between 02/02/2000 and 02/01/2000" + holds +
             "02/01/2000 to 02/02/2000."},
        // The command line's open ends are the first and last day of the calendar.
        {{1, 1, 1}, {2000, 1, 31}, "English",
         "Warning: no work entry lies between the beginning and 01/31/2000" + holds +
             "02/01/2000 to 02/02/2000."},
        {{2000, 3, 1}, {9999, 12, 31}, "German",
         "Warning: no work entry lies between 01.03.2000 and the end" + holds +
             "01.02.2000 to 02.02.2000."},
        {{2000, 2, 2}, {2000, 2, 2}, "English", ""},
        {{1, 1, 1}, {9999, 12, 31}, "English", ""},
    };
    // The warning comes once the file holds everything, before the success message.
    struct TFileAtWarning : platform::TRecordedMessages {
        // Reads the destination at the moment the warning is shown, so the test can compare it
        // with the finished file.
        std::string file, bytes;
        void ShowWarning(const std::string& text) override {
            bytes = ReadFileBytes(file);
            TRecordedMessages::ShowWarning(text);
        }
    };
    for (const auto& c : cases) {
        from = c.from;
        to = c.to;
        // A fresh recorder per case, so its log holds only this run's messages.
        TFileAtWarning seen;
        seen.file = destination;
        // A reader never loaded, unlike the fixture's mainDatabase, so the run opens the source
        // itself; TConversionHost takes the place of the fixture's Host, built on the recorder.
        TPDBClass reader;
        TConversionInputs inputs;
        inputs.source = source;
        inputs.destination = destination;
        inputs.groups = groups;
        inputs.range = {from, to};
        inputs.language = c.language;
        TConversionHost host(seen);
        ASSERT_TRUE(RunConversion(
            inputs, {options, reader, projectDatabase, workRecord, contractRecord}, host));
        using Kind = platform::TRecordedMessages::Kind;
        std::vector<platform::TRecordedMessages::Entry> expected;
        // When a warning is expected it comes before the success info.
        if (!c.warning.empty())
            expected.push_back({Kind::Warning, c.warning});
        expected.push_back({Kind::Info, "Converting successful"});
        EXPECT_EQ(seen.Log(), expected) << c.warning;
        if (!c.warning.empty()) {
            // The bytes seen at the warning equal the final file, so the warning follows the
            // complete write.
            EXPECT_EQ(seen.bytes, ReadFileBytes(destination));
        }
    }
}

TEST_F(ConversionRun, NoWarningWithoutEntriesToLeaveOut) {
    from = {2001, 1, 1};
    // Entry data not asked for, or a database that holds no entry.
    groups = {false, false, false, false, true, false};
    EXPECT_TRUE(Run());
    EXPECT_EQ(messages.Log(), kSuccess);
    messages.Clear();
    PdbBuilder contractsOnly;
    // A contract and no entry: all groups on with the 2001 range still give no warning.
    contractsOnly.Add(ContractSettings{}.Bytes()).Add(ContractTimes{}.Bytes());
    contractsOnly.WriteTo(source);
    groups = {true, true, true, true, true, true};
    EXPECT_TRUE(Run());
    EXPECT_EQ(messages.Log(), kSuccess);
}

TEST_F(ConversionRun, AnEntryDateThatIsNoDayEndsTheRunAndLeavesTheLastExport) {
    PdbBuilder main;
    // 31.02.2000 is no calendar day; it lies between two valid entries, so the error comes in the
    // middle of the export.
    main.Add(ContractSettings{}.Bytes())
        .Add(ContractTimes{}.Bytes())
        .Add(EntryOn("01.02.2000", "one").Bytes())
        .Add(EntryOn("31.02.2000", "bad").Bytes())
        .Add(EntryOn("02.02.2000", "two").Bytes());
    main.WriteTo(source);
    WriteFileBytes(destination, "the last export");
    // The exception leaves Run with no message and no statistics refresh.
    EXPECT_THROW(Run(), platform::EConvertError);
    EXPECT_EQ(ReadFileBytes(destination), "the last export");
    EXPECT_TRUE(messages.Log().empty());
    EXPECT_EQ(statisticsRefreshes, 0);
    // Without an old export, the failing run creates no file at all.
    std::filesystem::remove(destination);
    EXPECT_THROW(Run(), platform::EConvertError);
    EXPECT_FALSE(std::filesystem::exists(destination));

    // The same run into a stream (a pipe, a device): it keeps the lines before the error and is
    // closed before the error goes on.
    TStringOutput& out = CollectOutput();
    EXPECT_THROW(Run(), platform::EConvertError);
    // The stream keeps everything up to the first entry, the last line before the bad date.
    EXPECT_EQ(out.text, "Start date,Unitsize (in minutes)\r\n03/05/2001,15\r\n" + kProjects +
                            "Date,Note\r\n02/01/2000,one\r\n");
    // Closed exactly once, although the run ends with an exception.
    EXPECT_EQ(out.closeCount, 1);
}

TEST_F(ConversionRun, ASelectorWithoutARealDayEndsTheRunAtTheFirstEntry) {
    // 29 February 2001 does not exist, 2001 not being a leap year; the error comes at the first
    // entry, after the entry header was written.
    from = {2001, 2, 29};
    TStringOutput& out = CollectOutput();
    EXPECT_THROW(Run(), platform::EDateError);
    EXPECT_EQ(out.text, kContracts + kProjects + "Date,Note\r\n");
    EXPECT_EQ(out.closeCount, 1);
    EXPECT_TRUE(messages.Log().empty());
}

TEST_F(ConversionRun, AFailedWriteEndsTheRunAndAStreamKeepsTheBytesWrittenSoFar) {
    // Limits at nothing, inside the first header, exactly the contracts, twelve bytes into the
    // projects and one byte short of the whole; in each case the stream keeps exactly the first
    // limit bytes.
    for (std::size_t limit : {std::size_t{0}, std::size_t{5}, kContracts.size(),
                              kContracts.size() + 12, kEverything.size() - 1}) {
        TStringOutput& out = CollectOutput(limit);
        messages.Clear();
        EXPECT_THROW(Run(), platform::EInOutError) << limit;
        EXPECT_EQ(out.text, kEverything.substr(0, limit));
        EXPECT_EQ(out.closeCount, 1) << limit;
        EXPECT_TRUE(messages.Log().empty()) << limit;
        EXPECT_EQ(statisticsRefreshes, 0) << limit;
    }
    // With room for everything the same output succeeds.
    TStringOutput& out = CollectOutput(kEverything.size());
    // A limit equal to the export's size is enough: a run that fills it exactly succeeds.
    EXPECT_TRUE(Run());
    EXPECT_EQ(out.text, kEverything);
    // The factory gets the destination name as stored in the settings file.
    EXPECT_EQ(createdName, destination);
    // A file takes its name whole; a named pipe or a device is written as the run goes.
    EXPECT_EQ(createdMode, TOutputMode::Replacement);
#ifndef _WIN32
    CollectOutput();
    // /dev/null is a device, not a regular file, so the run asks for an in-place output.
    settings.WriteOutputFile("/dev/null");
    EXPECT_TRUE(Run());
    EXPECT_EQ(createdMode, TOutputMode::InPlace);
#endif
}

TEST_F(ConversionRun, AFailedCloseIsAFailedRun) {
    // Accepts every write and fails only on Close; the run treats that as a failure and shows no
    // success message.
    struct FailingClose : IExportOutput {
        void Write(std::string_view) override {}
        void Close() override { throw platform::EInOutError("No space left on device", "x"); }
    };
    createOutput = [](const std::string&, TOutputMode) { return std::make_unique<FailingClose>(); };
    EXPECT_THROW(Run(), platform::EInOutError);
    EXPECT_TRUE(messages.Log().empty());
    EXPECT_EQ(statisticsRefreshes, 0);
}

TEST_F(ConversionRun, ADestinationThatCannotBeCreatedRaisesBeforeAnyGroup) {
    // The folder in this name does not exist, so the output cannot be created and the error leaves
    // Run.
    settings.WriteOutputFile(dir.File("no-such-folder/export.csv"));
    // Had a group run, the missing source would have shown its message.
    settings.WriteInputFile(dir.File("missing.pdb"));
    EXPECT_THROW(Run(), platform::EInOutError);
    // No message at all: the missing source was never opened.
    EXPECT_TRUE(messages.Log().empty());
}

TEST_F(ConversionRun, ASourceDatabaseIsRefusedAsDestination) {
    std::filesystem::create_directory(dir.File("sub"));
    // Links to each database, one of them from a subfolder, so the check compares the files
    // themselves, not only the spellings.
    testsupport::MakeLink(source, dir.File("link-to-main.pdb"));
    testsupport::MakeLink(projects, dir.File("sub/link-to-projects.pdb"));
    const std::string mainBytes = ReadFileBytes(source);
    const std::string projectBytes = ReadFileBytes(projects);
    // Each spelling leads to one of the two databases: dot segments, a doubled separator, a parent
    // step and links.
    const std::string cases[] = {
        source,
        dir.Path() + "/./KovarinDB.pdb",
        dir.Path() + "//KovarinDB.pdb",
        dir.Path() + "/sub/../KovarinDB.pdb",
        dir.File("link-to-main.pdb"),
#ifdef _WIN32 // Windows' own spellings
        dir.Path() + "\\sub\\..\\KOVARINDB.PDB",
#endif
        projects,
        dir.File("sub/link-to-projects.pdb"),
    };
    for (const auto& name : cases) {
        settings.WriteOutputFile(name);
        messages.Clear();
        CollectOutput();
        // Reset after CollectOutput, so the count shows that the refusal comes before any output
        // is asked for.
        outputsCreated = 0;
        EXPECT_FALSE(Run()) << name;
        EXPECT_EQ(messages.Errors(),
                  std::vector<std::string>{"The destination file " + name +
                                           " is a source database. Please choose another one."});
        EXPECT_TRUE(messages.Infos().empty());
        EXPECT_EQ(outputsCreated, 0) << name;
        EXPECT_EQ(ReadFileBytes(source), mainBytes);
        EXPECT_EQ(ReadFileBytes(projects), projectBytes);
    }
    EXPECT_EQ(statisticsRefreshes, 0);

    // Through the real file as well: the source keeps every byte.
    createOutput = CreateExportFile;
    // With the real file factory, a refused run through the link leaves the source byte for byte
    // as it was.
    settings.WriteOutputFile(dir.File("link-to-main.pdb"));
    EXPECT_FALSE(Run());
    EXPECT_EQ(ReadFileBytes(source), mainBytes);

    // The project database's name even before that file exists: a later run would read the
    // export as a damaged project database.
    std::filesystem::remove(projects);
    for (const std::string& name : {projects, dir.Path() + "/sub/../KovarinPrDB.pdb"}) {
        settings.WriteOutputFile(name);
        messages.Clear();
        EXPECT_FALSE(Run()) << name;
        EXPECT_EQ(messages.Errors(),
                  std::vector<std::string>{"The destination file " + name +
                                           " is a source database. Please choose another one."});
        EXPECT_FALSE(std::filesystem::exists(projects));
    }
}

TEST_F(ConversionRun, GroupsFromTheOptionsCountAHeaderAsData) {
    // Every group option off, then some turned on; FromOptions maps the stored options to the six
    // flags.
    TOptionsClass stored = OptionsWithAll(dir.File("groups.ini"), false);
    stored.SetContractHeaderGroup(true);
    stored.SetProjectGroup(true);
    stored.SetRecordHeaderGroup(true);
    stored.SetRecordGroup(true);
    const TExportGroups g = TExportGroups::FromOptions(stored);
    // The contract header option alone turns on both contract flags.
    EXPECT_TRUE(g.contractHeader && g.contractData);
    // The project option gives the project data without its header.
    EXPECT_TRUE(!g.projectHeader && g.projectData);
    EXPECT_TRUE(g.entryHeader && g.entryData);
    const TExportGroups none = TExportGroups::FromOptions(OptionsWithAll(dir.File("n.ini"), false));
    EXPECT_FALSE(none.contractHeader || none.contractData || none.projectHeader ||
                 none.projectData || none.entryHeader || none.entryData);
}

} // namespace

namespace {

TEST_F(ConversionRun, FailedWorkbooksReleaseEverythingTheyOpened) {
    PdbBuilder main;
    // No contract and a bad second entry, so every run fails there, after the first entry was
    // written.
    main.Add(EntryOn("01.02.2000", "one").Bytes()).Add(EntryOn("31.02.2000", "bad").Bytes());
    main.WriteTo(source);
    const std::string workbook = dir.File("export.xlsx");
    WriteFileBytes(workbook, "the old workbook");
    settings.WriteOutputFile(workbook);
    format = TExportFormat::Workbook;
    // One sheet a group: each failed run would keep a temporary file of the library's open per
    // sheet, which the window, running for hours, would never get back. (The database readers keep
    // the files they opened last, one each.)
    EXPECT_THROW(Run(), platform::EConvertError);
    // Counted after one failed run, so the files the database readers keep open are already
    // included; five more failed runs must add none.
    const int before = testsupport::OpenDescriptorCount();
    for (int run = 0; run < 5; ++run)
        EXPECT_THROW(Run(), platform::EConvertError);
    EXPECT_EQ(testsupport::OpenDescriptorCount(), before);
    // The old workbook keeps its bytes and no temporary file is left, as the folder listing shows.
    EXPECT_EQ(ReadFileBytes(workbook), "the old workbook");
    EXPECT_EQ(testsupport::FolderNames(dir.Path()),
              (std::set<std::string>{"KovarinDB.pdb", "KovarinPrDB.pdb", "KovarinToCSV.ini",
                                     "export.xlsx", "options.ini"}));
}

// Writes through the real files, but the commit of the file whose name ends so fails.
struct CommitFailsFor : IExportOutput {
    // Opens the real export file at once; the suffix is matched against the full name, so
    // "-projects.csv" picks out the project group's file.
    CommitFailsFor(const std::string& name, TOutputMode mode, const std::string& failing)
        : file(CreateExportFile(name, mode)), fails(name.ends_with(failing)) {}
    void Write(std::string_view bytes) override { file->Write(bytes); }
    void Close() override { file->Close(); }
    // Throws before passing the commit on, so the real file never takes its place.
    void Commit() override {
        if (fails)
            throw platform::EInOutError("Input/output error", "projects");
        file->Commit();
    }
    void Abandon() noexcept override { file->Abandon(); }
    std::unique_ptr<IExportOutput> file;
    bool fails;
};

TEST_F(ConversionRun, Rfc4180FilesTakeTheirPlacesOnlyWhenTheWholeRunSucceeded) {
    // Each group goes to its own file, named from the destination's stem with -contracts,
    // -projects or -entries; the old files stay until the whole run succeeds.
    format = TExportFormat::Rfc4180;
    const std::string contracts = dir.File("export-contracts.csv");
    const std::string projectFile = dir.File("export-projects.csv");
    const std::string entries = dir.File("export-entries.csv");
    WriteFileBytes(contracts, "old contracts");
    WriteFileBytes(entries, "old entries");
    const auto namesBefore = testsupport::FolderNames(dir.Path());

    // A group file that is a folder: refused before anything is created.
    std::filesystem::create_directory(projectFile);
    // A folder at the projects file's name raises an error naming that file, and no group file was
    // created or changed.
    try {
        Run();
        ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(error.FileName(), projectFile);
    }
    std::filesystem::remove(projectFile);
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), namesBefore);
    EXPECT_EQ(ReadFileBytes(contracts), "old contracts");

    // An entry that fails after the contracts and projects were written.
    PdbBuilder main;
    main.Add(ContractSettings{}.Bytes()).Add(ContractTimes{}.Bytes());
    // The contract is valid and the entry date is not, so the failure comes after the contract and
    // project files were written.
    main.Add(EntryOn("31.02.2000", "bad").Bytes());
    main.WriteTo(dir.File("BrokenDB.pdb"));
    settings.WriteInputFile(dir.File("BrokenDB.pdb"));
    EXPECT_THROW(Run(), platform::EConvertError);
    EXPECT_EQ(ReadFileBytes(contracts), "old contracts");
    EXPECT_EQ(ReadFileBytes(entries), "old entries");
    // The projects file, which had no old version, is not left behind either.
    EXPECT_EQ(testsupport::FolderNames(dir.Path()).count("export-projects.csv"), 0u);
    settings.WriteInputFile(source);

    // A file that cannot take its place after the first did: the rest stay as they were, and the
    // message says which are new.
    createOutput = [](const std::string& name, TOutputMode mode) {
        return std::make_unique<CommitFailsFor>(name, mode, "-projects.csv");
    };
    try {
        Run();
        ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& error) {
        // The message names the failing file and lists the files already replaced.
        EXPECT_EQ(std::string(error.what()),
                  "File projects: Input/output error; already replaced: " + contracts);
    }
    const std::string newContracts = ReadFileBytes(contracts);
    EXPECT_EQ(ReadFileBytes(entries), "old entries");
    EXPECT_FALSE(std::filesystem::exists(projectFile));

    createOutput = CreateExportFile;
    // A full run gives contracts the same bytes as the partial one and at last creates the
    // projects file.
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFileBytes(contracts), newContracts);
    EXPECT_NE(ReadFileBytes(projectFile).find("Alpha"), std::string::npos);
    EXPECT_NE(ReadFileBytes(entries).find("two"), std::string::npos);
    auto names = namesBefore;
    names.insert({"BrokenDB.pdb", "export-projects.csv"});
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), names);
}

// Two group files that are one file would keep the last group alone; the run is refused before
// anything is made.
TEST_F(ConversionRun, Rfc4180GroupFilesThatAreOneFileAreRefused) {
    format = TExportFormat::Rfc4180;
    const std::string contracts = dir.File("export-contracts.csv");
    const std::string entries = dir.File("export-entries.csv");
    const struct {
        const char* what;
        void (*link)(const std::string&, const std::string&);
    } cases[] = {
        {"hard link", [](const std::string& a,
                         const std::string& b) { std::filesystem::create_hard_link(a, b); }},
#ifndef _WIN32 // a link needs rights Windows users seldom have
        {"symbolic link",
         [](const std::string& a, const std::string& b) { std::filesystem::create_symlink(a, b); }},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(contracts);
        std::filesystem::remove(entries);
        WriteFileBytes(entries, "old entries");
        // Makes the contracts file's name lead to the existing entries file.
        c.link(entries, contracts);
        messages.Clear();
        EXPECT_FALSE(Run());
        EXPECT_EQ(messages.Errors(), std::vector<std::string>{"The files " + contracts + " and " +
                                                              entries + " are the same file."});
        // The refused run leaves the entries file as it was and never creates the projects file.
        EXPECT_EQ(ReadFileBytes(entries), "old entries");
        EXPECT_FALSE(std::filesystem::exists(dir.File("export-projects.csv")));
    }
}

TEST_F(ConversionRun, EverySettingsFileIsRefusedEvenBeforeItExists) {
    std::filesystem::create_directory(dir.File("other"));
    const std::string windows = dir.File("other/KovarinToCSV.ini");
    // The fixture's own settings file and one in another folder that does not exist yet; the run
    // gets both names.
    settingsFiles = {dir.File("KovarinToCSV.ini"), windows};
#ifdef _WIN32 // a link needs rights Windows users seldom have: a name in another spelling instead
    // Differs from the projects group file's name only in case, which the platform treats as the
    // same file.
    settingsFiles.push_back(dir.File("Export-Projects.CSV"));
#else
    // A dangling link: the projects group file's name leads to the settings file that does not
    // exist yet.
    std::filesystem::create_symlink(windows, dir.File("export-projects.csv"));
#endif
    const struct {
        TExportFormat format;
        std::string destination;
        std::string refused;
    } cases[] = {
        {TExportFormat::Classic, windows, windows},
        {TExportFormat::Workbook, dir.File("other/../other/KovarinToCSV.ini"),
         dir.File("other/../other/KovarinToCSV.ini")},
        // A group file's name that leads to it.
        {TExportFormat::Rfc4180, destination, dir.File("export-projects.csv")},
    };
    for (const auto& c : cases) {
        format = c.format;
        settings.WriteOutputFile(c.destination);
        messages.Clear();
        EXPECT_FALSE(Run()) << c.destination;
        EXPECT_EQ(messages.Errors(),
                  std::vector<std::string>{"The destination file " + c.refused +
                                           " is the settings file. Please choose another one."});
        // The refused run never creates the settings file, through the link or otherwise, nor any
        // group file.
        EXPECT_FALSE(std::filesystem::exists(windows));
        EXPECT_FALSE(std::filesystem::exists(dir.File("export-contracts.csv")));
    }
}

} // namespace
