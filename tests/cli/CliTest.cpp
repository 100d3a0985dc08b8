/*
 * Runs the command-line front end end to end against a small source pair written into a temporary
 * folder for each test. The main database holds two contracts and three entries, and the project
 * database holds two projects. Each test builds an argument list and runs it through RunCli, then
 * checks the status, standard output, standard error and the files left in the folder. Convert is
 * compared with the window's conversion run on the same settings, and then checked for date
 * options, settings lookup and each failure path. Info and list are checked for their captions,
 * and a few tests start the built program through the shell so that its real exit status is seen.
 */
#include "Cli.h"
#include "CliRun.h"

#include "export/ConversionRun.h"
#include "export/OptionsClass.h"
#include "pdb/PDBClass.h"
#include "platform/Dates.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/IniClass.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>

using testsupport::PdbBuilder;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

using clitest::Entry;
using clitest::RunCli;

// A source pair with two contracts, entries over three days and two projects.
class CliTest : public testing::Test {
protected:
    // Each contract is two records, settings then times, and both stand before the work entries.
    // The seven records in all are what info reports as its entry count.
    void SetUp() override {
        PdbBuilder main;
        // Info prints these three dates as 24.12.2000, 05.03.2001 and 06.03.2001 in German, and in
        // month/day/year order in English.
        main.creationDate = testsupport::PdbSeconds(2000, 12, 24);
        main.modificationDate = testsupport::PdbSeconds(2001, 3, 5);
        main.backupDate = testsupport::PdbSeconds(2001, 3, 6);
        main.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
        main.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
        // Three entries on consecutive February days, so a date range can be checked by which
        // dates appear. The first note starts with a minus sign.
        main.Add(Entry("01.02.2001", "-first")).Add(Entry("02.02.2001", "a, b")).Add(Entry("03.02.2001"));
        main.WriteTo(source);
        PdbBuilder projects;
        testsupport::ProjectFields second;
        second.shortName = "Zweite";
        // A single Windows-1252 byte, not UTF-8. List projects prints this name as Büro, so the
        // listing converts it.
        second.longName = "B\xFCro";
        projects.Add(testsupport::ProjectBytes()).Add(testsupport::ProjectBytes(second));
        projects.WriteTo(projectSource);
    }

    // Each test gets its own temporary folder. The three paths below are only names in it, and
    // only the two sources exist after SetUp.
    TempDir dir;
    std::string source = dir.File("KovarinDB.pdb");
    std::string projectSource = dir.File("KovarinPrDB.pdb");
    // Never created by SetUp. The failure tests check that it still does not exist after a refused
    // run.
    std::string destination = dir.File("out.csv");
};

