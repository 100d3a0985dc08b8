// The hours summary in its three places: the workbook's sheet as openpyxl reads it, the RFC 4180
// files as Python's csv module reads them, the command line's text; and the sample's summary of
// 2000 against a sum of the entry export's own columns.
#include "CliRun.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

using testsupport::PdbBuilder;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using clitest::ExpectContains;
using clitest::Read;
using Lines = std::vector<std::string>;

namespace {

// Packs one work entry into record bytes through testsupport's WorkEntryBytes. The flag, type and
// lunch codes go in as given; the expected tables below show what they come to, such as the Kunde
// Müller entry's 2:00 landing under not billable.
std::string Entry(const char* date, const char* project, const char* start, const char* end,
                  char flag, const char* type, const char* lunch) {
    testsupport::WorkEntryFields fields;
    fields.date = date;
    fields.project = project;
    fields.startTime = start;
    fields.endTime = end;
    fields.flag = flag;
    fields.recordType = type;
    fields.lunchBreak = lunch;
    return testsupport::WorkEntryBytes(fields);
}

// A contract from 01.01.2000 with a lunch break of 45 minutes, and entries of three months: a
// project with a Windows-1252 character, the empty project, a night shift with "Prefs", a vacation
// day, and a month before the spreadsheets' first day.
class SummaryOutput : public testing::Test {
protected:
    // Builds the main database at source, a projects database in the same temporary directory, and
    // the settings file empty. The tests in this class read these files.
    void SetUp() override {
        testsupport::ContractSettingsFields contract;
        contract.effectiveYear = 2000;
        contract.lunchBreak = "00:45";
        PdbBuilder main;
        // Worked numbers: the night shift from 22:00 to 06:00 spans 8:00 and loses the contract's
        // 45 minutes, leaving 7:15, the figure the English run reports. The 03.01 Office entry
        // makes up the other 8:00 of January's Office 15:15, and the 1899 entry gives 3:30 of its
        // four hours.
        main.Add(testsupport::ContractSettingsBytes(contract))
            .Add(testsupport::ContractTimesBytes())
            .Add(Entry("03.01.2000", "Office", "08:00", "16:30", '1', "00", "06"))
            .Add(Entry("03.01.2000", "Kunde M\xFCller", "13:00", "15:00", '2', "00", "00"))
            .Add(Entry("04.01.2000", "Office", "22:00", "06:00", '1', "01", "00"))
            .Add(Entry("01.02.2000", "", "08:00", "12:00", '0', "00", "00"))
            .Add(Entry("02.02.2000", "Office", "08:00", "16:00", '1', "02", "06"))
            .Add(Entry("15.12.1899", "Office", "08:00", "12:00", '1', "00", "06"));
        main.WriteTo(source);
        PdbBuilder projects;
        projects.Add(testsupport::ProjectBytes());
        projects.WriteTo(dir.File("KovarinPrDB.pdb"));
        // The settings file holds only the section header, so it sets no option.
        WriteFileBytes(empty, "[ExportOptions1]\n");
    }

