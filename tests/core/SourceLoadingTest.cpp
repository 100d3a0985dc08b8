/*
 * Checks how TSourceClass loads a main database and the project database named after it into the
 * two in-memory images, fills the entry, contract and project lists from them and derives the
 * header statistics. Each test builds a SourceFixture and writes PdbBuilder files into its
 * temporary folder. It then points the settings at a main database with Choose and runs
 * RefreshSource, or calls the single load, fill and statistics steps directly. The project
 * database's path follows from the main one's name: KovarinDB.pdb gives KovarinPrDB.pdb and
 * GoneDB.pdb gives GonePrDB.pdb. Errors are compared as exact recorded texts, and the tests pin
 * what a failed or refused load clears (the lists and images) and what it keeps (the statistics of
 * the last good source).
 */
#include "SourceFixture.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace sourcetest;

namespace {

// A valid pair in the temporary folder: one refresh loads both images, fills all three lists and
// the statistics, and reports nothing.
TEST(SourceLoading, ValidPairFillsImagesListsAndStatistics) {
    SourceFixture f;
    const auto main = TypicalMain();
    main.WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());

    std::vector<std::string> captions;
    // The handler is set before the refresh so the one caption the load raises, the main path, is
    // caught.
    f.source.OnSourceCaption = [&](const std::string& caption) { captions.push_back(caption); };
    f.source.RefreshSource();

    EXPECT_TRUE(f.messages.Log().empty());
    EXPECT_EQ(captions, std::vector<std::string>{f.MainPath()});
    // Seven records: four contract records and three work entries; the display list shows only the
    // three entries.
    EXPECT_EQ(f.mainImage.GetRecordCount(), 7);
    EXPECT_EQ(f.mainImage.GetFileName(), f.MainPath());
    EXPECT_EQ(f.projectImage.GetRecordCount(), 2);
    EXPECT_EQ(f.projectImage.GetFileName(), f.ProjectPath());
    EXPECT_EQ(f.source.DisplayList().size(), 3u);
    EXPECT_EQ(f.source.ContractList().size(), 4u);
    EXPECT_EQ(f.source.ProjectList().size(), 2u);
    EXPECT_TRUE(f.source.EntryListFilled());
    EXPECT_TRUE(f.source.ContractListFilled());
    EXPECT_TRUE(f.source.ProjectListFilled());
    EXPECT_EQ(f.source.Statistics().Records, "7");

    // The image keeps each record's own bytes and length, nothing padded (trailing NULs may be
    // left to read as NUL).
    for (int k = 1; k <= 7; ++k) {
        // The builder's records are counted from 0, the image's from 1.
        const std::string& bytes = main.records[static_cast<std::size_t>(k - 1)];
        EXPECT_LE(f.mainImage.GetRecord(k).HeldLength(), bytes.size()) << k;
        EXPECT_EQ(f.mainImage.GetRecord(k).Slice(0, bytes.size()), bytes) << k;
        // The recorded length is the file's, even where fewer bytes are held.
        EXPECT_EQ(f.mainImage.GetRecordLength(k), static_cast<std::int64_t>(bytes.size())) << k;
    }
}

TEST(SourceLoading, ImageTakesTheHeaderDatesOfTheFile) {
    SourceFixture f;
    auto projects = TypicalProjects();
    // Distinct bytes, a high bit set and all bits set, so a swapped, signed or narrowed copy would
    // show in the header.
    projects.creationDate = 0xB6A1C2D3;
    projects.modificationDate = 0x01020304;
    projects.backupDate = 0xFFFFFFFF;
    TypicalMain().WriteTo(f.MainPath());
    projects.WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    const std::string header = f.projectImage.BuildHeader();
    // The three dates are 4-byte fields at offsets 36, 40 and 44, high byte first: 0xB6A1C2D3 is
    // stored as B6 A1 C2 D3.
    EXPECT_EQ(header.substr(36, 12),
              std::string("\xB6\xA1\xC2\xD3\x01\x02\x03\x04\xFF\xFF\xFF\xFF"));
}

struct StatisticsCase {
    const char* language;
    const char* creation;
    const char* modification;
    const char* backup;
    // Lets GoogleTest name each parameter by its language in its output.
    friend void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.language; }
};