TEST_F(CliTest, ConvertWritesWhatTheWindowsRunWritesWithTheSameSettings) {
    const std::string settingsFile = dir.File("KovarinToCSV.ini");
    // The range is 02.02.2001 to 03.02.2001, with notes off and contracts laid out vertically. The
    // same file feeds both the window's run and the command.
    WriteFileBytes(settingsFile, "[ExportOptions1]\nSYear=2001\nSMonth=2\nSDay=2\nEYear=2001\n"
                                 "EMonth=2\nEDay=3\nNote=0\nContractHorizontalGroup=0\n"
                                 "ProjectHeaderGroup=1\nProjectGroup=0\n");
    // The whole comparison runs once per language, because German writes 03.02.2001 where English
    // writes 02/03/2001.
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        // The window's way: names and dates from the settings file, groups from its check boxes
        // (a set "Kopf" has ticked its "Daten").
        TIniClass settings(settingsFile);
        // The window's run gets its own output file, window.csv, so it does not write the file
        // that the command writes.
        settings.WriteInputFile(source);
        settings.WriteOutputFile(dir.File("window.csv"));
        TOptionsClass options(settings);
        platform::TRecordedMessages messages;
        TPDBClass mainDatabase, projectDatabase;
        TWorkRecordClass work;
        TContractRecordClass contract;
        TConversionInputs inputs;
        inputs.source = settings.ReadInputFile();
        inputs.destination = settings.ReadOutputFile();
        // All six groups are on. The command must reach the same result from the settings file
        // alone.
        inputs.groups = {true, true, true, true, true, true};
        inputs.range = {TRangeDay::Of(settings.ReadStartDate()),
                        TRangeDay::Of(settings.ReadEndDate())};
        inputs.language = language;
        // Messages go to the recorded sink, so the window's run prints nothing to the test's
        // streams.
        TConversionHost host(messages);
        // The window's run writes window.csv before the command writes out.csv, and the two files
        // must then be equal byte for byte.
        ASSERT_TRUE(RunConversion(
            inputs, {options, mainDatabase, projectDatabase, work, contract}, host));

        const auto result = RunCli({"convert", source, "-o", destination, "--settings",
                                    settingsFile, "--language", language});
        EXPECT_EQ(result.status, 0) << result.err;
        // Standard error holds exactly the success line, so no warning was raised for this range.
        EXPECT_EQ(result.err, "Converting successful\n");
        const std::string expected = ReadFileBytes(dir.File("window.csv"));
        EXPECT_EQ(ReadFileBytes(destination), expected);
        // The date range held: only the entries of 2 and 3 February.
        EXPECT_EQ(expected.find("01.02.2001"), std::string::npos);
        // Both spellings of the excluded first day are searched for, because the language decides
        // the format.
        EXPECT_EQ(expected.find("01/02/2001"), std::string::npos);
        EXPECT_NE(expected.find(language == std::string("German") ? "03.02.2001" : "02/03/2001"),
                  std::string::npos);
    }
}

TEST_F(CliTest, ConvertWithoutSettingsExportsEverythingAndWritesNoSettings) {
    // The working folder is where a settings file would be looked for. None is there, so every
    // group and no date bound apply.
    testsupport::ScopedCurrentDirectory cd(dir.Path());
    const auto result = RunCli({"convert", source, "-o", destination});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string csv = ReadFileBytes(destination);
    for (const char* date : {"01.02.2001", "02.02.2001", "03.02.2001"})
        EXPECT_NE(csv.find(date), std::string::npos) << date;
    // The row is checked together with the CRLF ending that the classic format writes.
    EXPECT_NE(csv.find(", -first\r\n"), std::string::npos); // the note protected
    // The header captions of the project and contract groups show that those groups are written
    // even without a settings file.
    EXPECT_NE(csv.find("Kurzname,Langname"), std::string::npos);
    EXPECT_NE(csv.find("Startdatum,Wochenarbeitszeit"), std::string::npos);
    // The run uses default settings but must not leave a settings file behind in the working
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir.File("KovarinToCSV.ini")));
}

