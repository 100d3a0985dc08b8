// The Excel workbook and RFC 4180 CSV as real readers see them (openpyxl and Python's csv module),
// and the rules of the run they share with the classic format: the same refusals, messages and
// exit status, no half-written workbook after a failure.
#include "Cli.h"
#include "CliRun.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "UnwritableFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <tuple>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

using testsupport::PdbBuilder;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using Lines = std::vector<std::string>;

namespace {

// Takes the arguments by value so that the subcommand can be put in front without touching the
// caller's list.
clitest::Result Convert(std::vector<std::string> args) {
    args.insert(args.begin(), "convert");
    return clitest::RunCli(args);
}

using clitest::ExpectContains;
using clitest::Read;

// The change hook is a plain function pointer, so callers pass captureless lambdas. It runs after
// the date and note are set, and can alter any other field before the bytes are built.
std::string Entry(const std::string& date, const std::string& note,
                  void (*change)(testsupport::WorkEntryFields&) = nullptr) {
    testsupport::WorkEntryFields fields;
    fields.date = date;
    fields.note = note;
    if (change)
        change(fields);
    return testsupport::WorkEntryBytes(fields);
}

// Two contracts (one with values that read as no time, date or length), four entries with notes
// a spreadsheet would split or run, and two projects.
class ExportFormatsTest : public testing::Test {
protected:
    // The first contract is the well-formed one read back in row 2. A weekly 38:30 is 2310 minutes
    // and a 00:45 lunch is 45, both written as durations. Overtime after 90 minutes shows as 01:30
    // in RFC 4180.
    void SetUp() override {
        PdbBuilder main;
        testsupport::ContractSettingsFields first;
        first.effectiveDay = 5;
        first.effectiveMonth = 3;
        first.weeklyWorkTime = "38:30";
        first.lunchBreak = "00:45";
        first.flags = 1;
        testsupport::ContractTimesFields times;
        times.overtimeAfterMinutes = 90;
        // Every field here could be taken for a number, date or time but is not one. 29.02.2001 is
        // no day, 20:0 carries a zero byte, -0:30 is negative, 24:00 is past the day, and x is no
        // number.
        testsupport::ContractSettingsFields odd;
        odd.effectiveDay = 29;
        odd.effectiveMonth = 2;
        // Five bytes with the zero inside. The cell shows only what comes before the zero.
        odd.weeklyWorkTime = std::string("20:0\0", 5);
        odd.lunchBreak = "-0:30";
        odd.normalStartTime = "24:00";
        odd.vacationDays = "x";
        main.Add(testsupport::ContractSettingsBytes(first))
            .Add(testsupport::ContractTimesBytes(times));
        main.Add(testsupport::ContractSettingsBytes(odd)).Add(testsupport::ContractTimesBytes());
        // The note has a Windows-1252 byte, a comma, quotes and a line break. The project text
        // starts with =.
        main.Add(Entry("24.12.2000", "B\xFCro, \"quoted\"\nnext line",
                       [](testsupport::WorkEntryFields& e) { e.project = "=cmd|x"; }));
        // Twelve bytes: a control character, a byte Windows-1252 leaves undefined, a zero byte,
        // then text that must not appear. Type 02 reads as a vacation day with no times.
        main.Add(Entry("25.12.2000", std::string("cut\x01\x81\0hidden", 12),
                       [](testsupport::WorkEntryFields& e) { e.recordType = "02"; }));
        // A lunch value of 00 is shown as Prefs rather than as a length.
        main.Add(Entry("26.12.2000", "-5 hours",
                       [](testsupport::WorkEntryFields& e) { e.lunchBreak = "00"; }));
        // A date before 1900: the workbook keeps it as text, while RFC 4180 writes 1899-12-24.
        main.Add(Entry("24.12.1899", ""));
        main.WriteTo(source);

        PdbBuilder projects;
        testsupport::ProjectFields customer;
        // Project texts with a comma and a leading =, and a line break in the description. The
        // decimal comma in 10,50 is written as 10.5 in the workbook and 10.50 in RFC 4180.
        customer.shortName = "Kunde, A";
        customer.longName = "=Long";
        customer.description = "line one\nline, two";
        customer.fixStartCosts = "10,50";
        customer.plannedTime = "40:00";
        customer.projectEnd = "31.12.2002";
        projects.Add(testsupport::ProjectBytes(customer)).Add(testsupport::ProjectBytes());
        projects.WriteTo(dir.File("KovarinPrDB.pdb"));
    }

    // Each call replaces the whole settings file, always under the section the run reads.
    void Settings(const std::string& text) {
        WriteFileBytes(settings, "[ExportOptions1]\n" + text);
    }