class StatisticsTest : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsTest, ShowsSizeRecordsFirstOffsetAndDatesOfTheLanguage) {
    const StatisticsCase& c = GetParam();
    SourceFixture f(c.language);
    const auto main = TypicalMain();
    main.WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    const TSourceStatistics& s = f.source.Statistics();
    // The file size is the whole built file's byte count, as a decimal string.
    EXPECT_EQ(s.LabelFileSize, std::to_string(main.Build().size()));
    EXPECT_EQ(s.Records, "7");
    EXPECT_EQ(s.FirstRecord, std::to_string(main.Starts().front()));
    EXPECT_EQ(s.FirstRecord, "136"); // 78 + 7 entries of 8 + the 2-byte gap
    EXPECT_EQ(s.CreationDate, c.creation);
    EXPECT_EQ(s.ModificationDate, c.modification);
    EXPECT_EQ(s.BackupDate, c.backup);
}

// The same dates in both languages: day.month.year with dots in German, month/day/year with
// slashes in English.
INSTANTIATE_TEST_SUITE_P(
    Languages, StatisticsTest,
    testing::Values(StatisticsCase{"German", "24.12.2000", "05.03.2001", "31.01.2002"},
                    StatisticsCase{"English", "12/24/2000", "03/05/2001", "01/31/2002"}));

TEST(SourceLoading, RecordsCountEveryKindAndTheWholeList) {
    // A record count past what the 2-byte header field could hold: the list decides.
    SourceFixture f;
    testsupport::PdbBuilder main;
    for (int k = 0; k < 300; ++k)
        main.Add(WorkEntry("01.02.2003", "08:00", "09:00"));
    main.WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    // Loading and showing the statistics by hand needs no project database, so none is written.
    ASSERT_TRUE(f.source.LoadMainDatabase());
    f.source.ShowStatistics();
    EXPECT_EQ(f.source.Statistics().Records, "300");
    // The first record follows the whole list of 300 entries: 78 + 8 * 300 + 2 = 2480.
    EXPECT_EQ(f.source.Statistics().FirstRecord, std::to_string(78 + 8 * 300 + 2));
}

// Without the main file only its Missing message appears; the project database is still loaded and
// its list filled.
TEST(SourceLoading, MissingMainDatabaseStillLoadsTheProjectDatabase) {
    SourceFixture f;
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    EXPECT_EQ(f.messages.Errors(), std::vector<std::string>{Missing(f.MainPath())});
    EXPECT_TRUE(f.source.DisplayList().empty());
    EXPECT_TRUE(f.source.ContractList().empty());
    EXPECT_FALSE(f.source.EntryListFilled());
    EXPECT_FALSE(f.source.ContractListFilled());
    EXPECT_EQ(f.source.ProjectList().size(), 2u);
    EXPECT_TRUE(f.source.ProjectListFilled());
    // Statistics were never shown, so they keep their default values.
    EXPECT_EQ(f.source.Statistics(), TSourceStatistics{});
}

// Both files are absent: the main message comes first, then the project one, each naming its own
// path.
TEST(SourceLoading, MissingPairNamesBothFilesInTurn) {
    SourceFixture f;
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    EXPECT_EQ(f.messages.Errors(),
              (std::vector<std::string>{Missing(f.MainPath()), Missing(f.ProjectPath())}));
    EXPECT_TRUE(f.source.DisplayList().empty());
    EXPECT_TRUE(f.source.ContractList().empty());
    EXPECT_TRUE(f.source.ProjectList().empty());
}

// The main database and its statistics are shown although the project load fails.
TEST(SourceLoading, MissingProjectDatabaseLeavesTheMainDatabaseShown) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    EXPECT_EQ(f.messages.Errors(), std::vector<std::string>{Missing(f.ProjectPath())});
    EXPECT_EQ(f.source.DisplayList().size(), 3u);
    EXPECT_EQ(f.source.ContractList().size(), 4u);
    EXPECT_TRUE(f.source.ProjectList().empty());
    EXPECT_FALSE(f.source.ProjectListFilled());
    EXPECT_EQ(f.source.Statistics().Records, "7");
}

// What a main database file that cannot be taken leads to.
struct RejectedCase {
    const char* what;
    std::function<void(const std::string& path)> make;
    bool reportedAsForeign; // "not a Kovarin-database"; otherwise missing (message) or silent
    // A folder at the path is reported as missing, like an absent file.
    bool reportedAsMissing;
};

