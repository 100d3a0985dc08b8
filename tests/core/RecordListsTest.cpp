/*
 * Tests the source's three display lists: work entries and contracts from the main database, and
 * projects from the project database. Each test writes its databases with PdbBuilder, chooses the
 * main path on a SourceFixture and calls RefreshSource, which fills all three lists. The tests
 * then check the formatted lines for each language, the record numbers behind each line, the
 * change notices and their order relative to error messages, and that filling again replaces lines
 * rather than adding to them.
 */
#include "SourceFixture.h"

#include <gtest/gtest.h>

using namespace sourcetest;

namespace {

using Lines = std::vector<std::string>;

// One language's expected lines. Entries and contracts change with the language, while project
// lines do not. PrintTo makes gtest name each instance by its language instead of dumping the
// vectors.
struct ListsCase {
    const char* language;
    Lines entries;
    Lines contracts;
    friend void PrintTo(const ListsCase& c, std::ostream* os) { *os << c.language; }
};

class RecordListsTest : public testing::TestWithParam<ListsCase> {};

// Contract lines follow a fixed order: the heading, a 67-dash rule, then one line per times
// record. The project list is checked inline because it is the same in every language.
TEST_P(RecordListsTest, LinesOfTheTypicalSource) {
    const ListsCase& c = GetParam();
    SourceFixture f(c.language);
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    EXPECT_EQ(f.source.DisplayList(), c.entries);
    EXPECT_EQ(f.source.ContractList(), c.contracts);
    EXPECT_EQ(f.source.ProjectList(),
              (Lines{"Alpha             Alpha project                   The first one",
                     "Beta              Beta project                    The second one"}));
}

// A contract line shows the effective date, the weekly work time, seven day times from Sunday to
// Saturday, and the lunch break. Day times are stored as minutes, so 480 shows as 08:00. In the
// second contract, 462 minutes shows as 07:42, and five such days make 2310 minutes, the 38:30
// weekly time.
INSTANTIATE_TEST_SUITE_P(
    Languages, RecordListsTest,
    testing::Values(
        ListsCase{"German",
                  {"24.12.2000    08:00    16:30    normal work    ",
                   "27.12.2000    07:15    18:00    work overtime    ",
                   "28.12.2000    --:--    --:--    vacation day    "},
                  {"   Datum    WWT   So    Mo    Di    Mi    Do    Fr    Sa   Mittag",
                   std::string(67, '-'),
                   "05.03.2001 40:00 00:00 08:00 08:00 08:00 08:00 08:00 00:00 00:30 ",
                   "01.01.2002 38:30 00:00 07:42 07:42 07:42 07:42 07:42 00:00 00:45 "}},
        ListsCase{"English",
                  {"12/24/2000    08:00    16:30    normal work    ",
                   "12/27/2000    07:15    18:00    work overtime    ",
                   "12/28/2000    --:--    --:--    vacation day    "},
                  {"   Date     WWT   Su    Mo    Tu    We    Th    Fr    Sa   Lunch",
                   std::string(67, '-'),
                   "03/05/2001 40:00 00:00 08:00 08:00 08:00 08:00 08:00 00:00 00:30 ",
                   "01/01/2002 38:30 00:00 07:42 07:42 07:42 07:42 07:42 00:00 00:45 "}}));

// The German heading is one character longer because "Mittag" is longer than "Lunch". Neither
// heading reaches the 67-character rule.
TEST(RecordLists, ContractHeadingsHaveTheirWidths) {
    EXPECT_EQ(std::string(TSourceClass::EnglishContractHeading).size(), 64u);
    EXPECT_EQ(std::string(TSourceClass::GermanContractHeading).size(), 65u);
}

TEST(RecordLists, EachListTakesOnlyItsKinds) {
    // Entries only; contracts only. Records of other kinds give no line in either list.
    SourceFixture f;
    testsupport::PdbBuilder main;
    // The fourth record has kind 4 and is all NUL after it, with no times record following.
    // Neither this record nor the kind-9 record adds a contract line, so the list is heading, rule
    // and one line.
    main.Add(ContractSettings(5, 3, 2001, "40:00", "00:30"))
        .Add(ContractTimes({0, 480, 480, 480, 480, 480, 0}))
        .Add(std::string("9unknown kind"))
        .Add(std::string("4") + std::string(57, '\0')); // a settings record with no times record
    main.WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    EXPECT_TRUE(f.source.DisplayList().empty());
    // The entry list counts as filled even with no lines, so this flag records that the fill ran,
    // not that entries were found.
    EXPECT_TRUE(f.source.EntryListFilled());
    EXPECT_EQ(f.source.ContractList().size(), 3u);

    SourceFixture g;
    testsupport::PdbBuilder entries;
    entries.Add(WorkEntry("01.02.2003", "08:00", "09:00"));
    entries.WriteTo(g.MainPath());
    g.Choose(g.MainPath());
    g.source.RefreshSource();
    EXPECT_EQ(g.source.DisplayList(), Lines{"01.02.2003    08:00    09:00    normal work    "});
    // A file of entries alone still gets the heading and rule, which makes two contract lines.
    EXPECT_EQ(g.source.ContractList().size(), 2u);
}

// Each times record is paired with the nearest settings record before it. The 2004 settings
// therefore replace the 2001 ones, and 240 minutes shows as 04:00.
TEST(RecordLists, TimesRecordIsShownWithTheLastSettingsBeforeIt) {
    SourceFixture f("English");
    testsupport::PdbBuilder main;
    main.Add(ContractSettings(5, 3, 2001, "40:00", "00:30"))
        .Add(ContractSettings(7, 8, 2004, "20:00", "01:00"))
        .Add(ContractTimes({0, 240, 240, 240, 240, 240, 0}));
    main.WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    ASSERT_EQ(f.source.ContractList().size(), 3u);
    EXPECT_EQ(f.source.ContractList()[2],
              "08/07/2004 20:00 00:00 04:00 04:00 04:00 04:00 04:00 00:00 01:00 ");
}

TEST(RecordLists, TimesRecordWithoutSettingsBeforeItShowsEmptySettings) {
    // The decoder is shared: the last settings it read came from another file, or from the
    // contract dialog. A times record the file gives no settings for shows none of them.
    SourceFixture f("English");
    TypicalMain().WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    // This first refresh leaves the shared decoder holding the 2002 settings of the typical file.
    ASSERT_EQ(f.source.ContractList().back().substr(0, 16), "01/01/2002 38:30");

    const std::string orphanPath = f.dir.File("OrphanDB.pdb");
    testsupport::PdbBuilder orphan;
    orphan.Add(ContractTimes({0, 240, 240, 240, 240, 240, 0}))
        .Add(ContractSettings(7, 8, 2004, "20:00", "01:00"))
        .Add(ContractTimes({0, 240, 240, 240, 240, 240, 0}));
    orphan.WriteTo(orphanPath);
    // The orphan file starts with a times record that has no settings before it. Its line must
    // show empty settings, not the settings the decoder held from the previous file.
    f.Choose(orphanPath);
    // Empty settings: no date, and the five-byte fields weekly time and lunch break all NUL.
    const std::string none(5, '\0');
    // In an empty date, the day and month show as 00 and the year as 0. The weekly time and lunch
    // fields are copied raw, as five NULs each.
    const Lines expected = {TSourceClass::EnglishContractHeading, std::string(67, '-'),
                            "00/00/0 " + none + " 00:00 04:00 04:00 04:00 04:00 04:00 00:00 " +
                                none + " ",
                            "08/07/2004 20:00 00:00 04:00 04:00 04:00 04:00 04:00 00:00 01:00 "};
    f.source.RefreshSource();
    EXPECT_EQ(f.source.ContractList(), expected);

    // The same when the decoder last held the file's own final contract.
    f.source.RefreshSource();
    EXPECT_EQ(f.source.ContractList(), expected);
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Project lines pad the short name to 18 columns and the long name to 32, putting the description
// at column 50. A field is never cut, so an overlong field pushes every later column right. In the
// record, the short name starts at offset 0, the long name at 17 and the description at 48.
TEST(RecordLists, ProjectColumns) {
    struct Case {
        const char* what;
        std::string record;
        std::string line;
        std::size_t descriptionAt;
    };
    // A long name of 35 characters fills its room and runs over the description's start, so
    // the description as read begins with the long name's last four characters.
    std::string longRecord(210, '\0');
    PutAt(longRecord, 0, "S");
    // A 35-character long name at offset 17 fills the 31 bytes up to offset 48. Read from 48, the
    // description is "wxyz". The line shows the long name, then "wxyz" again, with the description
    // at 18 + 35 = 53.
    PutAt(longRecord, 17, Repeat('L', 31) + "wxyz");
    // A short name of 17 characters has no NUL of its own and runs on into the long name.
    std::string wideShort(210, '\0');
    // The 17 S's fill the field up to offset 17, so the short name is read on through "XY" as 19
    // characters. The long name is "XY" padded to 32, which puts "Desc" at 19 + 32 = 51.
    PutAt(wideShort, 0, Repeat('S', 17));
    PutAt(wideShort, 17, "XY");
    PutAt(wideShort, 48, "Desc");
    const Case cases[] = {
        {"16 and 30", Project(Repeat('s', 16), Repeat('l', 30), "Description"),
         Repeat('s', 16) + "  " + Repeat('l', 30) + "  Description", 50},
        {"empty long name", Project("P", "", "Only a description"),
         "P" + Repeat(' ', 49) + "Only a description", 50},
        {"commas kept", Project("A,B", "C,D", "E,F"),
         "A,B" + Repeat(' ', 15) + "C,D" + Repeat(' ', 29) + "E,F", 50},
        {"35-character long name", longRecord,
         "S" + Repeat(' ', 17) + Repeat('L', 31) + "wxyz" + "wxyz", 53},
        {"17-character short name", wideShort,
         Repeat('S', 17) + "XY" + "XY" + Repeat(' ', 30) + "Desc", 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SourceFixture f;
        TypicalMain().WriteTo(f.MainPath());
        testsupport::PdbBuilder projects;
        projects.Add(c.record);
        projects.WriteTo(f.ProjectPath());
        f.Choose(f.MainPath());
        f.source.RefreshSource();
        ASSERT_EQ(f.source.ProjectList().size(), 1u);
        EXPECT_EQ(f.source.ProjectList()[0], c.line);
        // The description column of the line must equal what the project record reader returns for
        // the same bytes.
        f.projectRecord.SetRecord(TRecordText(c.record));
        EXPECT_EQ(f.source.ProjectList()[0].substr(c.descriptionAt),
                  f.projectRecord.GetDescription(true));
    }
}

TEST(RecordLists, FillingAgainDoesNotDouble) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    const Lines contracts = f.source.ContractList();
    const Lines projects = f.source.ProjectList();

    // Calling the fill methods directly, after RefreshSource has filled the lists, must replace
    // their lines rather than append to them.
    f.source.FillContractList();
    f.source.FillProjectList();
    EXPECT_EQ(f.source.ContractList(), contracts);
    EXPECT_EQ(f.source.ProjectList(), projects);

    f.source.RefreshSource();
    f.source.RefreshSource();
    // Three entries, not six, after two refreshes.
    EXPECT_EQ(f.source.DisplayList().size(), 3u);
    EXPECT_EQ(f.source.ContractList(), contracts);
    EXPECT_EQ(f.source.ProjectList(), projects);
}

TEST(RecordLists, EachListIsAnnouncedWhenEmptiedOrBuiltBeforeTheNextMessage) {
    struct Announced {
        TRecordList list;
        std::size_t lines;
        std::size_t messagesBefore;
        bool operator==(const Announced&) const = default;
    };
    SourceFixture f;
    std::vector<Announced> announced;
    // Each notice records the list it names, that list's size at that moment and how many messages
    // were logged before it.
    f.source.OnListChanged = [&](TRecordList list) {
        const Lines& lines = list == TRecordList::Entries     ? f.source.DisplayList()
                             : list == TRecordList::Contracts ? f.source.ContractList()
                                                              : f.source.ProjectList();
        announced.push_back({list, lines.size(), f.messages.Log().size()});
    };
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    // The lists are announced in this order, each after it is built: entries, contracts, projects.
    // No message comes before any of them.
    EXPECT_EQ(announced, (std::vector<Announced>{{TRecordList::Entries, 3, 0},
                                                 {TRecordList::Contracts, 4, 0},
                                                 {TRecordList::Projects, 2, 0}}));

    // A missing source: the lists go empty before each database's message.
    announced.clear();
    // The folder does not exist, so neither database can be opened.
    f.Choose(f.dir.File("gone/KovarinDB.pdb"));
    f.source.RefreshSource();
    // A missing source leaves the contract list without even its heading. The main database's
    // lists are announced before its error, and the project list after that error but before its
    // own. That gives two errors in all.
    EXPECT_EQ(announced, (std::vector<Announced>{{TRecordList::Entries, 0, 0},
                                                 {TRecordList::Contracts, 0, 0},
                                                 {TRecordList::Projects, 0, 1}}));
    EXPECT_EQ(f.messages.Errors().size(), 2u);
}

TEST(RecordLists, ContractListShowsTheFileNotTheImage) {
    SourceFixture f("English");
    TypicalMain().WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    // LoadMainDatabase reads the file into memory before the file is rewritten on disk.
    ASSERT_TRUE(f.source.LoadMainDatabase());

    testsupport::PdbBuilder changed;
    changed.Add(ContractSettings(2, 2, 2022, "10:00", "00:15"))
        .Add(ContractTimes({60, 60, 60, 60, 60, 60, 60}));
    changed.WriteTo(f.MainPath());
    // FillContractList reads the rewritten file, not the loaded copy, so the new 2022 contract
    // appears. Here even Sunday shows 60 minutes as 01:00.
    f.source.FillContractList();
    EXPECT_EQ(f.source.ContractList().back(),
              "02/02/2022 10:00 01:00 01:00 01:00 01:00 01:00 01:00 01:00 00:15 ");
}

TEST(RecordLists, LinesLeadToTheirRecords) {
    SourceFixture f;
    TypicalMain().WriteTo(f.MainPath());
    TypicalProjects().WriteTo(f.ProjectPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();

    // Four contract records lead, so entry line 0 is record 5.
    EXPECT_EQ(f.source.EntryRecordNumber(0), 5);
    EXPECT_EQ(f.source.EntryRecordNumber(2), 7);
    EXPECT_EQ(f.source.EntryRecordNumber(3), std::nullopt);
    EXPECT_EQ(f.source.EntryRecordNumber(-1), std::nullopt);

    // The heading and rule lines lead to no record. Each contract line gives its contract number,
    // followed by the record numbers of its settings and times records.
    EXPECT_EQ(f.source.ContractRecordNumbers(0), std::nullopt);
    EXPECT_EQ(f.source.ContractRecordNumbers(1), std::nullopt);
    EXPECT_EQ(f.source.ContractRecordNumbers(2), (TContractRecordNumbers{1, 1, 2}));
    EXPECT_EQ(f.source.ContractRecordNumbers(3), (TContractRecordNumbers{2, 3, 4}));
    EXPECT_EQ(f.source.ContractRecordNumbers(4), std::nullopt);

    EXPECT_EQ(f.source.ProjectRecordNumber(0), 1);
    EXPECT_EQ(f.source.ProjectRecordNumber(1), 2);
    EXPECT_EQ(f.source.ProjectRecordNumber(2), std::nullopt);

    // Selecting a contract line loads that contract into the contract record. Selecting the
    // heading line fails and leaves the record loaded before it unchanged.
    ASSERT_TRUE(f.source.SelectContract(3));
    EXPECT_EQ(f.contractRecord.GetContractNumber(), 2);
    EXPECT_EQ(f.contractRecord.GetEffectiveFrom("German"), "01.01.2002");
    EXPECT_EQ(f.contractRecord.GetDayTime(2), "07:42");
    EXPECT_FALSE(f.source.SelectContract(1));
    EXPECT_EQ(f.contractRecord.GetContractNumber(), 2);

    // A project index past the list fails in the same way and keeps Beta loaded.
    ASSERT_TRUE(f.source.SelectProject(1));
    EXPECT_EQ(f.projectRecord.GetShortName(true), "Beta");
    EXPECT_FALSE(f.source.SelectProject(5));
    EXPECT_EQ(f.projectRecord.GetShortName(true), "Beta");
}

// With no contract records in front, the entry lines map directly to records 1 and 2.
TEST(RecordLists, EntriesFirstLeadToRecordOne) {
    SourceFixture f;
    testsupport::PdbBuilder main;
    main.Add(WorkEntry("01.02.2003", "08:00", "09:00"))
        .Add(WorkEntry("02.02.2003", "08:00", "09:00"));
    main.WriteTo(f.MainPath());
    f.Choose(f.MainPath());
    f.source.RefreshSource();
    EXPECT_EQ(f.source.EntryRecordNumber(0), 1);
    EXPECT_EQ(f.source.EntryRecordNumber(1), 2);
}

} // namespace
