// The command line against hostile or damaged surroundings: destinations that are no plain file,
// the settings file as destination, control bytes in records and names, databases cut short and
// a file-size limit.
#include "Cli.h"
#include "CliRun.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "UnixSocket.h"
#include "UnwritableFile.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>

using testsupport::PdbBuilder;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

using clitest::Entry;
using clitest::RunCli;

class CliSafetyTest : public testing::Test {
protected:
    void SetUp() override {
        PdbBuilder main;
        main.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
        main.Add(Entry("01.02.2001")).Add(Entry("02.02.2001"));
        main.WriteTo(source);
        PdbBuilder projects;
        projects.Add(testsupport::ProjectBytes());
        projects.WriteTo(projectSource);
    }

    // The export of the source to a plain file, for comparison.
    std::string PlainExport() {
        const std::string plain = dir.File("plain.csv");
        EXPECT_EQ(RunCli({"convert", source, "-o", plain}).status, 0);
        return ReadFileBytes(plain);
    }

    TempDir dir;
    std::string source = dir.File("KovarinDB.pdb");
    std::string projectSource = dir.File("KovarinPrDB.pdb");
};

using testsupport::UnixSocket;

TEST_F(CliSafetyTest, DestinationsThatCannotTakeTheExportAreRefusedAtOnce) {
    struct Case {
        const char* name;
        // Makes the destination; false when this machine cannot make it.
        bool (*make)(const std::string& path);
        const char* why; // a part of the message
    };
    const Case cases[] = {
        // Opened the usual way, it would wait for a reader for ever.
        {"named pipe without a reader",
         [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
         "no program reads from this named pipe"},
        {"folder", [](const std::string& path) { return std::filesystem::create_directory(path); },
         "Is a directory"},
        {"socket", nullptr, "socket"},
        // A node for a disk that is not there: whatever the open does, nothing is written.
        {"block device",
         [](const std::string& path) {
             return ::mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 250)) == 0;
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string destination = dir.File(std::string("dest-") + c.name);
        std::unique_ptr<UnixSocket> socket;
        if (c.make == nullptr) {
            socket = std::make_unique<UnixSocket>(destination);
            if (!socket->Bound())
                continue;
        } else if (!c.make(destination)) {
            continue; // mknod needs root
        }
        struct stat before {};
        ASSERT_EQ(::lstat(destination.c_str(), &before), 0);

        const auto result = RunCli({"convert", source, "-o", destination});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("File " + destination + ": "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("Converting successful"), std::string::npos);
        struct stat after {};
        ASSERT_EQ(::lstat(destination.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}

TEST_F(CliSafetyTest, PipesWithAReaderAndCharacterDevicesAreWritten) {
    const std::string expected = PlainExport();

    // A named pipe whose reader is there before the export starts. Opened for reading and
    // writing, the reader's open does not wait; it reads exactly what the export writes.
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int named = ::open(pipe.c_str(), O_RDWR);
    ASSERT_GE(named, 0);
    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        while (received.size() < expected.size()) {
            const ssize_t got = ::read(named, buffer, sizeof buffer);
            if (got <= 0)
                break;
            received.append(buffer, static_cast<std::size_t>(got));
        }
    });
    const auto toPipe = RunCli({"convert", source, "-o", pipe});
    reader.join();
    ::close(named);
    EXPECT_EQ(toPipe.status, 0) << toPipe.err;
    EXPECT_EQ(received, expected);

    // As the shell's -o >(gzip > out.gz) hands it: an anonymous pipe named by its descriptor.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string substituted;
    std::thread drain([&] {
        char buffer[4096];
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            substituted.append(buffer, static_cast<std::size_t>(got));
    });
    const auto toSubstitution =
        RunCli({"convert", source, "-o", "/proc/self/fd/" + std::to_string(ends[1])});
    ::close(ends[1]);
    drain.join();
    ::close(ends[0]);
    EXPECT_EQ(toSubstitution.status, 0) << toSubstitution.err;
    EXPECT_EQ(substituted, expected);

    const auto toNull = RunCli({"convert", source, "-o", "/dev/null"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // A destination that is not there yet is created.
    const auto fresh = RunCli({"convert", source, "-o", dir.File("new.csv")});
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(ReadFileBytes(dir.File("new.csv")), expected);
}

TEST_F(CliSafetyTest, TheSettingsFileIsNeverTheDestination) {
    const std::string settings = dir.File("KovarinToCSV.ini");
    const std::string settingsText = "[ExportOptions1]\nNote=0\n";
    WriteFileBytes(settings, settingsText);
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_symlink(settings, dir.File("link.ini"));
    const std::string refused = " is the settings file. Please choose another one.\n";
    struct Case {
        std::vector<std::string> args;
        std::string destination;
    };
    const Case cases[] = {
        {{"--settings", settings}, settings},
        {{"--settings", settings}, dir.File("sub/../KovarinToCSV.ini")},
        {{"--settings", settings}, dir.File("link.ini")},
        {{"--settings", dir.File("link.ini")}, settings},
        {{"--settings", dir.File("./KovarinToCSV.ini")}, settings},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"convert", source, "-o", c.destination};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(result.err, "The destination file " + c.destination + refused)
            << testing::PrintToString(args);
        EXPECT_EQ(ReadFileBytes(settings), settingsText);
    }

    // The settings file of the working folder is the window's: protected, even before it exists,
    // whichever settings file the command line uses.
    testsupport::ScopedCurrentDirectory here(dir.File("sub"));
    WriteFileBytes(dir.File("alt.ini"), settingsText);
    std::filesystem::create_symlink(dir.File("sub/KovarinToCSV.ini"), dir.File("sub/out-entries.csv"));
    const struct {
        std::vector<std::string> args;
        std::string refusedName;
    } windows[] = {
        {{"-o", "KovarinToCSV.ini"}, "KovarinToCSV.ini"},
        {{"-o", "KovarinToCSV.ini", "--settings", dir.File("alt.ini")}, "KovarinToCSV.ini"},
        // A group file's name that leads to it.
        {{"-o", "out.csv", "--format", "rfc4180", "--settings", dir.File("alt.ini")},
         "out-entries.csv"},
    };
    for (const auto& c : windows) {
        std::vector<std::string> args = {"convert", source};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(result.err, "The destination file " + c.refusedName + refused);
        EXPECT_FALSE(std::filesystem::exists(dir.File("sub/KovarinToCSV.ini")));
        EXPECT_FALSE(std::filesystem::exists(dir.File("sub/out-contracts.csv")));
    }

    // The user's settings file is the window's when the menu starts it: protected as well, even
    // before it exists and while another settings file is in use.
    const testsupport::ScopedEnvironment configHome("XDG_CONFIG_HOME", dir.File("config"));
    std::filesystem::create_directories(dir.File("config/KovarinToCSV"));
    const std::string userSettings = dir.File("config/KovarinToCSV/KovarinToCSV.ini");
    for (const std::vector<std::string>& settingsArgs :
         {std::vector<std::string>{"--settings", dir.File("alt.ini")},
          std::vector<std::string>{"--user-settings"}, std::vector<std::string>{}}) {
        std::vector<std::string> args = {"convert", source, "-o", userSettings};
        args.insert(args.end(), settingsArgs.begin(), settingsArgs.end());
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(result.err, "The destination file " + userSettings + refused);
        EXPECT_FALSE(std::filesystem::exists(userSettings));
    }
}

// Runs the program through the shell with standard output redirected as given; its status.
int RunProgram(const std::string& folder, const std::string& args, const std::string& err,
               const std::string& temporaries = "") {
    const std::string command = "cd '" + folder + "' && " +
                                (temporaries.empty() ? "" : "export TMPDIR='" + temporaries + "'; ") +
                                "exec " + std::string(KOVARIN_CLI_PATH) + " " + args + " 2>'" +
                                err + "'";
    const int raw = std::system(("bash -c \"" + command + "\"").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

TEST_F(CliSafetyTest, StandardOutputOnADatabaseOrASettingsFileIsRefused) {
    WriteFileBytes(dir.File("KovarinToCSV.ini"), "[ExportOptions1]\nNote=0\n");
    WriteFileBytes(dir.File("alt.ini"), "[ExportOptions1]\nNote=0\n");
    const std::string database = " is a source database. Please choose another one.\n";
    const std::string settings = " is the settings file. Please choose another one.\n";
    const struct {
        std::string command; // what the shell runs, redirections included
        std::string file;    // the file standard output is opened on
        std::string message;
    } cases[] = {
        {"convert KovarinDB.pdb -o - 1<>KovarinDB.pdb", "KovarinDB.pdb", database},
        {"convert KovarinDB.pdb -o - --format rfc4180 --groups entries 1<>KovarinPrDB.pdb",
         "KovarinPrDB.pdb", database},
        {"list entries KovarinDB.pdb 1<>KovarinDB.pdb", "KovarinDB.pdb", database},
        {"list projects KovarinDB.pdb 1<>KovarinPrDB.pdb", "KovarinPrDB.pdb", database},
        {"info KovarinDB.pdb >>KovarinToCSV.ini", "KovarinToCSV.ini", settings},
        {"convert KovarinDB.pdb -o - --settings alt.ini >>alt.ini", "alt.ini", settings},
        // The window's settings file, while the command line uses another.
        {"convert KovarinDB.pdb -o - --settings alt.ini >>KovarinToCSV.ini", "KovarinToCSV.ini",
         settings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string bytes = ReadFileBytes(dir.File(c.file));
        EXPECT_EQ(RunProgram(dir.Path(), c.command, dir.File("err.txt")), 1);
        EXPECT_EQ(ReadFileBytes(dir.File("err.txt")),
                  "The destination file standard output" + c.message);
        EXPECT_EQ(ReadFileBytes(dir.File(c.file)), bytes);
    }
    // Any other file is standard output as usual.
    for (const char* command : {"list entries KovarinDB.pdb >listed.txt",
                                "convert KovarinDB.pdb -o - >listed.txt"}) {
        EXPECT_EQ(RunProgram(dir.Path(), command, dir.File("err.txt")), 0) << command;
        EXPECT_FALSE(ReadFileBytes(dir.File("listed.txt")).empty()) << command;
    }
}

TEST_F(CliSafetyTest, AReaderThatGoesAwayEndsTheProgramAsPipelinesExpectLeavingNothing) {
    // Notes that do not compress away, so that the workbook is larger than a pipe holds.
    PdbBuilder main;
    std::uint32_t state = 1;
    for (int i = 0; i < 1500; ++i) {
        std::string note;
        for (int j = 0; j < 200; ++j) {
            state = state * 1103515245 + 12345;
            note += static_cast<char>('a' + (state >> 16) % 26);
        }
        main.Add(Entry("01.02.2001", note));
    }
    main.WriteTo(source);
    const std::string temporaries = dir.File("tmp");
    std::filesystem::create_directory(temporaries);
    const std::string environment = "TMPDIR='" + temporaries + "' ";

    // Standard output into a reader that takes one byte: SIGPIPE, status 141.
    const std::string pipeline = "cd '" + dir.Path() + "' && " + environment +
                                 KOVARIN_CLI_PATH + " convert KovarinDB.pdb -o - 2>/dev/null | "
                                 "head -c 1 >/dev/null; exit \\${PIPESTATUS[0]}";
    const int raw = std::system(("bash -c \"" + pipeline + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 141);

    // A workbook into a named pipe whose reader goes away after the first byte.
    const std::string pipe = dir.File("pipe.xlsx");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened for reading and writing, the reader's read waits for the program's first byte
    // instead of seeing the end at once; not inherited by the program, which would keep a reader
    // on the pipe.
    const int reader = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread readOne([reader] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(reader, &byte, 1);
        ::close(reader);
    });
    const int status = RunProgram(dir.Path(), "convert KovarinDB.pdb -o pipe.xlsx",
                                  dir.File("err.txt"), temporaries);
    readOne.join();
    EXPECT_EQ(status, 141) << ReadFileBytes(dir.File("err.txt"));
    EXPECT_TRUE(testsupport::FolderNames(temporaries).empty());
    EXPECT_EQ(testsupport::FolderNames(dir.Path()),
              (std::set<std::string>{"KovarinDB.pdb", "KovarinPrDB.pdb", "err.txt", "pipe.xlsx",
                                     "tmp"}));
}

TEST_F(CliSafetyTest, ControlCharactersOfRecordsAndNamesNeverReachTheTerminal) {
    testsupport::ProjectFields hostile;
    hostile.shortName = "\x1B]0;owned\x07";
    hostile.longName = "a\x9B"
                       "2J\x81\x8D\x8F\x90\x9D";
    PdbBuilder projects;
    projects.Add(testsupport::ProjectBytes(hostile));
    projects.WriteTo(projectSource);
    PdbBuilder main;
    main.Add(Entry("01.02.2001", "", "\x1B[2J\x7F"));
    main.WriteTo(source);

    for (const char* what : {"projects", "entries"}) {
        const auto result = RunCli({"list", what, source});
        EXPECT_EQ(result.status, 0) << result.err;
        for (std::size_t i = 0; i < result.out.size(); ++i) {
            const auto byte = static_cast<unsigned char>(result.out[i]);
            EXPECT_TRUE(byte == '\n' || byte == '\t' || (byte >= 0x20 && byte != 0x7F)) << what;
            // The C1 controls in UTF-8.
            if (byte == 0xC2 && i + 1 < result.out.size()) {
                EXPECT_GE(static_cast<unsigned char>(result.out[i + 1]), 0xA0) << what;
            }
        }
    }
    // Windows-1252 0x9B is a character (a single right angle quote), not the C1 control; the
    // bytes the code page leaves undefined are shown as replacements.
    const std::string projectLines = RunCli({"list", "projects", source}).out;
    EXPECT_NE(projectLines.find("a\xE2\x80\xBA"
                                "2J\xEF\xBF\xBD\xEF\xBF\xBD"),
              std::string::npos)
        << projectLines;

    // A file name with an escape sequence is echoed visibly in every message.
    const std::string hostileName = dir.File("\x1B]2;x\x07.pdb");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"info", hostileName},
             {"convert", hostileName, "-o", dir.File("out.csv")},
             {"convert", source, "-o", dir.File("\x1B[31m/no/such/out.csv")},
             {"list", "entries", hostileName, "--bogus\x1B[0m"},
             {"convert", source, "-o", dir.File("out.csv"), "--settings",
              dir.File("\x1B]0;X\x07.ini")},
             {"\x1B]0;X\x07", source}}) {
        const auto result = RunCli(args);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.err.find('\x1B'), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\x07'), std::string::npos) << result.err;
    }
}

TEST_F(CliSafetyTest, DatabasesCutShortConvertButSayWhatIsLost) {
    // Records: 1 contract settings, 2 contract times, 3 and 4 work entries.
    const std::string whole = ReadFileBytes(source);
    PdbBuilder main;
    main.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
    main.Add(Entry("01.02.2001")).Add(Entry("02.02.2001"));
    const std::vector<std::uint32_t> starts = main.Starts();
    const std::string mainCut = dir.File("CutDB.pdb");
    const std::string warned = "Warning: the file " + mainCut + " is damaged: ";
    const auto lost = [&](int record) {
        const std::string number = std::to_string(record);
        return "; record " + number + " and those after it read as empty.\n";
    };
    struct Case {
        const char* name;
        std::size_t size;
        std::string warning; // of the main database
        int entries;         // lines of the entry list
    };
    const Case cases[] = {
        // Cut at a record's start: the records before it are whole.
        {"at the start of record 4", starts[3], warned + "record 4 starts beyond its end" + lost(4),
         1},
        // Cut through a record: decoded from part of its bytes it would give wrong values or
        // fail the run, so it reads as empty with those after it.
        {"inside record 3", starts[2] + 3, warned + "it ends inside record 3" + lost(3), 0},
        {"inside record 1", starts[0] + 20, warned + "it ends inside record 1" + lost(1), 0},
        // Cut inside the last record: that cannot be told from a short record.
        {"inside record 4", starts[3] + 12, "", 2},
    };
    WriteFileBytes(dir.File("CutPrDB.pdb"), ReadFileBytes(projectSource).substr(0, 86));
    const std::string projectWarning = "Warning: the file " + dir.File("CutPrDB.pdb") +
                                       " is damaged: record 1 starts beyond its end" + lost(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(mainCut, whole.substr(0, c.size));
        const auto converted = RunCli({"convert", mainCut, "-o", dir.File("cut.csv")});
        EXPECT_EQ(converted.status, 0);
        EXPECT_EQ(converted.err, c.warning + projectWarning + "Converting successful\n");
        const auto info = RunCli({"info", mainCut});
        EXPECT_EQ(info.status, 0);
        EXPECT_EQ(info.err, c.warning);
        const auto entries = RunCli({"list", "entries", mainCut});
        EXPECT_EQ(entries.status, 0);
        EXPECT_EQ(entries.err, c.warning);
        EXPECT_EQ(std::count(entries.out.begin(), entries.out.end(), '\n'), c.entries);
        const auto projects = RunCli({"list", "projects", mainCut});
        EXPECT_EQ(projects.err, c.warning + projectWarning);
    }

    // Whole files say nothing more than before.
    EXPECT_EQ(RunCli({"convert", source, "-o", dir.File("whole.csv")}).err,
              "Converting successful\n");
    EXPECT_EQ(RunCli({"info", source}).err, "");
}

// Wherever a database is cut before its last record, the run converts what is left: never a
// failure from decoding part of a record. (A cut inside the last record cannot be told from a
// short record.)
TEST_F(CliSafetyTest, EveryCutOfADatabaseConverts) {
    PdbBuilder main;
    main.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
    main.Add(Entry("01.02.2001", "note")).Add(Entry("02.02.2001"));
    main.WriteTo(source);
    testsupport::ProjectFields planned;
    planned.plannedTime = "120:30";
    PdbBuilder projects;
    projects.Add(testsupport::ProjectBytes()).Add(testsupport::ProjectBytes(planned));
    projects.Add(testsupport::ProjectBytes());
    projects.WriteTo(projectSource);
    for (const auto& [builder, cutFile] :
         {std::pair{&main, source}, std::pair{&projects, projectSource}}) {
        const std::string bytes = builder->Build();
        for (std::size_t size = 86; size <= builder->Starts().back(); ++size) {
            WriteFileBytes(cutFile, bytes.substr(0, size));
            const auto result = RunCli({"convert", source, "-o", dir.File("cut.csv")});
            ASSERT_EQ(result.status, 0) << cutFile << " cut at " << size << "\n" << result.err;
        }
        WriteFileBytes(cutFile, bytes);
    }
}

// Standard output that cannot be written fails the command with the system's message, whatever
// the command prints there; a command that prints nothing there does not need it.
TEST_F(CliSafetyTest, WriteErrorsOnStandardOutputAreReported) {
    if (!std::filesystem::exists("/dev/full"))
        FAIL() << "no /dev/full";
    PdbBuilder main;
    for (int i = 0; i < 3000; ++i) // more lines than the output buffer holds
        main.Add(Entry("01.02.2001"));
    const std::string large = dir.File("LargeDB.pdb");
    main.WriteTo(large);
    const std::string program = KOVARIN_CLI_PATH;
    struct Case {
        std::string command;
        int status;
        std::string err; // a part of standard error
    };
    const Case cases[] = {
        {"--help >/dev/full", 1, "File standard output: No space left on device"},
        {"--version >/dev/full", 1, "File standard output: No space left on device"},
        {"info " + source + " >/dev/full", 1, "File standard output: No space left on device"},
        {"list entries " + source + " >/dev/full", 1,
         "File standard output: No space left on device"},
        {"list entries " + large + " >/dev/full", 1,
         "File standard output: No space left on device"},
        {"list projects " + source + " >&-", 1, "File standard output: Bad file descriptor"},
        {"convert " + source + " -o - >/dev/full", 1,
         "File standard output: No space left on device"},
        {"convert " + source + " -o " + dir.File("out.csv") + " >&-", 0, "Converting successful"},
    };
    for (const Case& c : cases) {
        const int raw =
            std::system((program + " " + c.command + " 2>" + dir.File("err.txt")).c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << c.command;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.command;
        const std::string err = ReadFileBytes(dir.File("err.txt"));
        EXPECT_NE(err.find(c.err), std::string::npos) << c.command << "\n" << err;
        // Said once.
        EXPECT_EQ(err.find(c.err), err.rfind(c.err)) << c.command << "\n" << err;
    }
}

TEST_F(CliSafetyTest, AFirstRecordStartWithTheTopBitSetReadsAsNegative) {
    std::string bytes = ReadFileBytes(source);
    bytes.replace(78, 4, std::string("\x80\x00\x00\x58", 4));
    WriteFileBytes(source, bytes);
    const auto info = RunCli({"info", source});
    EXPECT_NE(info.out.find("Anzahl Einträge: 1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Startadresse 1. Eintrag: -2147483560\n"), std::string::npos)
        << info.out;
}

// A run that fails (here at a file-size limit, as at a full disk) leaves the last export of every
// format as it was, and nothing beside it.
TEST_F(CliSafetyTest, AFileSizeLimitEndsTheRunWithItsMessageAndTheLastExportStays) {
    const std::string program = KOVARIN_CLI_PATH;
    // The limit (in blocks of 1024 bytes) is far below what the export writes.
    PdbBuilder main;
    for (int i = 0; i < 400; ++i)
        main.Add(Entry("01.02.2001", std::string(300, 'n')));
    main.WriteTo(source);
    std::filesystem::create_directory(dir.File("out"));
    const struct {
        const char* format;
        const char* name;
        const char* failing; // the file the message names
    } cases[] = {
        {"csv", "limited.csv", "limited.csv"},
        {"rfc4180", "limited.csv", "limited-entries.csv"},
        {"xlsx", "limited.xlsx", "limited.xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string destination = dir.File(std::string("out/") + c.name);
        const std::string failing = dir.File(std::string("out/") + c.failing);
        WriteFileBytes(failing, "the last export");
        const std::string command = "ulimit -f 8; exec " + program + " convert " + source + " -o " +
                                    destination + " --format " + c.format + " 2>" +
                                    dir.File("err.txt");
        const int raw = std::system(("bash -c '" + command + "'").c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        const std::string err = ReadFileBytes(dir.File("err.txt"));
        EXPECT_NE(err.find("File too large"), std::string::npos) << err;
        EXPECT_EQ(ReadFileBytes(failing), "the last export");
        EXPECT_EQ(testsupport::FolderNames(dir.File("out")), std::set<std::string>{c.failing});
        std::filesystem::remove(failing);
    }
}

// A settings file that is there but cannot be used (a folder, a named pipe, a loop of links) is
// not taken for one without keys, which would export every column of every day: the run fails
// naming it and why, and writes nothing. The same for the working folder's file and the user's.
TEST_F(CliSafetyTest, AnUnusableSettingsFileInItsUsualPlaceFailsTheRun) {
    const testsupport::ScopedEnvironment configHome("XDG_CONFIG_HOME", dir.File("config"));
    std::filesystem::create_directories(dir.File("work"));
    std::filesystem::create_directories(dir.File("config/KovarinToCSV"));
    const struct {
        const char* option;
        std::string settings;
    } places[] = {
        {"", dir.File("work/KovarinToCSV.ini")},
        {" --user-settings", dir.File("config/KovarinToCSV/KovarinToCSV.ini")},
    };
    for (const auto& c : testsupport::UnreadableKinds()) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(c.what) + place.option);
            c.make(place.settings);
            const int status =
                RunProgram(dir.File("work"), "convert " + source + " -o out.csv" + place.option,
                           dir.File("err.txt"));
            EXPECT_EQ(status, 1);
            EXPECT_EQ(ReadFileBytes(dir.File("err.txt")),
                      "The settings file " + place.settings + " cannot be read: " + c.why + ".\n");
            EXPECT_FALSE(std::filesystem::exists(dir.File("work/out.csv")));
            std::filesystem::remove(place.settings);
        }
    }
}

} // namespace