// The typical main database's bytes with only the creator changed.
std::string ValidFile(const std::string& creator) {
    auto main = TypicalMain();
    main.creator = creator;
    return main.Build();
}

// Files too short for the header and the record list they announce are rejected without a message;
// a wrong creator, compared with its case, is reported as foreign.
const RejectedCase kRejected[] = {
    {"empty file", [](const std::string& p) { testsupport::WriteFileBytes(p, ""); }, false, false},
    {"header only",
     [](const std::string& p) { testsupport::WriteFileBytes(p, ValidFile("JobT").substr(0, 78)); },
     false, false},
    {"81 bytes",
     [](const std::string& p) { testsupport::WriteFileBytes(p, ValidFile("JobT").substr(0, 81)); },
     false, false},
    {"lower-case creator",
     [](const std::string& p) { testsupport::WriteFileBytes(p, ValidFile("jobt")); }, true, false},
    {"other creator",
     [](const std::string& p) { testsupport::WriteFileBytes(p, ValidFile("JobX")); }, true, false},
    {"creator of NULs",
     [](const std::string& p) { testsupport::WriteFileBytes(p, ValidFile(std::string(4, '\0'))); },
     true, false},
    {"text file",
     [](const std::string& p) {
         // Long enough for a header, but its creator bytes are plain text.
         testsupport::WriteFileBytes(p, std::string(200, 'x') + "\r\nnot a database\r\n");
     },
     true, false},
    {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false, true},
};

// LoadMainDatabase alone: each rejected file makes it return false, leaves the image empty and the
// main lists unfilled.
TEST(SourceLoading, RejectedMainDatabaseLeavesListsImageAndStatisticsEmpty) {
    for (const RejectedCase& c : kRejected) {
        SCOPED_TRACE(c.what);
        SourceFixture f;
        c.make(f.MainPath());
        f.Choose(f.MainPath());

        EXPECT_FALSE(f.source.LoadMainDatabase());
        std::vector<std::string> expected;
        if (c.reportedAsForeign)
            expected.push_back(NotKovarin(f.MainPath()));
        if (c.reportedAsMissing)
            expected.push_back(Missing(f.MainPath()));
        EXPECT_EQ(f.messages.Errors(), expected);
        EXPECT_EQ(f.mainImage.GetRecordCount(), 0);
        EXPECT_FALSE(f.source.EntryListFilled());
        EXPECT_FALSE(f.source.ContractListFilled());
    }
}

// The same files in place of the project database: the errors name the project path, while the
// main database loads as usual.
TEST(SourceLoading, RejectedProjectDatabaseIsReportedByItsName) {
    for (const RejectedCase& c : kRejected) {
        SCOPED_TRACE(c.what);
        SourceFixture f;
        TypicalMain().WriteTo(f.MainPath());
        c.make(f.ProjectPath());
        f.Choose(f.MainPath());
        f.source.RefreshSource();

        std::vector<std::string> expected;
        if (c.reportedAsForeign)
            expected.push_back(NotKovarin(f.ProjectPath()));
        if (c.reportedAsMissing)
            expected.push_back(Missing(f.ProjectPath()));
        EXPECT_EQ(f.messages.Errors(), expected);
        EXPECT_EQ(f.projectImage.GetRecordCount(), 0);
        EXPECT_TRUE(f.source.ProjectList().empty());
        EXPECT_FALSE(f.source.ProjectListFilled());
        // The main database is shown all the same.
        EXPECT_EQ(f.source.DisplayList().size(), 3u);
        EXPECT_EQ(f.source.Statistics().Records, "7");
    }
}

// The exact text shown when the chosen source is itself a project database.
std::string ProjectDatabaseRefused(const std::string& path) {
    return path + " is a project database. Choose the main database, e.g. KovarinDB.pdb.";
}