    TempDir dir;
    std::string source = dir.File("KovarinDB.pdb");
    std::string settings = dir.File("settings.ini");
};

TEST_F(ExportFormatsTest, TheWorkbookTypesWhatReadsCleanlyAndKeepsTextsWhole) {
    // The English list checks only what the language changes: sheet names, captions and date
    // formats.
    const struct {
        const char* language;
        Lines expected;
    } cases[] = {
        {"German",
         {
             "sheet Verträge freeze=A2 filter=A1:Q3",
             "Verträge!A1 text Startdatum",
             "Verträge!A2 date 2001-03-05 dd\\.mm\\.yyyy",
             "Verträge!B2 duration 2310 [h]:mm",
             "Verträge!C2 duration 45 [h]:mm",
             "Verträge!D2 number 30",
             "Verträge!E2 time 08:00 hh:mm",
             "Verträge!G2 text Monday Tuesday Wednesday Thursday Friday",
             "Verträge!I2 duration 480 [h]:mm",
             "Verträge!O2 duration 90 [h]:mm",
             "Verträge!P2 text yes",
             "Verträge!Q2 number 15",
             // No real day, a zero byte inside, a negative length, 24:00, no number: text.
             "Verträge!A3 text 29.02.2001",
             "Verträge!B3 text 20:0",
             "Verträge!C3 text -0:30",
             "Verträge!D3 text x",
             "Verträge!E3 text 24:00",
             "sheet Projekte freeze=A2 filter=A1:N3",
             "Projekte!A2 text Kunde, A",
             "Projekte!B2 text =Long",
             "Projekte!C2 text line one\\nline, two",
             "Projekte!E2 duration 2400 [h]:mm",
             "Projekte!G2 date 2002-12-31 dd\\.mm\\.yyyy",
             "Projekte!H2 number 10.5",
             "Projekte!L2 number 12.5",
             "Projekte!N2 text 15 Min",
             "Projekte!G3 text letzte Projektarbeit",
             "sheet Einträge freeze=A2 filter=A1:I5",
             "Einträge!A1 text Datum",
             "Einträge!A2 date 2000-12-24 dd\\.mm\\.yyyy",
             "Einträge!B2 time 08:00 hh:mm",
             "Einträge!C2 time 16:30 hh:mm",
             "Einträge!D2 text yes",
             "Einträge!G2 duration 30 [h]:mm",
             "Einträge!H2 text =cmd|x",
             "Einträge!I2 text Büro, \"quoted\"\\nnext line",
             "Einträge!B3 text --:--",
             "Einträge!F3 text vacation day",
             // Up to the zero byte; the control character XML cannot hold is U+FFFD.
             "Einträge!I3 text cut\xEF\xBF\xBD\xEF\xBF\xBD",
             "Einträge!G4 text Prefs",
             "Einträge!I4 text -5 hours",
             "Einträge!A5 text 24.12.1899",
         }},
        {"English",
         {
             "sheet Contracts freeze=A2 filter=A1:Q3",
             "Contracts!A1 text Start date",
             "Contracts!A2 date 2001-03-05 mm\\/dd\\/yyyy",
             "Contracts!A3 text 02/29/2001",
             "sheet Projects freeze=A2 filter=A1:N3",
             "Projects!G2 date 2002-12-31 mm\\/dd\\/yyyy",
             "Projects!N2 text 15 min",
             "sheet Entries freeze=A2 filter=A1:I5",
             "Entries!A2 date 2000-12-24 mm\\/dd\\/yyyy",
             "Entries!A5 text 12/24/1899",
         }},
    };
    for (const auto& c : cases) {
        // No --format is given, so the upper-case .XLSX name alone selects the workbook format.
        const std::string workbook = dir.File(std::string(c.language) + ".XLSX");
        const auto result = Convert({source, "-o", workbook, "--language", c.language});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "Converting successful\n");
        // The lines give each sheet's freeze and filter, then each cell as sheet!cell, type, value
        // and number format.
        const Lines lines = Read({"xlsx", workbook});
        ExpectContains(lines, c.expected, c.language);
        // The sheets in the run's order, and nothing else.
        const Lines sheets = [&] {
            Lines found;
            for (const auto& line : lines)
                if (line.rfind("sheet ", 0) == 0)
                    found.push_back(line.substr(6, line.find(' ', 6) - 6));
            return found;
        }();
        // The groups' sheets, then the summary's.
        EXPECT_EQ(sheets.size(), 4u) << c.language;
    }
}

TEST_F(ExportFormatsTest, WorkbookSheetsFollowTheGroupsAndTheContractLayout) {
    // In the vertical layout the 17 horizontal columns A to Q become rows 1 to 17 with labels in
    // column A. Freezing therefore moves to B1, and A17 holds the last label. When nothing is
    // selected, only the summary sheet is left.
    const struct {
        const char* name;
        std::string settings;
        std::vector<std::string> options;
        Lines expected;
        Lines absent;
    } cases[] = {
        {"vertical with labels",
         "ContractHorizontalGroup=0\n",
         {"--groups", "contracts"},
         {"sheet Verträge freeze=B1 filter=None", "Verträge!A1 text Startdatum",
          "Verträge!B1 date 2001-03-05 dd\\.mm\\.yyyy", "Verträge!C1 text 29.02.2001",
          "Verträge!A17 text Einheitengroesse (in Minuten)", "Verträge!B17 number 15"},
         {"sheet Projekte freeze=A2 filter=A1:N3"}},
        {"vertical without labels",
         "ContractHorizontalGroup=0\nContractHeaderGroup=0\n"
         "ProjectHeaderGroup=0\nProjectGroup=0\nRecordHeaderGroup=0\n"
         "RecordGroup=0\n",
         {},
         {"sheet Verträge freeze=None filter=None", "Verträge!A1 date 2001-03-05 dd\\.mm\\.yyyy",
          "Verträge!B1 text 29.02.2001"},
         {"Verträge!A1 text Startdatum"}},
        {"data without header",
         "ContractHeaderGroup=0\nProjectHeaderGroup=0\nProjectGroup=0\n"
         "RecordHeaderGroup=0\nRecordGroup=0\n",
         {},
         {"sheet Verträge freeze=None filter=None", "Verträge!A1 date 2001-03-05 dd\\.mm\\.yyyy"},
         {}},
        {"nothing selected: the summary alone",
         "ContractHeaderGroup=0\nContractGroup=0\nProjectHeaderGroup=0\n"
         "ProjectGroup=0\nRecordHeaderGroup=0\nRecordGroup=0\n",
         {},
         {"sheet Auswertung freeze=A2 filter=A1:G7"},
         {"sheet Verträge freeze=A2 filter=A1:Q3", "sheet Export freeze=None filter=None"}},
    };
    // The settings file is rewritten for each case and the workbook name is reused, so each run
    // replaces the previous one.
    for (const auto& c : cases) {
        Settings(c.settings);
        const std::string workbook = dir.File("out.xlsx");
        std::vector<std::string> args = {source, "-o", workbook, "--settings", settings};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto result = Convert(args);
        ASSERT_EQ(result.status, 0) << c.name << result.err;
        const Lines lines = Read({"xlsx", workbook});
        ExpectContains(lines, c.expected, c.name);
        // An absent line must not equal any of the lines read back.
        for (const auto& line : c.absent)
            EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << c.name << line;
    }
}