    // Owns the temporary directory holding one test's databases, settings and outputs.
    TempDir dir;
    std::string source = dir.File("KovarinDB.pdb");
    // Every flag set, no date range.
    std::string empty = dir.File("empty.ini");
};

// Compares the text tables byte for byte. Columns are padded to their widest cell. Days count once
// per month even when two projects share one, so January's Summe shows 3 entries on 2 days.
// Gesamt's 5 days are 15.12.1899, 03.01, 04.01, 01.02 and 02.02.
TEST_F(SummaryOutput, TheCommandLinePrintsTheTablesAligned) {
    const auto result = clitest::RunCli({"summary", source, "--settings", empty});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // clang-format off
    EXPECT_EQ(result.out,
              "Stunden nach Monat und Projekt\n"
              "Monat    Projekt         Einträge  Tage  Arbeitszeit  davon bezahlt  davon nicht bezahlt\n"
              "12.1899  Office                 1     1         3:30           3:30                 0:00\n"
              "12.1899  Summe                  1     1         3:30           3:30                 0:00\n"
              "01.2000  Kunde Müller           1     1         2:00           0:00                 2:00\n"
              "01.2000  Office                 2     2        15:15          15:15                 0:00\n"
              "01.2000  Summe                  3     2        17:15          15:15                 2:00\n"
              "02.2000  (ohne Projekt)         1     1         4:00           4:00                 0:00\n"
              "02.2000  Office                 1     1         0:00           0:00                 0:00\n"
              "02.2000  Summe                  2     2         4:00           4:00                 0:00\n"
              "         Gesamt                 6     5        24:45          22:45                 2:00\n"
              "\n"
              "Stunden nach Monat und Typ\n"
              "Monat    Typ            Einträge  Arbeitszeit\n"
              "12.1899  normal work           1         3:30\n"
              "12.1899  Summe                 1         3:30\n"
              "01.2000  normal work           2        10:00\n"
              "01.2000  work overtime         1         7:15\n"
              "01.2000  Summe                 3        17:15\n"
              "02.2000  normal work           1         4:00\n"
              "02.2000  vacation day          1         0:00\n"
              "02.2000  Summe                 2         4:00\n"
              "\n"
              "Prüfungen\n"
              "Prüfung                          Einträge\n"
              "ohne Zeiten                             1\n"
              "Mittagspause unbekannt                  0\n"
              "Mittagspause länger als der Tag         0\n");
    // clang-format on

    const auto english = clitest::RunCli({"summary", source, "--settings", empty,
                                          "--language", "English", "--from", "2000-01-04",
                                          "--to", "2000-01-31"});
    // The range 04.01 to 31.01 drops the 03.01 entries and the other months, leaving only the
    // night shift's 7:15, and the without-times check falls to 0.
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(english.out,
              "Hours by month and project\n"
              "Month    Project      Entries  Days  Worked  Billable  Not billable\n"
              "01/2000  Office             1     1    7:15      7:15          0:00\n"
              "01/2000  Total              1     1    7:15      7:15          0:00\n"
              "         Grand total        1     1    7:15      7:15          0:00\n"
              "\n"
              "Hours by month and type\n"
              "Month    Type           Entries  Worked\n"
              "01/2000  work overtime        1    7:15\n"
              "01/2000  Total                1    7:15\n"
              "\n"
              "Checks\n"
              "Check                      Entries\n"
              "without times                    0\n"
              "lunch unknown                    0\n"
              "lunch longer than the day        0\n");
}

// Each case must end with its status (1 where a file is missing or unreadable as a setting, 2 for
// a usage error), print nothing on standard output, and carry its message on standard error.
TEST_F(SummaryOutput, TheCommandFailsAsConvertDoes) {
    // February 30 as a settings date. The case using it only expects status 1, since its message
    // is empty.
    WriteFileBytes(dir.File("range.ini"), "[ExportOptions1]\nSYear=2000\nSMonth=2\nSDay=30\n");
    const struct {
        const char* what;
        Lines args;
        int status;
        std::string err;
    } cases[] = {
        {"no such source", {"summary", dir.File("none.pdb")}, 1, "does not exist"},
        {"a settings file that is missing", {"summary", source, "--settings", dir.File("x.ini")},
         1, "does not exist"},
        {"a day that does not exist", {"summary", source, "--from", "2000-02-30"}, 2,
         "not a real day"},
        {"both settings options",
         {"summary", source, "--settings", empty, "--user-settings"}, 2, "excludes"},
        {"a settings range end that is no day", {"summary", source, "--settings",
                                                 dir.File("range.ini")}, 1, ""},
        {"the summary in the classic CSV",
         {"convert", source, "-o", dir.File("o.csv"), "--groups", "entries,summary"}, 2,
         "The classic CSV holds no summary"},
        {"the summary on standard output",
         {"convert", source, "-o", "-", "--format", "rfc4180", "--groups", "summary"}, 2,
         "standard output holds one group"},
    };
    // Every case runs against the same source, so each result depends only on its arguments.
    for (const auto& c : cases) {
        const auto result = clitest::RunCli(c.args);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.err;
        // find of an empty string returns 0 for any text, so the settings-range case checks only
        // status and silence.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.what;
    }
    // The rejected classic-CSV run must have written no output file at all.
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.csv")));
}

// Converts to a workbook in each language and checks that the summary sheet comes last with typed
// cells. Months from 2000 on are dates with a month format, while 1899 stays text. Durations are
// minutes with an [h]:mm format: 210 is 3:30, 1035 is 17:15, 1485 is 24:45.
TEST_F(SummaryOutput, TheWorkbookSheetComesLastWithTypedCells) {
    const struct {
        const char* language;
        Lines sheets;
        Lines expected;
    } cases[] = {
        {"German",
         {"Verträge", "Projekte", "Einträge", "Auswertung"},
         {
             "sheet Auswertung freeze=A2 filter=A1:G10",
             "Auswertung!A1 text Monat",
             "Auswertung!C1 text Einträge",
             "Auswertung!G1 text davon nicht bezahlt",
             // Before 1900 a month is no spreadsheet date: its text.
             "Auswertung!A2 text 12.1899",
             "Auswertung!E2 duration 210 [h]:mm",
             "Auswertung!A4 date 2000-01-01 mm\\.yyyy",
             "Auswertung!B4 text Kunde Müller",
             "Auswertung!C4 number 1",
             "Auswertung!D4 number 1",
             "Auswertung!E4 duration 120 [h]:mm",
             "Auswertung!F4 duration 0 [h]:mm",
             "Auswertung!G4 duration 120 [h]:mm",
             "Auswertung!B6 text Summe",
             "Auswertung!D6 number 2",
             "Auswertung!E6 duration 1035 [h]:mm",
             "Auswertung!A7 date 2000-02-01 mm\\.yyyy",
             "Auswertung!B7 text (ohne Projekt)",
             "Auswertung!B10 text Gesamt",
             "Auswertung!C10 number 6",
             "Auswertung!D10 number 5",
             "Auswertung!E10 duration 1485 [h]:mm",
             "Auswertung!F10 duration 1365 [h]:mm",
             "Auswertung!A12 text Stunden nach Monat und Typ",
             "Auswertung!B13 text Typ",
             "Auswertung!B17 text work overtime",
             "Auswertung!D17 duration 435 [h]:mm",
             "Auswertung!A23 text Prüfungen",
             "Auswertung!A25 text ohne Zeiten",
             "Auswertung!B25 number 1",
             "Auswertung!A27 text Mittagspause länger als der Tag",
             "Auswertung!B27 number 0",
         }},
        {"English",
         {"Contracts", "Projects", "Entries", "Summary"},
         {
             "sheet Summary freeze=A2 filter=A1:G10",
             "Summary!A1 text Month",
             "Summary!A4 date 2000-01-01 mm\\/yyyy",
             "Summary!A2 text 12/1899",
             "Summary!B7 text (no project)",
             "Summary!B10 text Grand total",
             "Summary!A23 text Checks",
         }},
    };
    // Rows 1 to 10 are the projects table's header, its nine rows and the grand total, which the
    // filter A1:G10 covers. The types table starts at row 12 with its header in 13, so row 17 is
    // January's work overtime after 1899's two rows and January's normal work.
    for (const auto& c : cases) {
        const std::string workbook = dir.File(std::string(c.language) + ".xlsx");
        const auto result = clitest::RunCli(
            {"convert", source, "-o", workbook, "--settings", empty, "--language", c.language});
        ASSERT_EQ(result.status, 0) << result.err;
        // The reader gives a "sheet" line per sheet and one "Sheet!Cell type value format" line
        // per cell, the form the expected strings use.
        const Lines lines = Read({"xlsx", workbook});
        ExpectContains(lines, c.expected, c.language);
        Lines sheets;
        // Keeps the text between "sheet " and the next space, in the order the reader lists the
        // sheets; if no space follows, substr takes the rest of the line.
        for (const auto& line : lines)
            if (line.starts_with("sheet "))
                sheets.push_back(line.substr(6, line.find(' ', 6) - 6));
        EXPECT_EQ(sheets, c.sheets) << c.language;
        // The grand total has no month; rows 11 and 22 are the blank rows between the tables.
        for (const char* cell : {"!A10 ", "!A11 ", "!A22 "})
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) {
                                        // The trailing space in each key keeps "!A10 " from
                                        // matching cells such as !A100.
                                        return line.find(cell) != std::string::npos;
                                    }),
                      0)
                << c.language << cell;
    }
}