// A project database chosen as the source, by any name, would show and convert nothing: it is
// refused in one message, and no project database is derived from its name.
TEST(SourceLoading, AProjectDatabaseAsTheSourceIsRefusedInOneMessage) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    TypicalProjects().WriteTo(f.dir.File("Backup.pdb"));
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    ASSERT_TRUE(f.source.ProjectListFilled());
    // Kept to show that the refusal leaves the earlier statistics untouched.
    const TSourceStatistics shown = f.source.Statistics();

    // Once by the usual project name and once by another name, so the refusal cannot rest on the
    // name.
    for (const std::string& chosen : {f.ProjectPath(), f.dir.File("Backup.pdb")}) {
        SCOPED_TRACE(chosen);
        // Cleared so each pass sees only its own message.
        f.messages.Clear();
        f.Choose(chosen);
        f.source.RefreshSource();
        EXPECT_EQ(f.messages.Errors(), std::vector<std::string>{ProjectDatabaseRefused(chosen)});
        EXPECT_FALSE(f.source.EntryListFilled());
        EXPECT_FALSE(f.source.ContractListFilled());
        EXPECT_FALSE(f.source.ProjectListFilled());
        // The refusal empties both images and every list, including the project list filled by the
        // first refresh.
        EXPECT_EQ(f.source.DisplayLineCount(), 0);
        EXPECT_TRUE(f.source.ProjectList().empty());
        EXPECT_EQ(f.mainImage.GetRecordCount(), 0);
        EXPECT_EQ(f.projectImage.GetRecordCount(), 0);
        EXPECT_EQ(f.source.Statistics(), shown);
    }
}

// The header's type and creator together tell a project database, not its name.
TEST(SourceLoading, OnlyTypeAndCreatorTellAProjectDatabase) {
    const struct {
        const char* type;
        const char* creator;
        bool loaded;
        bool foreign;
    } cases[] = {
        {"DATA", "JobT", true, false},  // named KovarinPrDB.pdb, but a main database's header
        {"pdat", "JobT", true, false},  // types match with their case
        {"PDat", "JobX", false, true},  // another program's: foreign, not Kovarin's project database
        {"PDat", "JobT", false, false}, // refused as a project database
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.creator);
        SourceFixture f;
        auto file = TypicalProjects();
        file.type = c.type;
        file.creator = c.creator;
        file.WriteTo(f.ProjectPath());
        // The project path is chosen as the main source, so only the header decides.
        f.Choose(f.ProjectPath());
        EXPECT_EQ(f.source.LoadMainDatabase(), c.loaded);
        // TypicalProjects holds two records, which load into the main image when the header
        // passes.
        EXPECT_EQ(f.mainImage.GetRecordCount(), c.loaded ? 2 : 0);
        const std::vector<std::string> expected =
            c.loaded    ? std::vector<std::string>{}
            : c.foreign ? std::vector<std::string>{NotKovarin(f.ProjectPath())}
                        : std::vector<std::string>{ProjectDatabaseRefused(f.ProjectPath())};
        EXPECT_EQ(f.messages.Errors(), expected);
    }
}

// The main database offered beside a refused project database: the usual name, an existing file
// that is no project database itself.
TEST(SourceLoading, TheMainDatabaseBesideAProjectDatabase) {
    testsupport::TempDir dir;
    const std::string project = dir.File("KovarinPrDB.pdb");
    TypicalProjects().WriteTo(project);
    // No KovarinDB.pdb beside it yet, so nothing is offered.
    EXPECT_EQ(TSourceClass::MainDatabaseBeside(project), "");
    TypicalProjects().WriteTo(dir.File("KovarinDB.pdb"));
    // A KovarinDB.pdb that is itself a project database is not offered.
    EXPECT_EQ(TSourceClass::MainDatabaseBeside(project), "");
    TypicalMain().WriteTo(dir.File("KovarinDB.pdb"));
    EXPECT_EQ(TSourceClass::MainDatabaseBeside(project), dir.File("KovarinDB.pdb"));
    std::filesystem::copy_file(project, dir.File("Copy.pdb"));
    // For Copy.pdb nothing is offered, though the folder's KovarinDB.pdb is a valid main database.
    EXPECT_EQ(TSourceClass::MainDatabaseBeside(dir.File("Copy.pdb")), "");
}