TEST_F(ExportFormatsTest, Rfc4180FilesReadBackAsTheDecodersGiveTheCells) {
    const std::string destination = dir.File("out.csv");
    // With several groups the run writes one file per group, named from the destination's stem and
    // the group, and not the destination itself.
    const auto result = Convert({source, "-o", destination, "--format", "rfc4180"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = Read({"csv", dir.File("out-contracts.csv"), dir.File("out-projects.csv"),
                         dir.File("out-entries.csv")});
    EXPECT_FALSE(std::filesystem::exists(destination));
    // Row 2 of the contracts keeps 38:30 and 00:45 as written, makes the date ISO 8601, and turns
    // 90 minutes of overtime into 01:30. The vacation note keeps the \x01 byte but replaces the
    // undefined \x81 with U+FFFD.
    ExpectContains(
        lines,
        {
            "file out-contracts.csv bom=False ends-crlf=True",
            "2: 2001-03-05\t38:30\t00:45\t30\t08:00\t16:30\tMonday Tuesday Wednesday Thursday "
            "Friday\t00:00\t08:00\t08:00\t08:00\t08:00\t08:00\t00:00\t01:30\tyes\t15",
            "file out-projects.csv bom=False ends-crlf=True",
            "2: Kunde, A\t=Long\tline one\\nline, "
            "two\tyes\t40:00\tEUR\t2002-12-31\t10.50\t0\t0\t0\t"
            "12.50\tno\t15 Min",
            "file out-entries.csv bom=False ends-crlf=True",
            "1: Datum\tStartzeit\tEndzeit\tMittagspause\tbezahlt\tTyp\tLaenge "
            "Pause\tProjekte\tNotiz",
            "2: 2000-12-24\t08:00\t16:30\tyes\tyes\tnormal work\t0:30\t=cmd|x\tBüro, "
            "\"quoted\"\\nnext line",
            "3: 2000-12-25\t--:--\t--:--\tno\tyes\tvacation day\t--:--\tOffice\tcut\x01\xEF\xBF\xBD",
            "4: 2000-12-26\t08:00\t16:30\tyes\tyes\tnormal work\tPrefs\tOffice\t-5 hours",
        },
        "rfc4180");
    // Dates are ISO 8601 in English as well; a value that is no real day stays as written.
    const auto english = Convert(
        {source, "-o", dir.File("en.csv"), "--format", "rfc4180", "--language", "English"});
    ASSERT_EQ(english.status, 0) << english.err;
    const Lines englishLines = Read({"csv", dir.File("en-contracts.csv"), dir.File("en-projects.csv"),
                                dir.File("en-entries.csv")});
    // Keeps each line's row label and first cell, which is the part the language can change.
    const auto firstCells = [](const Lines& read) {
        Lines cells;
        for (const auto& line : read)
            cells.push_back(line.substr(0, line.find('\t')));
        return cells;
    };
    // Captions change with the language, while real days stay ISO. The day that does not exist
    // comes out as 02/29/2001, in English order but not in ISO form.
    ExpectContains(firstCells(englishLines),
                   {"1: Start date", "2: 2001-03-05", "3: 02/29/2001", "1: Shortname", "1: Date",
                    "2: 2000-12-24", "5: 1899-12-24"},
                   "English");
    // The project row is the same as in German except for the unit caption, 15 min against 15 Min.
    ExpectContains(englishLines, {"2: Kunde, A\t=Long\tline one\\nline, two\tyes\t40:00\tEUR\t"
                                  "2002-12-31\t10.50\t0\t0\t0\t12.50\tno\t15 min"},
                   "English");

    // The quoting itself, byte for byte.
    const std::string entries = ReadFileBytes(dir.File("out-entries.csv"));
    // Embedded quotes are doubled, and a field with a comma, quote or line break is quoted whole.
    // The line break inside stays a bare LF while the row ends in CRLF, and ü is UTF-8. =cmd|x
    // needs no quoting.
    EXPECT_NE(entries.find(",=cmd|x,\"B\xC3\xBCro, \"\"quoted\"\"\nnext line\"\r\n"),
              std::string::npos);

    // One group: the destination itself; the vertical layout without labels has no empty cell.
    Settings("ContractHorizontalGroup=0\nContractHeaderGroup=0\nProjectHeaderGroup=0\n"
             "ProjectGroup=0\nRecordHeaderGroup=0\nRecordGroup=0\n");
    // Only contracts remain selected, so the run writes the destination itself. Without labels,
    // column A is the first contract and column B the second.
    const auto one =
        Convert({source, "-o", destination, "--format", "rfc4180", "--settings", settings});
    ASSERT_EQ(one.status, 0) << one.err;
    const Lines single = Read({"csv", destination});
    // Row 2 holds each contract's weekly work time: 38:30, and 20:0 cut at its zero byte.
    ExpectContains(single, {"1: 2001-03-05\t29.02.2001", "2: 38:30\t20:0"}, "vertical");
}

// Where a value of the hostile fixture is stored, and the column it is read back from (every flag
// set): the sheet's letter and the RFC 4180 file's cell.
enum class THostileField { Note, EntryDate, LunchUnits, Description, PlannedTime, FixStartCosts,
                           ProjectEnd, VacationDays };

// A stored value with the two forms it must read back as. The field chooses both the record it is
// stored in and the column checked below.
struct THostileCase {
    const char* what;
    THostileField field;
    std::string stored;
    // As openpyxl reads the workbook's cell ("{date}" the German date format) and as Python's csv
    // module reads the RFC 4180 cell, with \n, \r, \t and \\ escaped.
    std::string workbook;
    std::string rfc4180;
};

TEST(ExportFormatsHostileValues, EachFormatGivesItsReaderWhatTheValueMeans) {
    using W = THostileField;
    // U+FFFD in UTF-8, the replacement character both outputs use.
    const std::string fffd = "\xEF\xBF\xBD";
    // Lunch units count fives of minutes: 12 gives 60, 13 gives 65 and 01 gives 5. The largest
    // length, 71003160 hours, is 2958465 days and 4260189600 minutes, which does not fit a 32-bit
    // int.
    const THostileCase cases[] = {
        // Numbers only of the plain decimal form: anything else from_chars takes is no number a
        // reader expects, or none at all.
        {"not a number", W::FixStartCosts, "nan", "text nan", "nan"},
        {"-not a number", W::FixStartCosts, "-nan", "text -nan", "-nan"},
        {"infinite", W::FixStartCosts, "inf", "text inf", "inf"},
        {"INFINITY", W::FixStartCosts, "INFINITY", "text INFINITY", "INFINITY"},
        {"exponent", W::FixStartCosts, "1e5", "text 1e5", "1e5"},
        {"no decimals", W::FixStartCosts, "1.", "text 1.", "1."},
        {"no whole part", W::FixStartCosts, ".5", "text .5", ".5"},
        {"negative amount", W::FixStartCosts, "-2,25", "number -2.25", "-2.25"},
        {"infinite vacation days", W::VacationDays, "inf", "text inf", "inf"},
        {"planned time not a number", W::PlannedTime, "nan", "text nan", "nan"},
        // Lengths of time as they are written, computed in 64 bits, up to the largest date serial.
        {"lunch break 1:0", W::LunchUnits, "12", "duration 60 [h]:mm", "1:0"},
        {"lunch break 1:5", W::LunchUnits, "13", "duration 65 [h]:mm", "1:5"},
        {"lunch break 0:5", W::LunchUnits, "01", "duration 5 [h]:mm", "0:5"},
        {"largest length", W::PlannedTime, "71003160:00", "duration 4260189600 [h]:mm",
         "71003160:00"},
        {"beyond the largest", W::PlannedTime, "71003160:01", "text 71003160:01", "71003160:01"},
        {"beyond int", W::PlannedTime, "99999999:00", "text 99999999:00", "99999999:00"},
        {"nine hour digits", W::PlannedTime, "999999999:59", "text 999999999:59",
         "999999999:59"},
        // Line breaks a cell keeps; the RFC 4180 file keeps the text as it is.
        {"CR LF", W::Note, "one\r\ntwo", "text one\\ntwo", "one\\r\\ntwo"},
        {"lone CR", W::Note, "one\rtwo", "text one\\ntwo", "one\\rtwo"},
        {"CR in a description", W::Description, "a\r\nb\rc", "text a\\nb\\nc", "a\\r\\nb\\rc"},
        // A text that reads like the file format's own escape is shown as written.
        {"literal escape", W::Note, "literal _x000D_ text", "text literal _x000D_ text",
         "literal _x000D_ text"},
        {"literal escape, small hex", W::Description, "_x00e9_", "text _x00e9_", "_x00e9_"},
        // Readers take shorter and upper-case forms for an escape as well.
        {"literal escape, one digit", W::Note, "a_x3_b", "text a_x3_b", "a_x3_b"},
        {"literal escape, upper case", W::Note, "_X0041_", "text _X0041_", "_X0041_"},
        {"no escape without digits", W::Note, "_x_y_", "text _x_y_", "_x_y_"},
        // The bytes Windows-1252 leaves undefined: the replacement character, as readers would
        // otherwise drop them without a word.
        {"undefined bytes", W::Note, "a\x81" "b\x8D\x8F\x90\x9D" "c",
         "text a" + fffd + "b" + fffd + fffd + fffd + fffd + "c",
         "a" + fffd + "b" + fffd + fffd + fffd + fffd + "c"},
        // Control characters XML cannot hold.
        {"control characters", W::Note, "bell\x07 vt\x0B ff\x0C esc\x1B tab\t.",
         "text bell" + fffd + " vt" + fffd + " ff" + fffd + " esc" + fffd + " tab\\t.",
         "bell\x07 vt\x0B ff\x0C esc\x1B tab\\t."},
        // Dates: ISO 8601 in RFC 4180 where the value is a real day.
        {"entry date", W::EntryDate, "24.12.2000", "date 2000-12-24 {date}", "2000-12-24"},
        {"entry date before 1900", W::EntryDate, "24.12.1899", "text 24.12.1899", "1899-12-24"},
        // Spreadsheets count 1900 as a leap year: the days around the 29 February that never was.
        {"first day of 1900", W::EntryDate, "01.01.1900", "date 1900-01-01 {date}", "1900-01-01"},
        {"last day before 29.02.1900", W::EntryDate, "28.02.1900", "date 1900-02-28 {date}",
         "1900-02-28"},
        {"first day after 29.02.1900", W::EntryDate, "01.03.1900", "date 1900-03-01 {date}",
         "1900-03-01"},
        {"last day of a spreadsheet", W::ProjectEnd, "31.12.9999", "date 9999-12-31 {date}",
         "9999-12-31"},
        {"project end", W::ProjectEnd, "31.12.2002", "date 2002-12-31 {date}", "2002-12-31"},
        {"project end no day", W::ProjectEnd, "31.02.2002", "text 31.02.2002", "31.02.2002"},
        {"project end as text", W::ProjectEnd, "31.12.02", "text 31.12.02", "31.12.02"},
        // XML's own characters, and blanks at a text's ends, which a reader drops unless told.
        {"markup", W::Description, "<b a=\"1\">&amp;</b>", "text <b a=\"1\">&amp;</b>",
         "<b a=\"1\">&amp;</b>"},
        {"blanks at the ends", W::Note, "  two blanks  ", "text   two blanks  ",
         "  two blanks  "},
        {"tab at the end", W::Description, "tab\t", "text tab\\t", "tab\\t"},
        // Texts stay whole in RFC 4180, a leading "=" included.
        {"formula", W::Note, "=HYPERLINK(\"x\")", "text =HYPERLINK(\"x\")", "=HYPERLINK(\"x\")"},
    };

    TempDir dir;
    PdbBuilder main, projects;
    // Only the project database's name is set. The main builder keeps its default name.
    projects.name = "KovarinPrDB";
    // The row of each case in its sheet and file, under the header.
    std::vector<int> rows;
    // Each count starts at 1 for the header row and is raised before use, so a group's first
    // record lands in row 2.
    int contractRows = 1, projectRows = 1, entryRows = 1;
    for (const auto& c : cases) {
        testsupport::WorkEntryFields entry;
        testsupport::ProjectFields project;
        testsupport::ContractSettingsFields settings;
        // The first switch fills the one field under test. Every other field keeps the builder's
        // default.
        switch (c.field) {
        case W::Note:
            entry.note = c.stored;
            break;
        case W::EntryDate:
            entry.date = c.stored;
            break;
        case W::LunchUnits:
            entry.lunchBreak = c.stored;
            break;
        case W::Description:
            project.description = c.stored;
            break;
        case W::PlannedTime:
            project.plannedTime = c.stored;
            break;
        case W::FixStartCosts:
            project.fixStartCosts = c.stored;
            break;
        case W::ProjectEnd:
            project.projectEnd = c.stored;
            break;
        case W::VacationDays:
            settings.vacationDays = c.stored;
            break;
        }
        // The second switch decides which group the record joins and which row counter advances.
        switch (c.field) {
        case W::Note:
        case W::EntryDate:
        case W::LunchUnits:
            main.Add(testsupport::WorkEntryBytes(entry));
            rows.push_back(++entryRows);
            break;
        case W::VacationDays:
            // Contracts stand before the entries.
            main.records.insert(main.records.begin() + 2 * (contractRows - 1),
                                {testsupport::ContractSettingsBytes(settings),
                                 testsupport::ContractTimesBytes()});
            rows.push_back(++contractRows);
            break;
        default:
            // Description, planned time, costs and project end all go to the project database.
            projects.Add(testsupport::ProjectBytes(project));
            rows.push_back(++projectRows);
            break;
        }
    }
    main.WriteTo(dir.File("KovarinDB.pdb"));
    projects.WriteTo(dir.File("KovarinPrDB.pdb"));
    // No date range and every flag: an empty settings file.
    WriteFileBytes(dir.File("none.ini"), "");

    // German is given so that the sheet names below and the {date} format match.
    const std::vector<std::string> common = {dir.File("KovarinDB.pdb"), "--settings",
                                             dir.File("none.ini"), "--language", "German"};
    auto args = common;
    args.insert(args.end(), {"-o", dir.File("out.xlsx")});
    ASSERT_EQ(Convert(args).status, 0);
    args = common;
    args.insert(args.end(), {"-o", dir.File("out.csv"), "--format", "rfc4180"});
    ASSERT_EQ(Convert(args).status, 0);

    const Lines workbook = Read({"xlsx", dir.File("out.xlsx")});
    // The three CSV files are keyed by group name, read once and searched per case.
    std::map<std::string, Lines> tables;
    for (const char* group : {"contracts", "projects", "entries"})
        tables[group] = Read({"csv", dir.File(std::string("out-") + group + ".csv")});

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const THostileCase& c = cases[i];
        const std::string row = std::to_string(rows[i]);
        // Maps the field to the workbook's column letter, the CSV file, and the zero-based index
        // of the same column there.
        const auto [sheet, table, column] = [&]() -> std::tuple<std::string, std::string, int> {
            switch (c.field) {
            case W::Note:
                return {"Einträge!I", "entries", 8};
            case W::EntryDate:
                return {"Einträge!A", "entries", 0};
            case W::LunchUnits:
                return {"Einträge!G", "entries", 6};
            case W::VacationDays:
                return {"Verträge!D", "contracts", 3};
            case W::Description:
                return {"Projekte!C", "projects", 2};
            case W::PlannedTime:
                return {"Projekte!E", "projects", 4};
            case W::FixStartCosts:
                return {"Projekte!H", "projects", 7};
            case W::ProjectEnd:
                // Project end breaks out to the return after the switch, so every path through the
                // lambda returns a value.
                break;
            }
            return {"Projekte!G", "projects", 6};
        }();
        std::string expected = c.workbook;
        // "{date}" is six characters, replaced by the German date format that the workbook uses.
        if (const auto at = expected.find("{date}"); at != std::string::npos)
            expected.replace(at, 6, "dd\\.mm\\.yyyy");
        ExpectContains(workbook, {sheet + row + " " + expected}, c.what);

        const Lines& lines = tables[table];
        // Read prefixes each CSV row with its number and ": ", so the row is found by that label.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(row + ": ", 0) == 0;
        });
        ASSERT_NE(line, lines.end()) << c.what;
        std::vector<std::string> cells;
        // Cells are split on tabs after the label. A tab inside a value is escaped as \t by Read,
        // so it does not split the cell.
        std::stringstream stream(line->substr(row.size() + 2));
        for (std::string cell; std::getline(stream, cell, '\t');)
            cells.push_back(cell);
        ASSERT_GT(cells.size(), static_cast<std::size_t>(column)) << c.what << ": " << *line;
        EXPECT_EQ(cells[column], c.rfc4180) << c.what;
    }
}