// With rfc4180 the destination name is only a pattern. Each group is written to the name with "-"
// and the group inserted before .csv. The summary's three tables go to three files, and the bare
// destination is never created.
TEST_F(SummaryOutput, Rfc4180WritesATableAFile) {
    const std::string destination = dir.File("out.csv");
    const auto result = clitest::RunCli({"convert", source, "-o", destination, "--format",
                                         "rfc4180", "--groups", "entries,summary"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(destination));
    EXPECT_TRUE(std::filesystem::exists(dir.File("out-entries.csv")));
    // The reader prints one header line per file with its BOM and CRLF flags, then numbered rows
    // with tabs between cells. Months here are year-month, and the grand total's month cell is
    // empty.
    const Lines lines =
        Read({"csv", dir.File("out-summary-projects.csv"), dir.File("out-summary-types.csv"),
              dir.File("out-summary-checks.csv")});
    EXPECT_EQ(lines,
              (Lines{
                  "file out-summary-projects.csv bom=False ends-crlf=True",
                  "1: Monat\tProjekt\tEinträge\tTage\tArbeitszeit\tdavon bezahlt\t"
                  "davon nicht bezahlt",
                  "2: 1899-12\tOffice\t1\t1\t3:30\t3:30\t0:00",
                  "3: 1899-12\tSumme\t1\t1\t3:30\t3:30\t0:00",
                  "4: 2000-01\tKunde Müller\t1\t1\t2:00\t0:00\t2:00",
                  "5: 2000-01\tOffice\t2\t2\t15:15\t15:15\t0:00",
                  "6: 2000-01\tSumme\t3\t2\t17:15\t15:15\t2:00",
                  "7: 2000-02\t(ohne Projekt)\t1\t1\t4:00\t4:00\t0:00",
                  "8: 2000-02\tOffice\t1\t1\t0:00\t0:00\t0:00",
                  "9: 2000-02\tSumme\t2\t2\t4:00\t4:00\t0:00",
                  "10: \tGesamt\t6\t5\t24:45\t22:45\t2:00",
                  "file out-summary-types.csv bom=False ends-crlf=True",
                  "1: Monat\tTyp\tEinträge\tArbeitszeit",
                  "2: 1899-12\tnormal work\t1\t3:30",
                  "3: 1899-12\tSumme\t1\t3:30",
                  "4: 2000-01\tnormal work\t2\t10:00",
                  "5: 2000-01\twork overtime\t1\t7:15",
                  "6: 2000-01\tSumme\t3\t17:15",
                  "7: 2000-02\tnormal work\t1\t4:00",
                  "8: 2000-02\tvacation day\t1\t0:00",
                  "9: 2000-02\tSumme\t2\t4:00",
                  "file out-summary-checks.csv bom=False ends-crlf=True",
                  "1: Prüfung\tEinträge",
                  "2: ohne Zeiten\t1",
                  "3: Mittagspause unbekannt\t0",
                  "4: Mittagspause länger als der Tag\t0",
              }));

    // The summary alone: its three files, and nothing under the destination's own name.
    std::filesystem::remove(dir.File("out-summary-projects.csv"));
    const auto alone = clitest::RunCli({"convert", source, "-o", dir.File("alone.csv"),
                                        "--format", "rfc4180", "--groups", "summary"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    // With only the summary group requested, nothing is written under the destination's own name.
    EXPECT_FALSE(std::filesystem::exists(dir.File("alone.csv")));
    for (const char* name :
         {"alone-summary-projects.csv", "alone-summary-types.csv", "alone-summary-checks.csv"})
        EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
    // Entries absent from --groups means no entries file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("alone-entries.csv")));
}

// The sample's work entries of 2000, summed here from the classic export's columns (and the
// contracts' lunch breaks from its contract lines), against the summary's RFC 4180 file.
TEST(SampleSummary, The2000SummaryIsTheSumOfTheExportedEntries) {
    TempDir dir;
    // The sample database comes from the directory the build passes in as KOVARIN_SAMPLES_DIR.
    const std::string sample = std::string(KOVARIN_SAMPLES_DIR) + "/KovarinDB.pdb";
    // Contracts: start date, lunch break. Entries: date, start, end, lunch yes/no, billable,
    // type, lunch break length, project.
    WriteFileBytes(dir.File("columns.ini"),
                   "[ExportOptions1]\nContractHorizontalGroup=1\nContractWWT=0\n"
                   "ContractVacationDays=0\nContractStartTime=0\nContractEndTime=0\n"
                   "ContractWorkingDays=0\nContractSunday=0\nContractMonday=0\n"
                   "ContractTuesday=0\nContractWednesday=0\nContractThursday=0\n"
                   "ContractFriday=0\nContractSaturday=0\nContractOvertimeCF=0\n"
                   "ContractSuppressWarning=0\nContractUnitsize=0\nNote=0\n");
    // Both runs share this range, so the entries summed here are the ones the summary covers.
    const Lines range = {"--from", "2000-01-01", "--to", "2000-12-31"};
    Lines exportArgs = {"convert", sample, "-o", dir.File("entries.csv"), "--settings",
                        dir.File("columns.ini"), "--groups", "contracts,entries"};
    exportArgs.insert(exportArgs.end(), range.begin(), range.end());
    const auto exported = clitest::RunCli(exportArgs);
    ASSERT_EQ(exported.status, 0) << exported.err;

    // Splits at every comma, with no handling of quotes. "a,,b" gives three cells with an empty
    // middle one; a line without commas gives one cell.
    const auto split = [](const std::string& line) {
        Lines cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        return cells;
    };
    // "7:15" gives 7 * 60 + 15 = 435. The "--:--" placeholder is never passed in, since stoi would
    // throw on it.
    const auto minutes = [](const std::string& hhmm) {
        return std::stoi(hhmm.substr(0, hhmm.find(':'))) * 60 +
               std::stoi(hhmm.substr(hhmm.find(':') + 1));
    };
    // yyyymmdd of dd.mm.yyyy.
    const auto day = [](const std::string& date) {
        // 03.01.2000 gives 20000103, so integer order is date order, which the upper_bound lookup
        // below relies on.
        return std::stoi(date.substr(6, 4)) * 10000 + std::stoi(date.substr(3, 2)) * 100 +
               std::stoi(date.substr(0, 2));
    };
    // Lunch minutes of each contract, keyed by the day it starts.
    std::map<int, int> contractLunch; // by start day
    struct Sum {
        int entries = 0;
        std::set<int> days;
        int worked = 0, billable = 0, notBillable = 0;
    };
    // Keys carry the month as YYYY-MM and the project label, matching the first two cells of the
    // summary's rows.
    std::map<std::pair<std::string, std::string>, Sum> sums; // by month (YYYY-MM) and project
    int withoutTimes = 0;
    std::istringstream csv(ReadFileBytes(dir.File("entries.csv")));
    for (std::string line; std::getline(csv, line);) {
        // Drops the CR of a CRLF ending. A line of only CRs gives npos, which plus one is 0, so
        // the line is erased whole.
        line.erase(line.find_last_not_of('\r') + 1);
        const Lines cells = split(line);
        // A contract line is two cells whose first is a dd.mm.yyyy date, tested by its length and
        // the dot at index 2.
        if (cells.size() == 2 && cells[0].size() == 10 && cells[0][2] == '.') {
            contractLunch[day(cells[0])] = minutes(cells[1]);
            continue;
        }
        // Skips the entries header and any line not of eight cells, such as section headers.
        if (cells.size() != 8 || cells[0] == "Datum")
            continue;
        // 03.01.2000 gives "2000-01".
        const std::string month = cells[0].substr(6, 4) + "-" + cells[0].substr(3, 2);
        // An empty project cell is counted under the label the German summary gives it.
        Sum& sum = sums[{month, cells[7].empty() ? "(ohne Projekt)" : cells[7]}];
        ++sum.entries;
        sum.days.insert(day(cells[0]));
        // An entry without times still counts as an entry and a day, but adds no time.
        if (cells[1] == "--:--") {
            ++withoutTimes;
            continue;
        }
        // An end before the start crosses midnight: 22:00 to 06:00 gives 360 - 1320 = -960, plus
        // 1440 makes 480.
        int worked = minutes(cells[2]) - minutes(cells[1]);
        if (worked < 0)
            worked += 24 * 60;
        // The lunch break is subtracted only when the entry's lunch cell says yes.
        if (cells[3] == "yes") {
            int lunch = 0;
            if (cells[6] == "Prefs") {
                // upper_bound finds the first contract starting after the entry's day, so its
                // predecessor is the latest contract starting on or before it. The assertion
                // requires such a contract to exist.
                const auto contract = contractLunch.upper_bound(day(cells[0]));
                ASSERT_NE(contract, contractLunch.begin()) << line;
                lunch = std::prev(contract)->second;
            } else {
                lunch = minutes(cells[6]);
            }
            // A lunch longer than the worked span gives 0, never a negative time.
            worked = std::max(0, worked - lunch);
        }
        sum.worked += worked;
        (cells[4] == "yes" ? sum.billable : sum.notBillable) += worked;
    }
    // The sample is expected to yield exactly two contract lines and more than 100 month-project
    // groups, so the comparison below is not trivially small.
    ASSERT_EQ(contractLunch.size(), 2u);
    ASSERT_GT(sums.size(), 100u);

    // 1485 gives "24:45" and 65 gives "1:05"; hours are not wrapped at 24.
    const auto hours = [](int m) {
        return std::to_string(m / 60) + ":" + (m % 60 < 10 ? "0" : "") + std::to_string(m % 60);
    };
    std::set<std::string> expected;
    Sum grand;
    std::set<int> allDays;
    // Builds each group's row in the summary file's tab-separated form, while summing the grand
    // total.
    for (const auto& [key, sum] : sums) {
        expected.insert(key.first + "\t" + key.second + "\t" + std::to_string(sum.entries) + "\t" +
                        std::to_string(sum.days.size()) + "\t" + hours(sum.worked) + "\t" +
                        hours(sum.billable) + "\t" + hours(sum.notBillable));
        grand.entries += sum.entries;
        grand.worked += sum.worked;
        grand.billable += sum.billable;
        grand.notBillable += sum.notBillable;
        // Days are merged across projects, so a day with two projects counts once in the grand
        // total, as Gesamt does.
        allDays.insert(sum.days.begin(), sum.days.end());
    }
    // The grand total row has an empty month cell, so it begins with a tab.
    expected.insert("\tGesamt\t" + std::to_string(grand.entries) + "\t" +
                    std::to_string(allDays.size()) + "\t" + hours(grand.worked) + "\t" +
                    hours(grand.billable) + "\t" + hours(grand.notBillable));

    Lines summaryArgs = {"convert", sample, "-o", dir.File("sample.csv"), "--format", "rfc4180",
                         "--groups", "summary"};
    summaryArgs.insert(summaryArgs.end(), range.begin(), range.end());
    const auto summarized = clitest::RunCli(summaryArgs);
    ASSERT_EQ(summarized.status, 0) << summarized.err;
    std::set<std::string> found;
    // Collects the summary's project rows and its grand total for comparison as a set, so row
    // order does not matter.
    for (const std::string& line : Read({"csv", dir.File("sample-summary-projects.csv")})) {
        // For a "file" line without ": ", find gives npos, and npos + 2 wraps to 1, so substr
        // still succeeds before the line is skipped.
        const std::string row = line.substr(line.find(": ") + 2);
        // The rows of the projects and the grand total; not the header, nor a month's total.
        if (line.starts_with("file ") || line.starts_with("1: ") ||
            row.find("\tSumme\t") != std::string::npos)
            continue;
        found.insert(row);
    }
    // Equal sets mean every computed row appears in the summary and the summary has no other
    // project or grand-total row.
    EXPECT_EQ(found, expected);
    // The without-times check must equal the count of "--:--" entries seen above.
    ExpectContains(Read({"csv", dir.File("sample-summary-checks.csv")}),
                   {"2: ohne Zeiten\t" + std::to_string(withoutTimes)}, "checks");
}

} // namespace