TEST(SourceLoading, RecordStartingWithNulEndsTheLoad) {
    SourceFixture f;
    testsupport::PdbBuilder main;
    // The fifth record starts with a NUL; the load stops there, keeping the four records before
    // it, two of which are work entries.
    main.Add(ContractSettings(5, 3, 2001, "40:00", "00:30"))
        .Add(ContractTimes({0, 480, 480, 480, 480, 480, 0}))
        .Add(WorkEntry("24.12.2000", "08:00", "16:30"))
        .Add(WorkEntry("25.12.2000", "08:00", "16:30"))
        .Add(std::string("\0garbage", 8))
        .Add(WorkEntry("26.12.2000", "08:00", "16:30"));
    main.WriteTo(f.MainPath());
    auto projects = TypicalProjects();
    // A 210-byte record of NULs placed second among the projects leaves only the first project
    // loaded.
    projects.records.insert(projects.records.begin() + 1, std::string(210, '\0'));
    projects.WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    EXPECT_EQ(f.mainImage.GetRecordCount(), 4);
    EXPECT_EQ(f.source.DisplayList().size(), 2u);
    EXPECT_EQ(f.projectImage.GetRecordCount(), 1);
    EXPECT_EQ(f.source.ProjectList().size(), 1u);
    // The statistics describe the file, all of its records.
    EXPECT_EQ(f.source.Statistics().Records, "6");
}

TEST(SourceLoading, ProjectRecordsAreHeldWithLength210WhateverTheirSize) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    testsupport::PdbBuilder projects;
    // One record cut to 50 bytes and one padded with 'z' to 300, both off the length of 210.
    const std::string small = Project("Small", "Fifty bytes", "").substr(0, 50);
    std::string large = Project("Large", "Three hundred bytes", "Long one");
    large.resize(300, 'z');
    projects.Add(small).Add(large).Add(Project("Usual", "Usual size", ""));
    projects.WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    ASSERT_TRUE(f.source.LoadProjectDatabase());

    ASSERT_EQ(f.projectImage.GetRecordCount(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(f.projectImage.GetRecordLength(k), 210) << k;
    // Only the real bytes are held; the write-back pads or cuts to 210.
    EXPECT_EQ(f.projectImage.GetRecord(1).HeldLength(), 50u);
    EXPECT_EQ(f.projectImage.GetRecord(2).HeldLength(), 300u);
}

TEST(SourceLoading, LoadingTwiceGivesTheSameAsOnce) {
    SourceFixture once;
    SourceFixture twice;
    // Two fixtures with identical files, so the only difference is the extra refresh.
    for (SourceFixture* f : {&once, &twice}) {
        TypicalMain().WriteTo(f->MainPath());
        TypicalProjects().WriteTo(f->ProjectPath());
        f->Choose(f->MainPath());
    }
    once.source.RefreshSource();
    twice.source.RefreshSource();
    twice.source.RefreshSource();

    EXPECT_EQ(twice.source.DisplayList(), once.source.DisplayList());
    EXPECT_EQ(twice.source.ContractList(), once.source.ContractList());
    EXPECT_EQ(twice.source.ProjectList(), once.source.ProjectList());
    EXPECT_EQ(twice.source.Statistics(), once.source.Statistics());
    ASSERT_EQ(twice.mainImage.GetRecordCount(), once.mainImage.GetRecordCount());
    ASSERT_EQ(twice.projectImage.GetRecordCount(), once.projectImage.GetRecordCount());
    // The project image's header, dates included, is rebuilt the same after a second load.
    EXPECT_EQ(twice.projectImage.BuildHeader(), once.projectImage.BuildHeader());
    for (int k = 1; k <= once.mainImage.GetRecordCount(); ++k)
        EXPECT_EQ(twice.mainImage.GetRecord(k), once.mainImage.GetRecord(k)) << k;
    EXPECT_TRUE(twice.messages.Log().empty());
}

TEST(SourceLoading, ChoosingAMissingSourceEmptiesListsButKeepsStatistics) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    const TSourceStatistics before = f.source.Statistics();
    ASSERT_EQ(before.Records, "7");

    // No such file exists; its project database name becomes GonePrDB.pdb, which is missing too.
    const std::string gone = f.dir.File("GoneDB.pdb");
    f.Choose(gone);
    f.source.RefreshSource();

    EXPECT_EQ(f.messages.Errors(),
              (std::vector<std::string>{Missing(gone), Missing(f.dir.File("GonePrDB.pdb"))}));
    EXPECT_TRUE(f.source.DisplayList().empty());
    EXPECT_TRUE(f.source.ContractList().empty());
    EXPECT_TRUE(f.source.ProjectList().empty());
    EXPECT_EQ(f.mainImage.GetRecordCount(), 0);
    EXPECT_EQ(f.projectImage.GetRecordCount(), 0);
    EXPECT_FALSE(f.source.EntryListFilled());
    EXPECT_FALSE(f.source.ContractListFilled());
    EXPECT_FALSE(f.source.ProjectListFilled());
    // The statistics of the last good source stay, while lists and images are emptied.
    EXPECT_EQ(f.source.Statistics(), before);
}