TEST_F(ExportFormatsTest, TheClassicFormatStaysTheDefaultAndOnStandardOutput) {
    // Without --format the classic format is written, and --format csv names the same format. The
    // two files must be equal byte for byte.
    const auto classic = Convert({source, "-o", dir.File("classic.csv")});
    ASSERT_EQ(classic.status, 0);
    const auto named = Convert({source, "-o", dir.File("named.csv"), "--format", "csv"});
    ASSERT_EQ(named.status, 0);
    EXPECT_EQ(ReadFileBytes(dir.File("named.csv")), ReadFileBytes(dir.File("classic.csv")));
    // The classic cleaning: the note's blank and flattened line, ";" for commas in project texts.
    const std::string text = ReadFileBytes(dir.File("classic.csv"));
    // The classic format keeps ü as the source's single byte and flattens the note's line break to
    // a blank.
    EXPECT_NE(text.find(", =cmd|x,B\xFCro, \"quoted\" next line\r\n"), std::string::npos);
    // In project texts commas become semicolons, while the description keeps its raw line break.
    EXPECT_NE(text.find("Kunde; A, =Long,line one\nline; two,"), std::string::npos);

    const std::string program = KOVARIN_CLI_PATH;
    // -o - writes the classic file to standard output, which the shell captures into stdout.csv.
    const int raw = std::system(
        (program + " convert " + source + " -o - > " + dir.File("stdout.csv") + " 2>/dev/null")
            .c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(ReadFileBytes(dir.File("stdout.csv")), text);
}

TEST_F(ExportFormatsTest, UsageErrorsOfTheFormats) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{source, "-o", "-", "--format", "xlsx"}, "standard output"},
        {{source, "-o", "-", "--format", "rfc4180"}, "--groups"},
        {{source, "-o", "x.csv", "--format", "ods"}, "--format"},
        {{source, "-o", "x.csv", "--groups", "contracts,notes"}, "--groups"},
    };
    // Each of these is a usage error with status 2: a workbook cannot go to standard output, RFC
    // 4180 there needs --groups, ods is no format, and notes is no group.
    for (const auto& c : cases) {
        const auto result = Convert(c.args);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(c.args);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
    // x.csv is a relative name, so this looks in the test process's working folder.
    EXPECT_FALSE(std::filesystem::exists("x.csv"));
}