TEST_F(CliTest, ConvertDateOptionsOverrideTheSettingsPerEnd) {
    const std::string settingsFile = dir.File("s.ini");
    // Only an end bound of 02.02.2001 is set. The cases below show that --from and --to each
    // replace just their own end.
    WriteFileBytes(settingsFile, "[ExportOptions1]\nEYear=2001\nEMonth=2\nEDay=2\n");
    struct Case {
        std::vector<std::string> extra;
        std::vector<const char*> present, absent;
    };
    // With no options, 01.02 and 02.02 lie within the settings' end. --from 2001-02-02 keeps that
    // end and leaves only 02.02. --to 2001-12-31 lifts the end, so 03.02 returns. A reversed range
    // still exits 0 but writes no entry.
    const Case cases[] = {
        {{}, {"01.02.2001", "02.02.2001"}, {"03.02.2001"}},                    // from: no bound
        {{"--from", "2001-02-02"}, {"02.02.2001"}, {"01.02.2001", "03.02.2001"}},
        {{"--to", "2001-12-31"}, {"01.02.2001", "03.02.2001"}, {}},
        {{"--from", "2001-02-04", "--to", "2001-02-01"}, {}, {"01.02.2001", "02.02.2001"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"convert", source, "-o", destination, "--settings",
                                         settingsFile};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        // Every case overwrites the same destination, so each check reads only that run's output.
        ASSERT_EQ(RunCli(args).status, 0);
        const std::string csv = ReadFileBytes(destination);
        for (const char* date : c.present)
            EXPECT_NE(csv.find(date), std::string::npos) << date;
        for (const char* date : c.absent)
            EXPECT_EQ(csv.find(date), std::string::npos) << date;
    }
}

TEST_F(CliTest, FailuresGoToStandardErrorWithAStatus) {
    const std::string folder = dir.Path();
    // Month 13 fails the date check of the settings file.
    WriteFileBytes(dir.File("bad.ini"), "[ExportOptions1]\nSMonth=13\n");
    WriteFileBytes(dir.File("word.ini"), "[ExportOptions1]\nSYear=abc\n");
    WriteFileBytes(dir.File("huge.ini"), "[ExportOptions1]\nNote=0\n");
    // The file is 2^24 + 1 bytes, and the run refuses it on its size, naming the byte count in the
    // message.
    std::filesystem::resize_file(dir.File("huge.ini"), 16777217); // a hole: no room on disk
    PdbBuilder foreign;
    // The creator is set away from the builder's default, and the file is then refused as not a
    // Kovarin-database.
    foreign.creator = "abcd";
    foreign.Add("0x");
    foreign.WriteTo(dir.File("foreign.pdb"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of standard error
    };
    // Status 1 marks a failure while running, and status 2 a usage error found in the arguments.
    // The expected text need only appear somewhere in standard error.
    const Case cases[] = {
        {{"convert", dir.File("none.pdb"), "-o", destination}, 1,
         "File " + dir.File("none.pdb") + " does not exist. Please choose another one."},
        {{"convert", folder, "-o", destination}, 1,
         "File " + folder + " is a folder. Please choose another one."},
        {{"info", folder}, 1, "File " + folder + " is a folder."},
        {{"list", "projects", folder}, 1, "File " + folder + " is a folder."},
        {{"convert", source, "-o", destination, "--settings", folder}, 1,
         "The settings file " + folder + " is a folder."},
        {{"convert", dir.File("foreign.pdb"), "-o", destination}, 1,
         "The file " + dir.File("foreign.pdb") + " is not a Kovarin-database"},
        {{"convert", source, "-o", source}, 1,
         "The destination file " + source + " is a source database. Please choose another one."},
        {{"convert", source, "-o", dir.File("no/such/folder/out.csv")}, 1, "no/such/folder/out.csv"},
        {{"convert", source, "-o", destination, "--settings", dir.File("bad.ini")}, 1, "date"},
        {{"convert", source, "-o", destination, "--settings", dir.File("word.ini")}, 1,
         "'abc' is not a valid integer value"},
        {{"convert", source, "-o", destination, "--settings", dir.File("none.ini")}, 1,
         "none.ini does not exist"},
        // Opens, but every read fails: not taken as a file without keys.
        {{"convert", source, "-o", destination, "--settings", "/proc/self/mem"}, 1,
         "The settings file /proc/self/mem cannot be read."},
        {{"convert", source, "-o", destination, "--settings", dir.File("huge.ini")}, 1,
         "The settings file " + dir.File("huge.ini") +
             " is too large to be a settings file (16777217 bytes).\n"},
        {{"convert", source, "-o", destination, "--settings", dir.File("word.ini"),
          "--user-settings"},
         2, "--user-settings"},
        {{"convert", source}, 2, "--output"},
        {{"convert", source, "-o", destination, "--from", "2001-02-30"}, 2, "YYYY-MM-DD"},
        {{"convert", source, "-o", destination, "--from", "1.2.2001"}, 2, "YYYY-MM-DD"},
        {{"convert", source, "-o", destination, "--from", "2001-2-021"}, 2, "YYYY-MM-DD"},
        {{"convert", source, "-o", destination, "--to", "+001-02-03"}, 2, "YYYY-MM-DD"},
        {{"convert", source, "-o", destination, "--to", "2001-02-03 "}, 2, "YYYY-MM-DD"},
        {{"convert", source, "-o", destination, "--language", "french"}, 2, "language"},
        {{"list", "everything", source}, 2, "WHAT"},
        {{}, 2, "subcommand"},
        {{"convrt", source, "-o", destination}, 2, "\"convrt\" is unknown"},
        {{"--version", "lst", "entries", source}, 2, "\"lst\" is unknown"},
        // An empty name names no file.
        {{"convert", "", "-o", destination}, 2, "SOURCE"},
        {{"convert", "", "-o", ""}, 2, "an empty name"},
        {{"convert", dir.File("none.pdb"), "-o", ""}, 2, "--output"},
        {{"convert", source, "-o", destination, "--settings", ""}, 2, "--settings"},
        {{"info", ""}, 2, "SOURCE"},
        {{"list", "entries", ""}, 2, "SOURCE"},
        {{"info", dir.File("none.pdb")}, 1, "does not exist"},
        {{"list", "entries", dir.File("foreign.pdb")}, 1, "is not a Kovarin-database"},
    };
    // Every case, whether it fails or is refused, must print nothing on standard output and must
    // not create the destination.
    for (const auto& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.args) << result.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos)
            << testing::PrintToString(c.args) << "\n" << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(std::filesystem::exists(destination)) << testing::PrintToString(c.args);
    }
    // The file starts with the database name, so the refused -o source case did not overwrite it.
    EXPECT_EQ(ReadFileBytes(source).substr(0, 9), "KovarinDB"); // the refused source is intact
}