TEST(SourceLoading, ForeignSourceAfterAValidOneKeepsStatistics) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    const TSourceStatistics before = f.source.Statistics();

    const std::string foreign = f.dir.File("OtherDB.pdb");
    // The typical layout with another creator, so only the creator makes it foreign.
    testsupport::WriteFileBytes(foreign, ValidFile("lnch"));
    f.Choose(foreign);
    f.source.RefreshSource();

    // Index 1, because the first refresh already reported the missing project database at index 0.
    EXPECT_EQ(f.messages.Errors().at(1), NotKovarin(foreign));
    EXPECT_TRUE(f.source.DisplayList().empty());
    EXPECT_TRUE(f.source.ContractList().empty());
    EXPECT_EQ(f.source.Statistics(), before);
}

TEST(SourceLoading, MainDatabaseVanishingBeforeTheContractListLeavesTheHeading) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    ASSERT_TRUE(f.source.LoadMainDatabase());
    f.source.ShowStatistics();
    const TSourceStatistics before = f.source.Statistics();
    // The entries are filled from the image while the file still exists.
    f.source.FillEntryList();
    // Removed after the load, so the contract list, which reads the file again, finds it gone.
    std::filesystem::remove(f.MainPath());

    f.source.FillContractList();
    EXPECT_EQ(f.messages.Errors(), std::vector<std::string>{Missing(f.MainPath())});
    EXPECT_EQ(
        f.source.ContractList(),
        (std::vector<std::string>{TSourceClass::GermanContractHeading, std::string(67, '-')}));
    EXPECT_TRUE(f.source.ContractListFilled());
    // The entries were taken from the image and stay.
    EXPECT_EQ(f.source.DisplayList().size(), 3u);

    // The header cannot be read any more: the error surfaces and the statistics stay whole.
    EXPECT_THROW(f.source.ShowStatistics(), platform::EInOutError);
    EXPECT_EQ(f.source.Statistics(), before);
}

TEST(SourceLoading, DamagedFilesNeverCrash) {
    const std::string valid = TypicalMain().Build();
    std::vector<std::pair<std::string, std::string>> files = {
        {"truncated in the record list", valid.substr(0, 100)},
        {"truncated in the records", valid.substr(0, valid.size() / 2)},
        {"cut after the first record start", valid.substr(0, 82)},
    };
    auto descending = TypicalMain();
    // Descending starts, the last one at 136, the usual first start.
    descending.startsOverride = std::vector<std::uint32_t>{500, 400, 300, 200, 150, 140, 136};
    files.push_back({"starts that do not grow", descending.Build()});
    auto farOut = TypicalMain();
    // A first start near the top of the 32-bit range, then starts inside the header.
    farOut.startsOverride = std::vector<std::uint32_t>{0xFFFFFFF0, 1, 2, 3, 4, 5, 6};
    files.push_back({"first start far past the end", farOut.Build()});
    auto intoHeader = TypicalMain();
    // Every start lies within the 78-byte header.
    intoHeader.startsOverride = std::vector<std::uint32_t>{0, 10, 20, 30, 40, 50, 60};
    files.push_back({"starts inside the header", intoHeader.Build()});
    std::string randomish(5000, '\0');
    // Deterministic filler bytes, so any failure repeats exactly.
    for (std::size_t i = 0; i < randomish.size(); ++i)
        randomish[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The creator bytes sit at offset 64, so the file passes the creator check and the damaged
    // data is read further.
    randomish.replace(64, 4, "JobT");
    files.push_back({"noise with the right creator", randomish});

    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        for (const char* language : {"German", "English"}) {
            SourceFixture f(language);
            testsupport::WriteFileBytes(f.MainPath(), bytes);
            // The same bytes serve as the project database, so both loads meet the damage.
            testsupport::WriteFileBytes(f.ProjectPath(), bytes);
            f.Choose(f.MainPath());
            try {
                f.source.RefreshSource();
            } catch (const platform::EKovarinError&) {
                // A reported error is fine; a crash or a hang is not.
            }
            // No list may grow past the seven records of the valid layout, whatever the damage.
            EXPECT_LE(f.source.DisplayList().size(), 7u);
            EXPECT_LE(f.source.ProjectList().size(), 7u);
        }
    }
}