TEST_F(ExportFormatsTest, AFailedRunGivesTheClassicMessageAndChangesNoFile) {
    // An entry whose date is no real day ends every format's run with the same error.
    PdbBuilder broken;
    // 31.02.2001 is no real day, so encoding it fails partway through the entries.
    broken.Add(Entry("24.12.2000", "fine")).Add(Entry("31.02.2001", "no day"));
    const std::string brokenSource = dir.File("BrokenDB.pdb");
    broken.WriteTo(brokenSource);
    // Copied under the name that matches BrokenDB.pdb, the way KovarinPrDB.pdb matches
    // KovarinDB.pdb.
    std::filesystem::copy_file(dir.File("KovarinPrDB.pdb"), dir.File("BrokenPrDB.pdb"));
    std::filesystem::create_directory(dir.File("folder.xlsx"));
    // A file no one may open for writing while its folder would allow a replacement.
    testsupport::BusyProgramFile busy(dir.File("busy.xlsx"));
    // Opening this file for writing fails with Text file busy, while renaming over it would
    // succeed. A format that replaced the file instead of reporting the classic error would
    // therefore show here.
    ASSERT_TRUE(busy.Running());
    const struct {
        const char* name;
        std::string source;
        std::string destination;
        std::string err; // a part of standard error
    } cases[] = {
        {"no real day", brokenSource, dir.File("kept.xlsx"), "Invalid argument to date encode"},
        {"missing folder", source, dir.File("no/such/out.xlsx"),
         "File " + dir.File("no/such/out.xlsx") + ": No such file or directory"},
        {"a folder", source, dir.File("folder.xlsx"), "File " + dir.File("folder.xlsx") + ": "},
        {"source database", source, source, "is a source database"},
        {"a file that may not be written", source, dir.File("busy.xlsx"),
         "File " + dir.File("busy.xlsx") + ": Text file busy"},
    };
    // Each format against the classic one, which writes in place and so shows the system's
    // verdict on the destination itself.
    const std::vector<std::vector<std::string>> formats = {
        {"--format", "xlsx"}, {"--format", "rfc4180", "--groups", "entries"}};
    for (const auto& c : cases) {
        for (const auto& format : formats) {
            SCOPED_TRACE(std::string(c.name) + " " + format[1]);
            // The classic run may write to kept.xlsx, so the old content is put back before the
            // other format runs and is checked after it.
            WriteFileBytes(dir.File("kept.xlsx"), "the old file");
            const auto classic = Convert({c.source, "-o", c.destination, "--format", "csv"});
            WriteFileBytes(dir.File("kept.xlsx"), "the old file");
            const std::string busyBytes = ReadFileBytes(dir.File("busy.xlsx"));
            // The folder listing is taken before the run and must be equal afterwards, so no
            // temporary file is left behind.
            const auto before = testsupport::FolderNames(dir.Path());
            std::vector<std::string> args = {c.source, "-o", c.destination};
            args.insert(args.end(), format.begin(), format.end());
            const auto other = Convert(args);
            EXPECT_EQ(classic.status, 1);
            EXPECT_EQ(other.status, 1);
            // The message must equal the classic one exactly, not merely contain the expected
            // part.
            EXPECT_EQ(other.err, classic.err);
            EXPECT_NE(other.err.find(c.err), std::string::npos) << other.err;
            EXPECT_EQ(testsupport::FolderNames(dir.Path()), before);
            EXPECT_EQ(ReadFileBytes(dir.File("kept.xlsx")), "the old file");
            EXPECT_EQ(ReadFileBytes(dir.File("busy.xlsx")), busyBytes);
            EXPECT_EQ(ReadFileBytes(source).substr(0, 9), "KovarinDB");
        }
    }

    // A device is written directly and never replaced.
    const auto toNull = Convert({source, "-o", "/dev/null", "--format", "xlsx"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(ExportFormatsTest, Rfc4180GroupFilesAreWrittenAllOrNone) {
    const std::string out = dir.File("out.csv");
    const std::vector<std::string> groupFiles = {dir.File("out-contracts.csv"),
                                                 dir.File("out-projects.csv"),
                                                 dir.File("out-entries.csv")};
    // Old group files for contracts and entries must survive both failures below.
    WriteFileBytes(groupFiles[0], "old contracts");
    WriteFileBytes(groupFiles[2], "old entries");
    PdbBuilder broken;
    broken.Add(Entry("24.12.2000", "fine")).Add(Entry("31.02.2001", "no day"));
    broken.WriteTo(dir.File("BrokenDB.pdb"));
    // prepare, when set, acts on the projects file's name before the run.
    const struct {
        const char* name;
        std::string source;
        void (*prepare)(const std::string& projects);
        std::string err;
    } cases[] = {
        {"a group's name is a folder", source,
         [](const std::string& projects) { std::filesystem::create_directory(projects); },
         "File " + groupFiles[1] + ": Is a directory\n"},
        {"the run fails after every file was begun", dir.File("BrokenDB.pdb"), nullptr,
         "Invalid argument to date encode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The projects group's file name is made a folder, so creating that file fails.
        if (c.prepare)
            c.prepare(groupFiles[1]);
        const auto before = testsupport::FolderNames(dir.Path());
        const auto result = Convert({c.source, "-o", out, "--format", "rfc4180"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // No file is added or left behind and the old contents are unchanged, so either every
        // group file is replaced or none is.
        EXPECT_EQ(testsupport::FolderNames(dir.Path()), before);
        EXPECT_EQ(ReadFileBytes(groupFiles[0]), "old contracts");
        EXPECT_EQ(ReadFileBytes(groupFiles[2]), "old entries");
        // Removed so that the next case, and the final run, start without it.
        std::filesystem::remove(groupFiles[1]);
    }
    // The final run succeeds and replaces all three group files.
    const auto written = Convert({source, "-o", out, "--format", "rfc4180"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(ReadFileBytes(groupFiles[0]), "old contracts");
    EXPECT_NE(ReadFileBytes(groupFiles[1]).find("Kunde, A"), std::string::npos);
    EXPECT_NE(ReadFileBytes(groupFiles[2]), "old entries");
}

TEST_F(ExportFormatsTest, ARangeThatLeavesOutEveryEntryWarnsAfterWritingInEveryFormat) {
    // The warning names the --from date and the span of all four entries, 24.12.1899 to
    // 26.12.2000.
    const std::string warning = "Warning: no work entry lies between 01.01.2001 and the end; the "
                                "database holds 4 work entries from 24.12.1899 to 26.12.2000.\n";
    // In every format the warning comes before the success line, and the file is still written.
    for (const char* format : {"csv", "rfc4180", "xlsx"}) {
        const std::string destination = dir.File(std::string("empty.") + format);
        const auto result = Convert({source, "-o", destination, "--format", format, "--groups",
                                     "entries", "--from", "2001-01-01"});
        EXPECT_EQ(result.status, 0) << format;
        EXPECT_EQ(result.err, warning + "Converting successful\n") << format;
        EXPECT_TRUE(std::filesystem::exists(destination)) << format;
    }
    // An entry in the range, or no entry data asked for: no warning.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--groups", "entries", "--from", "2000-12-26"},
             {"--groups", "projects", "--from", "2001-01-01"}}) {
        std::vector<std::string> all = {source, "-o", dir.File("some.csv")};
        all.insert(all.end(), args.begin(), args.end());
        EXPECT_EQ(Convert(all).err, "Converting successful\n") << args[1];
    }
}

TEST_F(ExportFormatsTest, AVerticalLayoutWiderThanASheetFailsBeforeAnyFile) {
    // One settings record shared by 16,384 contracts: with the label column one too many.
    PdbBuilder wide;
    // One settings record followed by 16384 times records, which the run counts as 16384 contracts
    // sharing those settings.
    wide.Add(testsupport::ContractSettingsBytes());
    for (int i = 0; i < 16384; ++i)
        wide.Add(testsupport::ContractTimesBytes());
    const std::string wideSource = dir.File("WideDB.pdb");
    wide.WriteTo(wideSource);
    const std::string workbook = dir.File("kept.xlsx");
    WriteFileBytes(workbook, "the old workbook");
    // With labels there is one column for labels plus one per contract: 1 + 16384 = 16385, one
    // column more than a sheet holds.
    Settings("ContractHorizontalGroup=0\n");
    const auto before = testsupport::FolderNames(dir.Path());

    const auto tooWide = Convert({wideSource, "-o", workbook, "--settings", settings, "--groups",
                                  "contracts"});
    EXPECT_EQ(tooWide.status, 1);
    EXPECT_NE(tooWide.err.find("16385 columns"), std::string::npos) << tooWide.err;
    EXPECT_NE(tooWide.err.find("at most 16384"), std::string::npos) << tooWide.err;
    EXPECT_NE(tooWide.err.find("horizontal layout"), std::string::npos) << tooWide.err;
    // The run stopped before success and before writing, so the old workbook and the folder
    // listing are unchanged.
    EXPECT_EQ(tooWide.err.find("Converting successful"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(workbook), "the old workbook");
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), before);

    // Without the labels the contracts fill the sheet exactly; the text formats have no such limit.
    Settings("ContractHorizontalGroup=0\nContractHeaderGroup=0\nProjectHeaderGroup=0\n"
             "ProjectGroup=0\nRecordHeaderGroup=0\nRecordGroup=0\n");
    // Without labels the contracts take exactly 16384 columns and fit. The file then starts with
    // PK, the zip signature of a workbook.
    const auto fits = Convert({wideSource, "-o", workbook, "--settings", settings});
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(ReadFileBytes(workbook).substr(0, 2), "PK");
    Settings("ContractHorizontalGroup=0\n");
    // RFC 4180 with labels has no column limit, so the same contracts succeed.
    EXPECT_EQ(Convert({wideSource, "-o", dir.File("wide.csv"), "--settings", settings, "--groups",
                       "contracts", "--format", "rfc4180"})
                  .status,
              0);
}

TEST_F(ExportFormatsTest, AWorkbookReplacesTheOldFileAndKeepsItsPermissions) {
    const std::string workbook = dir.File("kept.xlsx");
    // The mode is set to 0640 so that the check below shows it carried over to the new workbook.
    WriteFileBytes(workbook, "old");
    ::chmod(workbook.c_str(), 0640);
    ASSERT_EQ(Convert({source, "-o", workbook}).status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(workbook.c_str(), &info), 0);
    // Only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(workbook).substr(0, 2), "PK");
    // No temporary file remains beside the workbook.
    EXPECT_EQ(testsupport::FolderNames(dir.Path()),
              (std::set<std::string>{"KovarinDB.pdb", "KovarinPrDB.pdb", "kept.xlsx"}));

    // Any name a folder can hold can be replaced: the temporary names do not grow from it.
    for (const char* format : {"xlsx", "rfc4180"}) {
        const std::string base = "." + std::string(format);
        // 255 − base.size() letters plus the extension make a 255-byte name. A temporary name
        // built by appending to it would be too long.
        const std::string longest = dir.File(std::string(255 - base.size(), 'n') + base);
        WriteFileBytes(longest, "old");
        const auto result =
            Convert({source, "-o", longest, "--format", format, "--groups", "entries"});
        EXPECT_EQ(result.status, 0) << result.err;
        // Changed content shows that the run replaced the file under that name.
        EXPECT_NE(ReadFileBytes(longest), "old") << format;
    }
}

} // namespace