TEST_F(CliTest, TheWorkingFoldersSettingsFileTooLargeIsAFailure) {
    // The working folder's KovarinToCSV.ini is read without --settings, so its size is checked
    // just as an explicit file's is.
    const testsupport::ScopedCurrentDirectory current(dir.Path());
    WriteFileBytes(dir.File("KovarinToCSV.ini"), "[ExportOptions1]\nNote=0\n");
    // This is the same 2^24 + 1 byte size that the explicit-file case refuses.
    std::filesystem::resize_file(dir.File("KovarinToCSV.ini"), 16777217);
    const auto result = RunCli({"convert", source, "-o", destination});
    EXPECT_EQ(result.status, 1);
    // Standard error holds the size message alone, with no conversion message after it.
    EXPECT_EQ(result.err, "The settings file " + dir.File("KovarinToCSV.ini") +
                              " is too large to be a settings file (16777217 bytes).\n");
    EXPECT_FALSE(std::filesystem::exists(destination));
}

// The settings the window keeps when the menu starts it, read by scripts.
TEST_F(CliTest, UserSettingsAreThoseOfTheConfigurationFolder) {
    // The configuration folder is taken from XDG_CONFIG_HOME, which is set to the temporary folder
    // for this test only.
    const testsupport::ScopedEnvironment configHome("XDG_CONFIG_HOME", dir.File("config"));
    const std::string userSettings = dir.File("config/KovarinToCSV/KovarinToCSV.ini");
    std::filesystem::create_directories(dir.File("config/KovarinToCSV"));
    // The range is the single day 03.02.2001, so the entry of 01.02 must be left out.
    WriteFileBytes(userSettings, "[ExportOptions1]\nSYear=2001\nSMonth=2\nSDay=3\n"
                                 "EYear=2001\nEMonth=2\nEDay=3\n");
    ASSERT_EQ(RunCli({"convert", source, "-o", destination, "--user-settings"}).status, 0);
    std::string csv = ReadFileBytes(destination);
    EXPECT_NE(csv.find("03.02.2001"), std::string::npos);
    EXPECT_EQ(csv.find("01.02.2001"), std::string::npos);

    // Without the file, as on the window's first start: every flag, no bound.
    std::filesystem::remove(userSettings);
    // With the file removed, the command falls back to the defaults and must not create the file.
    ASSERT_EQ(RunCli({"convert", source, "-o", destination, "--user-settings"}).status, 0);
    csv = ReadFileBytes(destination);
    EXPECT_NE(csv.find("01.02.2001"), std::string::npos);
    EXPECT_NE(csv.find("03.02.2001"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(userSettings));
}

TEST_F(CliTest, ShortFilesGiveTheirOwnMessage) {
    // An empty file, and the source cut to its first 81 bytes.
    WriteFileBytes(dir.File("EmptyDB.pdb"), "");
    WriteFileBytes(dir.File("ShortDB.pdb"), ReadFileBytes(source).substr(0, 81));
    struct Case {
        std::vector<std::string> args;
        std::string err; // all of standard error
    };
    const Case cases[] = {
        // Too short to hold a record list: the loads pass over it in silence, but a command
        // that fails says why.
        {{"convert", dir.File("EmptyDB.pdb"), "-o", destination},
         "The file " + dir.File("EmptyDB.pdb") + " is not a Kovarin-database\n"},
        {{"info", dir.File("ShortDB.pdb")},
         "The file " + dir.File("ShortDB.pdb") + " is not a Kovarin-database\n"},
        {{"list", "entries", dir.File("EmptyDB.pdb")},
         "The file " + dir.File("EmptyDB.pdb") + " is not a Kovarin-database\n"},
        {{"list", "contracts", dir.File("ShortDB.pdb")},
         "The file " + dir.File("ShortDB.pdb") + " is not a Kovarin-database\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.status, 1) << testing::PrintToString(c.args);
        // Standard error must match exactly: the refusal line and nothing more.
        EXPECT_EQ(result.err, c.err) << testing::PrintToString(c.args);
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(std::filesystem::exists(destination)) << testing::PrintToString(c.args);
    }
}

// A project database given as the source converts nothing: it is refused before any file is made.
TEST_F(CliTest, AProjectDatabaseAsTheSourceIsRefused) {
    PdbBuilder projects;
    // The name and type mark the file as a project database, which every command refuses with the
    // same single line.
    projects.name = "KovarinPrDB";
    projects.type = "PDat";
    projects.Add(testsupport::ProjectBytes());
    projects.WriteTo(projectSource);
    const std::string refusal =
        projectSource + " is a project database. Choose the main database, e.g. KovarinDB.pdb.\n";
    // Covers all three output formats, standard output, and each read-only command.
    const std::vector<std::string> cases[] = {
        {"convert", projectSource, "-o", destination},
        {"convert", projectSource, "-o", dir.File("out.xlsx")},
        {"convert", projectSource, "-o", destination, "--format", "rfc4180"},
        {"convert", projectSource, "-o", "-", "--groups", "projects"},
        {"info", projectSource},
        {"list", "entries", projectSource},
        {"list", "contracts", projectSource},
        {"list", "projects", projectSource},
    };
    for (const auto& args : cases) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(result.err, refusal) << testing::PrintToString(args);
        EXPECT_EQ(result.out, "") << testing::PrintToString(args);
        // Only the two sources stay in the folder, with no destination and no temporary file.
        EXPECT_EQ(testsupport::FolderNames(dir.Path()),
                  (std::set<std::string>{"KovarinDB.pdb", "KovarinPrDB.pdb"}))
            << testing::PrintToString(args);
    }
    // The program's exit status, which scripts go by.
    const int raw = std::system((std::string(KOVARIN_CLI_PATH) + " convert " + projectSource +
                                 " -o " + destination + " >/dev/null 2>&1")
                                    .c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST_F(CliTest, MissingProjectDatabaseStillConverts) {
    // The project database is optional for convert. Its absence gives the missing-file message,
    // and the run still succeeds.
    std::filesystem::remove(projectSource);
    const auto result = RunCli({"convert", source, "-o", destination});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "File " + projectSource +
                              " does not exist. Please choose another one.\nConverting successful\n");
}

TEST_F(CliTest, InfoPrintsTheStatistics) {
    const auto german = RunCli({"info", source});
    ASSERT_EQ(german.status, 0) << german.err;
    // The printed size is the real one, so it is read from disk rather than written into the test.
    const std::string size = std::to_string(std::filesystem::file_size(source));
    // Seven entries are the four contract records plus the three work entries. The three dates are
    // those set on the builder in SetUp.
    EXPECT_EQ(german.out, "Dateigröße: " + size + "\nAnzahl Einträge: 7\n"
                          "Startadresse 1. Eintrag: 136\n"
                          "Datum der 1. Generierung: 24.12.2000\n"
                          "Datum letzte Änderung: 05.03.2001\n"
                          "Datum letztes Backup: 06.03.2001\n");
    // English captions as the English window shows them.
    const auto english = RunCli({"info", source, "--language", "English"});
    // The same numbers, with the dates in month/day/year order.
    EXPECT_EQ(english.out, "File size: " + size + "\nNumber of entries: 7\n"
                           "Offset of first entry: 136\n"
                           "Date of creation: 12/24/2000\n"
                           "Date of last change: 03/05/2001\n"
                           "Date of last backup: 03/06/2001\n");
}

TEST_F(CliTest, ListPrintsTheRecordListsAsUtf8) {
    // Every entry from SetUp uses the builder's default times and type.
    const auto entries = RunCli({"list", "entries", source});
    EXPECT_EQ(entries.status, 0);
    EXPECT_EQ(entries.out, "01.02.2001    08:00    16:30    normal work    \n"
                           "02.02.2001    08:00    16:30    normal work    \n"
                           "03.02.2001    08:00    16:30    normal work    \n");
    const auto contracts = RunCli({"list", "contracts", source, "--language", "English"});
    EXPECT_EQ(contracts.status, 0);
    // Only the header line is compared here. The output has four lines in all.
    EXPECT_EQ(contracts.out.substr(0, contracts.out.find('\n')),
              "   Date     WWT   Su    Mo    Tu    We    Th    Fr    Sa   Lunch");
    EXPECT_EQ(std::count(contracts.out.begin(), contracts.out.end(), '\n'), 4);
    const auto projects = RunCli({"list", "projects", source});
    EXPECT_EQ(projects.status, 0);
    // The Windows-1252 byte of the second project's long name comes out as UTF-8.
    EXPECT_NE(projects.out.find("Zweite            Büro"), std::string::npos) << projects.out;

    // Without the project database, list projects fails with status 1 and prints nothing, while
    // convert carries on in the same case.
    std::filesystem::remove(projectSource);
    const auto noProjects = RunCli({"list", "projects", source});
    EXPECT_EQ(noProjects.status, 1);
    EXPECT_EQ(noProjects.out, "");
}

TEST_F(CliTest, TheProgramReportsItsStatusAndVersion) {
    const std::string program = KOVARIN_CLI_PATH;
    // Returns the exit code, or -1 when the program did not exit normally. All output is thrown
    // away.
    const auto run = [&](const std::string& args) {
        const int raw = std::system((program + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(run("convert --help"), 0);
    EXPECT_EQ(run("info " + source), 0);
    EXPECT_EQ(run("info " + dir.File("none.pdb")), 1);
    // A missing -o is a usage error, status 2.
    EXPECT_EQ(run("convert " + source), 2);
    EXPECT_EQ(run("convert " + source + " -o " + destination), 0);
    EXPECT_TRUE(std::filesystem::exists(destination));
}

} // namespace