// A file that exists but cannot be read: one without permissions, or, where permissions do not
// bind (root), a file that opens but refuses every read.
std::optional<std::string> UnreadableFile(const std::string& path) {
    testsupport::WriteFileBytes(path, TypicalMain().Build());
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // If the file no longer opens, the removed permissions bind and the path itself serves.
    if (!platform::TInputFile(path, std::nothrow).IsOpen())
        return path;
    // Otherwise, as root, fall back to /proc/self/mem where it exists; with neither, the caller
    // skips.
    if (platform::FileExists("/proc/self/mem"))
        return "/proc/self/mem";
    return std::nullopt;
}

TEST(SourceLoading, UnreadableMainDatabaseRaisesAnInputOutputError) {
    SourceFixture f;
    const auto unreadable = UnreadableFile(f.dir.File("LockedDB.pdb"));
    if (!unreadable)
        GTEST_SKIP() << "no unreadable file at hand";
    f.Choose(*unreadable);

    // The error must escape RefreshSource carrying the unreadable file's name.
    try {
        f.source.RefreshSource();
        FAIL() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(error.FileName(), *unreadable);
    }
    EXPECT_TRUE(f.source.DisplayList().empty());
    // Nothing was loaded before, so the statistics remain default.
    EXPECT_EQ(f.source.Statistics(), TSourceStatistics{});
}

TEST(SourceLoading, ContractListCutShortByAnErrorIsDroppedByTheNextLoad) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    // Made beside the valid files; the source reads it only after Choose switches to it.
    const auto unreadable = UnreadableFile(f.dir.File("LockedDB.pdb"));
    if (!unreadable)
        GTEST_SKIP() << "no unreadable file at hand";
    f.Choose(f.MainPath());
    ASSERT_TRUE(f.source.LoadMainDatabase());
    f.source.FillEntryList();

    // The file turns unreadable before the contract list reads it: the error ends the fill with
    // the heading in place.
    f.Choose(*unreadable);
    EXPECT_THROW(f.source.FillContractList(), platform::EInOutError);
    // Only the two heading lines were added before the error.
    EXPECT_EQ(f.source.ContractList().size(), 2u);

    // A source that fails to load leaves every list empty, the cut-short one included.
    const std::string gone = f.dir.File("GoneDB.pdb");
    f.Choose(gone);
    f.source.RefreshSource();
    EXPECT_TRUE(f.source.ContractList().empty());
    EXPECT_TRUE(f.source.DisplayList().empty());

    // Back to the valid files: the lists are rebuilt in full, not added to leftovers.
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    EXPECT_EQ(f.source.ContractList().size(), 4u);
    EXPECT_EQ(f.source.DisplayList().size(), 3u);
}

// There is no settings file here; FixedName gives the source its main database path directly.
TEST(SourceLoading, CommandLineSourceTakesAFixedName) {
    platform::TRecordedMessages messages;
    TPDBClass mainDatabase, projectDatabase;
    TPDBMemClass mainImage, projectImage;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
    TProjectRecordClass projectRecord("English");
    testsupport::TempDir dir;
    TypicalMain().WriteTo(dir.File("KovarinDB.pdb"));
    TypicalProjects().WriteTo(dir.File("KovarinPrDB.pdb"));

    // The objects are given by position, in the order of the fixture's named fields.
    TSourceClass source({mainDatabase, mainImage, projectDatabase, projectImage, workRecord,
                         contractRecord, projectRecord, messages},
                        TSourceClass::FixedName(dir.File("KovarinDB.pdb")), "English");
    source.RefreshSource();
    EXPECT_TRUE(messages.Log().empty());
    EXPECT_EQ(source.DisplayList().size(), 3u);
    EXPECT_EQ(source.ProjectList().size(), 2u);
}

} // namespace
