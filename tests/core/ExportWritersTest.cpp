/*
 * Tests the CSV export writers for contracts, work entries and projects, each writing through a
 * TClassicSink into a TStringOutput that collects the bytes. A settings file per case selects the
 * columns. Headers and values follow the table's column order rather than the order the flags are
 * given in, and each row ends in CR LF. Contract rows in the vertical layout come from a database
 * file built by PdbBuilder and read by TPDBClass. Entries pass only inside the TFixedDay range.
 * The last tests check the classic sink's per-column guards, which put a blank before a sign a
 * spreadsheet would start a formula with.
 */
#include "ExportFixtures.h"

#include "export/ClassicSink.h"
#include "export/ContractExport.h"
#include "export/EntryExport.h"
#include "export/ProjectExport.h"
#include "pdb/PDBClass.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include "PdbBuilder.h"

#include <gtest/gtest.h>

using namespace exportfixtures;
using testsupport::PdbBuilder;
using testsupport::TempDir;

namespace {

// The full contract header in each language, in column order. The start date is kept out of
// kContractValues because its form depends on the language.
const std::string kContractHeaderEnglish =
    "Start date,Working time week,Lunchbreak,Vacation days,Normal starttime,Normal endtime,"
    "Working days,Time on sundays,Time on mondays,Time on tuesdays,Time on wednesdays,"
    "Time on thursdays,Time on fridays,Time on saturdays,Overtime after,Suppress warnings,"
    "Unitsize (in minutes)\r\n";
const std::string kContractHeaderGerman =
    "Startdatum,Wochenarbeitszeit,Mittagspause,Urlaubstage,Normale Startzeit,Normale Endzeit,"
    "Arbeitstage,Zeit Sonntags,Zeit Montags,Zeit Dienstags,Zeit Mittwochs,Zeit Donnerstags,"
    "Zeit Freitags,Zeit Samstags,Ueberstunden erst ab,Warnungen unterdruecken,"
    "Einheitengroesse (in Minuten)\r\n";
// The values of the fixture contract after its start date.
const std::string kContractValues = "40:00,00:30,30,08:00,16:30,Monday Tuesday Wednesday Thursday "
                                    "Friday,00:00,08:00,08:00,08:00,08:00,07:30,00:00,01:30,yes,15";

// The entry headers list the same nine columns in English and German.
const std::string kEntryHeaderEnglish =
    "Date,StartTime,EndTime,Lunchbreak,Billable,RecordType,Lunchbreak-length,Projects,Note\r\n";
const std::string kEntryHeaderGerman =
    "Datum,Startzeit,Endzeit,Mittagspause,bezahlt,Typ,Laenge Pause,Projekte,Notiz\r\n";

// The project headers, fourteen columns each, as the writer labels them.
const std::string kProjectHeaderEnglish =
    "Shortname,Longname,Description,Statistic request,Planned time,Currency,Project end,"
    "Fix start costs,Fix costs working day,Fix costs per day,Fix costs per record,"
    "Variable costs per unit,Calc seperately,Unitsize\r\n";
const std::string kProjectHeaderGerman =
    "Kurzname,Langname,Beschreibung,Statistik erwuenscht,Planzeit,Waehrung,Projektende,"
    "Start-Fixkosten,Fixkosten Arbeitstag,Fixkosten pro Tag,Fixkosten pro Eintrag,"
    "Var. Einheitenkosten,Getrennt berechnen,Einheitengroesse\r\n";

// ---- Contracts, horizontal layout ----------------------------------------------------------

class ContractExportLines : public ::testing::Test {
protected:
    // The contract writers read from this one decoder, so both halves must be loaded before
    // writing: the settings record and the times record.
    void Load(const ContractSettings& settings, const ContractTimes& times) {
        contract.SetSettingsRecord(TRecordText(settings.Bytes()));
        contract.SetTimesRecord(TRecordText(times.Bytes()));
    }
    // A fresh output, sink and writer per call, so each case starts from empty text and the header
    // is followed by exactly one line.
    std::string HeaderAndLine(const TOptionsClass& options, const std::string& language) {
        TStringOutput out;
        TClassicSink sink(out);
        TContractExportClass writer(sink, options, contract);
        writer.WriteContractHeader(language);
        writer.WriteContractLine(language);
        return out.text;
    }

    TempDir dir;
    TContractRecordClass contract;
};

// With the fixture defaults the contract starts on 5 March 2001 with warnings suppressed (flags
// 1). Its times are 480 minutes Monday to Thursday and 450 on Friday, so Friday is written as
// 07:30 and the week as 40:00.
TEST_F(ContractExportLines, TheSelectedColumnsInTableOrder) {
    Load({}, {});
    const struct {
        const char* name;
        TOptionsClass options;
        const char* language;
        std::string expected;
    } cases[] = {
        {"all, English", OptionsWithAll(dir.File("a.ini"), true), "English",
         kContractHeaderEnglish + "03/05/2001," + kContractValues + "\r\n"},
        {"all, German", OptionsWithAll(dir.File("b.ini"), true), "German",
         kContractHeaderGerman + "05.03.2001," + kContractValues + "\r\n"},
        {"none", OptionsWithAll(dir.File("c.ini"), false), "English", "\r\n\r\n"},
        {"unit size only", OptionsWithOnly(dir.File("d.ini"), {TExportFlag::ContractUnitsize}),
         "English", "Unitsize (in minutes)\r\n15\r\n"},
        {"first and last",
         OptionsWithOnly(dir.File("e.ini"),
                         {TExportFlag::ContractStartDate, TExportFlag::ContractUnitsize}),
         "German", "Startdatum,Einheitengroesse (in Minuten)\r\n05.03.2001,15\r\n"},
        // The flags' own order differs from the columns': WWT comes after the start date.
        {"two out of flag order",
         OptionsWithOnly(dir.File("f.ini"),
                         {TExportFlag::ContractWWT, TExportFlag::ContractStartDate}),
         "English", "Start date,Working time week\r\n03/05/2001,40:00\r\n"},
        // Header and field flags are separate: the group flags play no part in the columns.
        {"group flags only",
         OptionsWithOnly(dir.File("g.ini"),
                         {TExportFlag::ContractHeaderGroup, TExportFlag::ContractGroup,
                          TExportFlag::ContractHorizontalGroup}),
         "English", "\r\n\r\n"},
    };
    // Each case names itself in its failure message, so a failing row of the table can be found.
    for (const auto& c : cases)
        EXPECT_EQ(HeaderAndLine(c.options, c.language), c.expected) << c.name;
}

// The five-byte lunch break holds zero bytes. The writer copies all five through instead of
// stopping at the first zero, and the vacation-days cell after it shows the line goes on.
TEST_F(ContractExportLines, ZeroBytesOfAFiveCharacterFieldAreWrittenThrough) {
    ContractSettings settings;
    settings.lunchBreak = std::string("0\0:3\0", 5);
    Load(settings, {});
    TStringOutput out;
    const TOptionsClass options = OptionsWithOnly(
        dir.File("s.ini"), {TExportFlag::ContractLunchBreak, TExportFlag::ContractVacationDays});
    TClassicSink sink(out);
    TContractExportClass writer(sink, options, contract);
    writer.WriteContractLine("English");
    // The expected text is built with an explicit length of 10 so its zero bytes are part of the
    // comparison.
    EXPECT_EQ(out.text, std::string("0\0:3\0,30\r\n", 10));
}

// ---- Contracts, vertical layout -------------------------------------------------------------

class ContractExportRows : public ::testing::Test {
protected:
    // Writes the records into the database file, then reads it back through RowsOf.
    std::vector<std::string> Rows(const std::vector<std::string>& records, bool withLabels,
                                  const std::string& language = "English") {
        PdbBuilder builder;
        builder.records = records;
        builder.WriteTo(source);
        return RowsOf(source, withLabels, language);
    }
    // RowsOf opens the file through OpenAndReport, which puts any problem into messages, and
    // writes the vertical layout. It then splits the output at each CR LF. A trailing piece
    // without CR LF fails the test and ends the split, so the rows returned are whole ones only.
    std::vector<std::string> RowsOf(const std::string& file, bool withLabels,
                                    const std::string& language = "English") {
        // The column flags are clear on purpose: the vertical layout ignores them.
        const TOptionsClass options =
            OptionsWithAll(dir.File(std::to_string(++settingsCount) + ".ini"), false);
        TStringOutput out;
        TClassicSink sink(out);
        TContractExportClass writer(sink, options, contract);
        OpenAndReport(reader, file, messages);
        writer.WriteContractRows(language, reader, withLabels);
        std::vector<std::string> rows;
        for (std::size_t at = 0; at < out.text.size();) {
            const auto end = out.text.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "a row without CR LF";
            if (end == std::string::npos)
                break;
            rows.push_back(out.text.substr(at, end - at));
            // Skips the two bytes of CR LF to the next row's start.
            at = end + 2;
        }
        return rows;
    }

    TempDir dir;
    std::string source = dir.File("KovarinDB.pdb");
    int settingsCount = 0;
    platform::TRecordedMessages messages;
    TPDBClass reader;
    TContractRecordClass contract;
};

// Each of the 17 rows holds one field, with one cell per contract after its opening cell. Without
// labels that opening cell is empty, hence the leading comma. The second contract starts 1
// February 2002, has warnings shown (flags 0, written no) and unit size 30. The work entry at the
// end stops the contract reading, and the run logs no message.
TEST_F(ContractExportRows, SeventeenRowsWithACellPerContract) {
    ContractSettings second;
    second.effectiveDay = 1;
    second.effectiveMonth = 2;
    second.effectiveYear = 2002;
    second.flags = 0;
    ContractTimes secondTimes;
    secondTimes.unitSize = 30;
    const auto rows = Rows({ContractSettings{}.Bytes(), ContractTimes{}.Bytes(), second.Bytes(),
                            secondTimes.Bytes(), Entry{}.Bytes()},
                           false);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], ",03/05/2001,02/01/2002");
    EXPECT_EQ(rows[1], ",40:00,40:00");
    EXPECT_EQ(rows[6], ",Monday Tuesday Wednesday Thursday Friday,Monday Tuesday Wednesday "
                       "Thursday Friday");
    EXPECT_EQ(rows[12], ",07:30,07:30");
    EXPECT_EQ(rows[15], ",yes,no");
    EXPECT_EQ(rows[16], ",15,30");
    EXPECT_TRUE(messages.Log().empty());
}

// With labels each row opens with the field's name in the language, and the dates follow the
// language too (05.03.2001 in German).
TEST_F(ContractExportRows, LabelsOpenTheRowsInTheLanguage) {
    const std::vector<std::string> records = {ContractSettings{}.Bytes(), ContractTimes{}.Bytes()};
    auto rows = Rows(records, true, "German");
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], "Startdatum,05.03.2001");
    EXPECT_EQ(rows[16], "Einheitengroesse (in Minuten),15");
    rows = Rows(records, true, "English");
    EXPECT_EQ(rows[14], "Overtime after,01:30");
}

// Only contract records before the first work entry are read. Without any, every row keeps just
// its opening cell: the label with labels, or nothing without. The row count stays 17 in every
// case, even for an empty database.
TEST_F(ContractExportRows, OnlyContractsBeforeTheFirstWorkEntryCount) {
    const struct {
        const char* name;
        std::vector<std::string> records;
        bool withLabels;
        std::string firstRow;
    } cases[] = {
        {"no contract, labels", {Entry{}.Bytes()}, true, "Start date"},
        {"no contract, no labels", {Entry{}.Bytes()}, false, ""},
        {"empty database", {}, false, ""},
        {"contract after an entry",
         {Entry{}.Bytes(), ContractSettings{}.Bytes(), ContractTimes{}.Bytes()},
         true,
         "Start date"},
        // A record of another kind before the contracts is skipped, not a stop.
        {"other kind skipped",
         {std::string("7other"), ContractSettings{}.Bytes(), ContractTimes{}.Bytes()},
         false,
         ",03/05/2001"},
        // Two times records after one settings record: two contracts sharing the settings.
        {"shared settings",
         {ContractSettings{}.Bytes(), ContractTimes{}.Bytes(), ContractTimes{}.Bytes()},
         false,
         ",03/05/2001,03/05/2001"},
    };
    for (const auto& c : cases) {
        const auto rows = Rows(c.records, c.withLabels);
        ASSERT_EQ(rows.size(), 17u) << c.name;
        EXPECT_EQ(rows[0], c.firstRow) << c.name;
    }
}

// The decoder starts out holding settings with vacation days 99, and the rows must not show them.
// A times record before any settings record gets empty settings: its start date shows as 00/00/0
// and its vacation days as an empty cell. The two later times records share the one settings
// record between them.
TEST_F(ContractExportRows, ATimesRecordAheadOfAnySettingsGetsEmptySettings) {
    ContractSettings shown; // what the contract list or dialog left in the shared decoder
    shown.vacationDays = "99";
    contract.SetSettingsRecord(TRecordText(shown.Bytes()));
    const auto rows = Rows({ContractTimes{}.Bytes(), ContractSettings{}.Bytes(),
                            ContractTimes{}.Bytes(), ContractTimes{}.Bytes()},
                           false);
    ASSERT_EQ(rows.size(), 17u);
    // Every row alike, not only the first: each row pass starts without settings.
    EXPECT_EQ(rows[0], ",00/00/0,03/05/2001,03/05/2001");
    EXPECT_EQ(rows[3], ",,30,30");
    EXPECT_EQ(rows[16], ",15,15,15");
}

// A missing file adds exactly one error message naming the file. Every row still gets its label,
// with no cell after it.
TEST_F(ContractExportRows, AMissingFileShowsOneMessageAndLeavesTheRowOpenings) {
    const auto rows = RowsOf(dir.File("gone.pdb"), true);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], "Start date");
    EXPECT_EQ(rows[16], "Unitsize (in minutes)");
    EXPECT_EQ(messages.Errors(), std::vector<std::string>{"File " + dir.File("gone.pdb") +
                                                          " does not exist. Please choose another "
                                                          "one."});
}

// ---- Entries --------------------------------------------------------------------------------

class EntryExportLines : public ::testing::Test {
protected:
    // Each entry's bytes and their length go into the shared decoder before its line is written.
    // The range ends default to the whole of 2000, which lets the fixture entry of 24 December
    // 2000 through.
    std::string Write(const TOptionsClass& options, const std::vector<Entry>& entries,
                      const std::string& language = "English", bool header = false) {
        TStringOutput out;
        TClassicSink sink(out);
        TEntryExportClass writer(sink, options, decoder, from, to);
        if (header)
            writer.WriteEntryHeader(language);
        for (const auto& entry : entries) {
            const std::string bytes = entry.Bytes();
            decoder.SetRecord(TRecordText(bytes), static_cast<std::int64_t>(bytes.size()));
            writer.WriteEntryLine(language);
        }
        return out.text;
    }

    TempDir dir;
    TWorkRecordClass decoder;
    TFixedDay from{2000, 1, 1};
    TFixedDay to{2000, 12, 31};
};

// The note keeps its comma in an entry line: "first, then" is written as it stands.
TEST_F(EntryExportLines, HeaderAndLineOfTheSelectedColumns) {
    Entry entry;
    entry.note = "first, then";
    const struct {
        const char* name;
        TOptionsClass options;
        const char* language;
        std::string expected;
    } cases[] = {
        {"all, English", OptionsWithAll(dir.File("a.ini"), true), "English",
         kEntryHeaderEnglish + "12/24/2000,08:00,16:30,yes,yes,normal work,0:30,Alpha,first, "
                               "then\r\n"},
        // The date follows the Language, yes and no stay English.
        {"all, German", OptionsWithAll(dir.File("b.ini"), true), "German",
         kEntryHeaderGerman + "24.12.2000,08:00,16:30,yes,yes,normal work,0:30,Alpha,first, "
                              "then\r\n"},
        {"none", OptionsWithAll(dir.File("c.ini"), false), "English", "\r\n\r\n"},
        {"note only, German", OptionsWithOnly(dir.File("d.ini"), {TExportFlag::Note}), "German",
         "Notiz\r\nfirst, then\r\n"},
        // The length of the lunch break is flagged before Billable but written after RecordType.
        {"flag order is not column order",
         OptionsWithOnly(dir.File("e.ini"), {TExportFlag::LunchBreakLength, TExportFlag::Billable,
                                             TExportFlag::RecordType}),
         "English", "Billable,RecordType,Lunchbreak-length\r\nyes,normal work,0:30\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(c.options, {entry}, c.language, true), c.expected) << c.name;
}

// A vacation entry (type 02) writes --:-- for its start time and lunch-break length, no for lunch
// break and yes for billable. Flag 2 with type 06 gives billable no and "report sick". A lunch
// break of 00 gives Prefs in the length column. A project name longer than 16 characters is
// written only up to its 16th.
TEST_F(EntryExportLines, ValuesOfOtherEntryKinds) {
    Entry vacation;
    vacation.recordType = "02";
    Entry unpaid;
    unpaid.flag = '2';
    unpaid.recordType = "06";
    Entry prefs;
    prefs.lunchBreak = "00";
    prefs.project = std::string(16, 'P') + "tail";
    const auto options =
        OptionsWithOnly(dir.File("o.ini"), {TExportFlag::StartTime, TExportFlag::LunchBreak,
                                            TExportFlag::Billable, TExportFlag::RecordType,
                                            TExportFlag::LunchBreakLength, TExportFlag::Projects});
    EXPECT_EQ(Write(options, {vacation, unpaid, prefs}), "--:--,no,yes,vacation day,--:--,Alpha\r\n"
                                                         "08:00,no,no,report sick,--:--,Alpha\r\n"
                                                         "08:00,yes,yes,normal work,Prefs," +
                                                             std::string(16, 'P') + "\r\n");
}

// Line feeds become blanks and carriage returns stay. A leading sign gets a blank unless a blank
// already leads, and the flattening comes before that check.
TEST_F(EntryExportLines, NotesAreCleaned) {
    const struct {
        std::string note;
        std::string written;
    } cases[] = {
        {"-5 hours", " -5 hours"},
        {"a-b", "a-b"},
        {"+", " +"},
        {"*star", " *star"},
        {"/slash", " /slash"},
        {"=SUM(A1:A9)", " =SUM(A1:A9)"},
        {"@cell", " @cell"},
        {" -already", " -already"},
        {"", ""},
        {"two\nlines", "two lines"},
        {"dos\r\nline", "dos\r line"},
        {"\n-x", " -x"}, // flattened first: the blank now leads, no second one
        {"a, \"quoted\"", "a, \"quoted\""},
    };
    const auto options = OptionsWithOnly(dir.File("n.ini"), {TExportFlag::Note});
    for (const auto& c : cases) {
        Entry entry;
        entry.note = c.note;
        EXPECT_EQ(Write(options, {entry}), c.written + "\r\n") << '"' << c.note << '"';
    }
}

// A five-byte start time with a zero byte inside is copied whole. The expected 13-byte string
// keeps the zero inside the comparison.
TEST_F(EntryExportLines, ZeroBytesInsideTheTimesAreWrittenThrough) {
    Entry entry;
    entry.startTime = std::string("08\0"
                                  "00",
                                  5);
    const auto options =
        OptionsWithOnly(dir.File("z.ini"), {TExportFlag::StartTime, TExportFlag::EndTime});
    EXPECT_EQ(Write(options, {entry}), std::string("08\0"
                                                   "00,16:30\r\n",
                                                   13));
}

// The range is March 2000. Both its first and last days pass, while the day before, the day after
// and the same day in other years do not. In German the date is written in the record's own
// dd.mm.yyyy form.
TEST_F(EntryExportLines, OnlyEntriesInsideTheDateRangeBothEndsIncluded) {
    const auto options = OptionsWithOnly(dir.File("r.ini"), {TExportFlag::Date});
    const struct {
        const char* date;
        bool written;
    } cases[] = {
        {"01.03.2000", true},  // on "From:"
        {"29.02.2000", false}, // the day before
        {"31.03.2000", true},  // on "To:"
        {"01.04.2000", false}, // the day after
        {"15.03.2000", true},  {"15.03.1999", false}, {"15.03.2001", false},
    };
    from.Set(2000, 3, 1);
    to.Set(2000, 3, 31);
    for (const auto& c : cases) {
        Entry entry;
        entry.date = c.date;
        const std::string text = Write(options, {entry}, "German");
        EXPECT_EQ(text, c.written ? std::string(c.date) + "\r\n" : "") << c.date;
    }
}

// With From after To no day can satisfy both ends, so only the header is written.
TEST_F(EntryExportLines, FromAfterToLetsNoEntryThrough) {
    from.Set(2000, 12, 25);
    to.Set(2000, 12, 23);
    Entry entry; // 24.12.2000
    EXPECT_EQ(Write(OptionsWithAll(dir.File("x.ini"), true), {entry}, "English", true),
              kEntryHeaderEnglish);
}

// From is read for each of the three entries. To is read only for entries already past From, so
// the 1999 entry costs no read of it: 3 reads and 2.
TEST_F(EntryExportLines, TheSelectorsAreReadForEveryEntry) {
    Entry early;
    early.date = "01.01.1999";
    Entry inside;
    const auto options = OptionsWithOnly(dir.File("s.ini"), {TExportFlag::Date});
    Write(options, {early, inside, inside});
    EXPECT_EQ(from.reads, 3);
    EXPECT_EQ(to.reads, 2); // an entry before "From:" needs no "To:"
}

// A selector that holds one day is read once per writer, at the first entry that needs it, and its
// day is then kept. The first writer's two early entries read From once and To never. The second
// writer reads From again (2) and To once (1), although two entries pass.
TEST_F(EntryExportLines, SelectorsThatHoldOneDayAreReadOnlyUntilTheyHandItOut) {
    Entry early;
    early.date = "01.01.1999";
    Entry inside;
    from.holdsOneDay = to.holdsOneDay = true;
    const auto options = OptionsWithOnly(dir.File("s.ini"), {TExportFlag::Date});
    EXPECT_EQ(Write(options, {early, early}), "");
    EXPECT_EQ(from.reads, 1);
    EXPECT_EQ(to.reads, 0); // no entry has passed "From:" yet
    EXPECT_EQ(Write(options, {inside, early, inside}), "12/24/2000\r\n12/24/2000\r\n");
    EXPECT_EQ(from.reads, 2); // once more by the second writer
    EXPECT_EQ(to.reads, 1);

    // A day that is none raises at the first entry that needs it, and again at the next writer's.
    to.Set(2001, 2, 29);
    EXPECT_EQ(Write(options, {early}), "");
    EXPECT_THROW(Write(options, {early, inside}), platform::EDateError);
    EXPECT_THROW(Write(options, {inside}), platform::EDateError);
    EXPECT_EQ(to.reads, 3);
}

// Each date that is no day, or has a non-digit, throws EConvertError for its own line only. The
// good line written before it stays, so the output holds exactly one line.
TEST_F(EntryExportLines, AnEntryDateThatIsNoDayRaisesAConversionError) {
    const auto options = OptionsWithOnly(dir.File("d.ini"), {TExportFlag::Date});
    for (const char* date :
         {"24.13.2000", "00.12.2000", "30.02.2001", "xx.12.2000", "24.12.20a0"}) {
        Entry good;
        Entry bad;
        bad.date = date;
        TStringOutput out;
        TClassicSink sink(out);
        TEntryExportClass writer(sink, options, decoder, from, to);
        for (const Entry* entry : {&good, &bad}) {
            const std::string bytes = entry->Bytes();
            decoder.SetRecord(TRecordText(bytes), static_cast<std::int64_t>(bytes.size()));
            if (entry == &good)
                writer.WriteEntryLine("English");
            else
                EXPECT_THROW(writer.WriteEntryLine("English"), platform::EConvertError) << date;
        }
        EXPECT_EQ(out.text, "12/24/2000\r\n") << date;
    }
}

// A From day that does not exist makes Write throw EDateError.
TEST_F(EntryExportLines, ASelectorThatHoldsNoDayRaisesItsDateError) {
    from.Set(2001, 2, 29);
    const auto options = OptionsWithOnly(dir.File("e.ini"), {TExportFlag::Date});
    EXPECT_THROW(Write(options, {Entry{}}), platform::EDateError);
}

// Flag x is no digit, so reading Billable throws. The four cells before it are already out, each
// followed by its comma.
TEST_F(EntryExportLines, AValueThatRaisesLeavesTheCellsBeforeIt) {
    Entry entry;
    entry.flag = 'x'; // no digit: Billable cannot be read
    TStringOutput out;
    const TOptionsClass options = OptionsWithAll(dir.File("b.ini"), true);
    TClassicSink sink(out);
    TEntryExportClass writer(sink, options, decoder, from, to);
    const std::string bytes = entry.Bytes();
    decoder.SetRecord(TRecordText(bytes), static_cast<std::int64_t>(bytes.size()));
    EXPECT_THROW(writer.WriteEntryLine("English"), platform::EConvertError);
    // As if written cell by cell: each cell before the failing one with its comma.
    EXPECT_EQ(out.text, "12/24/2000,08:00,16:30,no,");
}

// The output takes 5 bytes. The header's first cell and comma fill them, so the next write is
// refused and its EInOutError reaches the caller.
TEST_F(EntryExportLines, AFailedWriteRaisesTheFileError) {
    TStringOutput out(5);
    const TOptionsClass options = OptionsWithAll(dir.File("w.ini"), true);
    TClassicSink sink(out);
    TEntryExportClass writer(sink, options, decoder, from, to);
    EXPECT_THROW(writer.WriteEntryHeader("English"), platform::EInOutError);
    EXPECT_EQ(out.text, "Date,");
}

// ---- Projects -------------------------------------------------------------------------------

class ProjectExportLines : public ::testing::Test {
protected:
    // Each project gets a new decoder built with the language, because some values, such as the
    // unit size, are written in that language.
    std::string Write(const TOptionsClass& options, const std::vector<Project>& projects,
                      const std::string& language = "English", bool header = true) {
        TStringOutput out;
        TClassicSink sink(out);
        TProjectExportClass writer(sink, options);
        if (header)
            writer.WriteProjectHeader(language);
        for (const auto& project : projects) {
            TProjectRecordClass decoder(language);
            decoder.SetRecord(TRecordText(project.Bytes()));
            writer.WriteProjectLine(decoder);
        }
        return out.text;
    }

    TempDir dir;
};

// The second project tests the value conversions. Commas in its texts become semicolons, and its
// line feed stays. Statistic 0 is written no and separate calculation 1 yes. A decimal comma
// becomes a point. Unit size 6 is written as 10 min and 11 as 1 hour, and project end 5 as the
// current-date text of the language.
TEST_F(ProjectExportLines, HeaderAndLineOfTheSelectedColumns) {
    Project other;
    other.shortName = "B,C";
    other.longName = "Long, name";
    other.description = "line one\nline; two, end";
    other.statisticRequest = '0';
    other.calcSeparately = '1';
    other.fixStartCosts = "1,5";
    other.unitSize = "11";
    other.projectEnd = "5";
    const struct {
        const char* name;
        TOptionsClass options;
        const char* language;
        std::string expected;
    } cases[] = {
        {"all, English", OptionsWithAll(dir.File("a.ini"), true), "English",
         kProjectHeaderEnglish +
             "Alpha,Project Alpha,The first project,yes,100,EUR,31.12.2002,10.50,2,1,3,0.25,no,"
             "10 min\r\n"
             "B;C,Long; name,line one\nline; two; end,no,100,EUR,current date,1.5,2,1,3,0.25,yes,"
             "1 hour\r\n"},
        {"all, German", OptionsWithAll(dir.File("b.ini"), true), "German",
         kProjectHeaderGerman +
             "Alpha,Project Alpha,The first project,yes,100,EUR,31.12.2002,10.50,2,1,3,0.25,no,"
             "10 Min\r\n"
             "B;C,Long; name,line one\nline; two; end,no,100,EUR,aktuelles Datum,1.5,2,1,3,0.25,"
             "yes,1 Stunde\r\n"},
        {"none", OptionsWithAll(dir.File("c.ini"), false), "English", "\r\n\r\n\r\n"},
        {"per day and per worked day",
         OptionsWithOnly(dir.File("d.ini"), {TExportFlag::ProjectsFixCostsDay,
                                             TExportFlag::ProjectsFixWorkingDayCosts}),
         "English", "Fix costs working day,Fix costs per day\r\n2,1\r\n2,1\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(c.options, {Project{}, other}, c.language), c.expected) << c.name;
}

// Each of the three texts gets a blank before a leading =, +, @, -, * or /. A leading # gets none,
// nor does a sign that is not first, and a text that already starts with a blank is left alone.
TEST_F(ProjectExportLines, ProjectTextsAStartingSignWouldRunAsAFormulaGetTheBlank) {
    const struct {
        std::string shortName, longName, description;
        std::string written;
    } cases[] = {
        {"=HYPERLINK(x)", "+49 30", "@SUM(A1)", " =HYPERLINK(x), +49 30, @SUM(A1)"},
        {"-5", "*", "/etc", " -5, *, /etc"},
        // The comma goes first: a name that then begins with a sign is protected as it reads.
        {",=1", "a-b", "", ";=1,a-b,"},
        {"A=B", " -x", "#1", "A=B, -x,#1"},
    };
    const auto options =
        OptionsWithOnly(dir.File("f.ini"), {TExportFlag::ProjectsShortName,
                                            TExportFlag::ProjectsLongName,
                                            TExportFlag::ProjectsDescription});
    for (const auto& c : cases) {
        Project project;
        project.shortName = c.shortName;
        project.longName = c.longName;
        project.description = c.description;
        EXPECT_EQ(Write(options, {project}, "English", false), c.written + "\r\n")
            << c.shortName;
    }
}

// Entry project names get the same guard. A sign inside the name, as in Alpha-2, is left alone.
TEST_F(EntryExportLines, AProjectNameAStartingSignWouldRunAsAFormulaGetsTheBlank) {
    const auto options = OptionsWithOnly(dir.File("p.ini"), {TExportFlag::Projects});
    for (const auto& [name, written] : std::vector<std::pair<std::string, std::string>>{
             {"=cmd|x", " =cmd|x"}, {"@A1", " @A1"}, {"+1", " +1"}, {"Alpha-2", "Alpha-2"}}) {
        Entry entry;
        entry.project = name;
        EXPECT_EQ(Write(options, {entry}), written + "\r\n") << name;
    }
}

// An empty unit size cannot be read, so EConvertError is thrown. The short-name cell before it
// stays, with its comma.
TEST_F(ProjectExportLines, AnUnreadableUnitSizeRaisesAfterTheCellsBeforeIt) {
    Project project;
    project.unitSize = "";
    TStringOutput out;
    const TOptionsClass options = OptionsWithOnly(
        dir.File("u.ini"), {TExportFlag::ProjectsShortName, TExportFlag::ProjectsUnitSize});
    TClassicSink sink(out);
    TProjectExportClass writer(sink, options);
    TProjectRecordClass decoder("English");
    decoder.SetRecord(TRecordText(project.Bytes()));
    EXPECT_THROW(writer.WriteProjectLine(decoder), platform::EConvertError);
    EXPECT_EQ(out.text, "Alpha,");
}

// ---- The classic format's guards, as its sink writes each field ----------------------------

// The cell the classic sink writes for a value of the flag's column.
std::string ClassicCell(TExportFlag flag, std::string_view value, TRowRole role) {
    // Writes one row holding one cell of the given role through the column FieldOf maps the flag
    // to, then drops the row's closing CR LF. In the Field role the cell comes after an opening
    // comma, which stays in the result.
    TStringOutput out;
    TClassicSink sink(out);
    sink.BeginRow(role);
    sink.Cell(FieldOf(flag), value);
    sink.EndRow();
    return out.text.substr(0, out.text.size() - 2);
}

// Each column has its own guard. Notes are flattened and guarded at their start and after each CR.
// Project texts get their commas made semicolons and are guarded at the start of every line.
// Contract values are guarded, but a minus is allowed when it is the sign of a plain number.
// Computed fields are copied unchanged.
TEST(ClassicSink, EachFieldIsGuardedAsItsColumnNeeds) {
    using F = TExportFlag;
    const struct {
        F flag;
        std::string value;
        std::string written;
    } cases[] = {
        // A note: line feeds become blanks, carriage returns stay, a leading sign gets a blank.
        {F::Note, "x\ny\n", "x y "},
        {F::Note, "\n\n\nx\n\n", "   x  "},
        {F::Note, "\r\n", "\r "},
        {F::Note, std::string("a\0\nb", 4), std::string("a\0 b", 4)},
        {F::Note, "=1+1", " =1+1"},
        {F::Note, "#1", "#1"},
        // A TAB or CR before a formula's sign starts it as well.
        {F::Note, "\t=1+1", " \t=1+1"},
        {F::Note, "\r-5", " \r -5"},
        {F::Note, "\t5", "\t5"},
        {F::Note, "\r\n=x", "\r =x"}, // the blank in place of the line feed leads the formula
        // A carriage return stays, and a spreadsheet may start a row there: the line after it is
        // guarded as the note's start is.
        {F::Note, "x\r=1+1", "x\r =1+1"},
        {F::Note, "a\rb\r@c\r", "a\rb\r @c\r"},
        {F::Note, "x\r\t=1\ny", "x\r \t=1 y"},
        {F::Note, "x\r5-1", "x\r5-1"},
        // Line feeds in every place of a word, the last overlapping the one before.
        {F::Note, "\n1234567\n9abcdef\nhij\n", " 1234567 9abcdef hij "},
        {F::Note, "01234567\n", "01234567 "},
        {F::Note, "\n\n\n\n\n\n\n\n\n", "         "},
        {F::Note, "ab\xE4\n\x8A\x0A\x2A!\n", "ab\xE4 \x8A \x2A! "},
        // Project texts: every line a spreadsheet starts gets the blank its start would.
        {F::ProjectsDescription, "Zeile\n=HYPERLINK(\"x\")", "Zeile\n =HYPERLINK(\"x\")"},
        {F::ProjectsDescription, "a\r\n-b\r+c", "a\r\n -b\r +c"},
        {F::ProjectsDescription, "a\n\n@b", "a\n\n @b"},
        {F::ProjectsDescription, "a\n\t=b", "a\n \t=b"},
        {F::ProjectsDescription, "a-b\nc=d\n", "a-b\nc=d\n"},
        // Breaks found past the first eight characters, and at the eighth.
        {F::ProjectsDescription, "0123456789abcdef\r\n=x\r-y", "0123456789abcdef\r\n =x\r -y"},
        {F::ProjectsDescription, "01234567\n+x", "01234567\n +x"},
        {F::ProjectsDescription, "0123456\r\n@x", "0123456\r\n @x"},
        {F::ProjectsLongName, "x,\n=y", "x;\n =y"},
        {F::ProjectsShortName, "\t+1", " \t+1"},
        {F::Projects, "P\n@SUM(A1)", "P\n @SUM(A1)"},
        {F::Projects, "-", " -"},
        // A contract's typed-in values: "=", "+" and "@" start a formula, and "-" unless the whole
        // value is a plain number (its sign).
        {F::ContractLunchBreak, "=1+1", " =1+1"},
        {F::ContractWWT, "+40", " +40"},
        {F::ContractVacationDays, "@A1", " @A1"},
        {F::ContractStartTime, "-0:30", "-0:30"},
        {F::ContractEndTime, "*2", "*2"},
        {F::ContractVacationDays, "\t=A1", " \t=A1"},
        {F::ContractWWT, "\r@x", " \r@x"},
        {F::ContractWWT, "40:00", "40:00"},
        {F::ContractLunchBreak, std::string("=\0:3\0", 5), std::string(" =\0:3\0", 6)},
        {F::ContractWWT, "-2.5", "-2.5"},
        {F::ContractVacationDays, "-1,5", "-1,5"},
        {F::ContractLunchBreak, std::string("-1\0\0", 4), std::string("-1\0\0", 4)},
        {F::ContractVacationDays, "-1+cmd|' /C calc'!A0", " -1+cmd|' /C calc'!A0"},
        {F::ContractWWT, "-", " -"},
        {F::ContractEndTime, "-x", " -x"},
        {F::ContractStartTime, "-1..2", " -1..2"},
        {F::ContractWWT, "\t-A1", " \t-A1"},
        // Fields the handheld computes are written as they are.
        {F::RecordType, "=x\ny", "=x\ny"},
        {F::ProjectsCurrency, "a,b", "a,b"},
    };
    // Every case must come out the same in a horizontal value row and in a vertical field row.
    for (const auto& c : cases) {
        EXPECT_EQ(ClassicCell(c.flag, c.value, TRowRole::Values), c.written)
            << ExportFlagKey(c.flag) << ": \"" << c.value << '"';
        // The vertical layout's rows are guarded alike, after the comma that opens each cell.
        EXPECT_EQ(ClassicCell(c.flag, c.value, TRowRole::Field), "," + c.written)
            << ExportFlagKey(c.flag);
    }
    // Header cells are labels, written as they are.
    EXPECT_EQ(ClassicCell(F::Note, "-x\ny", TRowRole::Header), "-x\ny");
}

// RecordType is copied without any guard. Texts of 0 to 70 letters must come back unchanged, so no
// length gains or loses a byte.
TEST(ClassicSink, PlainCellsOfEveryLengthAreCopiedWhole) {
    for (std::size_t size = 0; size <= 70; ++size) {
        std::string text(size, ' ');
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('A' + i % 26);
        EXPECT_EQ(ClassicCell(TExportFlag::RecordType, text, TRowRole::Values), text) << size;
    }
}

// Texts of every length, with a line break in every place.
TEST(ClassicSink, LineBreaksAreFoundInEveryPlaceOfTextsOfEveryLength) {
    // Every break position in every length from 1 to 40. The filler bytes alternate around the
    // break, so only the real line feed may be changed.
    for (std::size_t size = 1; size <= 40; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            // Look-alikes of the breaks around it: one bit off, and the high bit set.
            std::string text(size, '\x0B');
            for (std::size_t i = 0; i < size; ++i)
                text[i] = i % 2 ? '\x8A' : '\x0C';
            text[at] = '\n';
            std::string note = text;
            note[at] = ' ';
            EXPECT_EQ(ClassicCell(TExportFlag::Note, text, TRowRole::Values), note)
                << "size " << size << " at " << at;
            // In a project text the line after the break gets its blank before a sign.
            if (at + 1 < size) {
                std::string project = text;
                project[at + 1] = '=';
                std::string written = project;
                written.insert(at + 1, " ");
                EXPECT_EQ(ClassicCell(TExportFlag::Projects, project, TRowRole::Values), written)
                    << "size " << size << " at " << at;
                project[at] = '\r';
                written[at] = '\r';
                if (at == 0) // a CR before a sign starts a formula itself
                    written.insert(0, " ");
                EXPECT_EQ(ClassicCell(TExportFlag::Projects, project, TRowRole::Values), written)
                    << "CR, size " << size << " at " << at;
            }
        }
    }
}

// The same guarded values in both layouts. In the line, =A1*2 and @cmd get the blank, while -0:30
// is a plain signed time and keeps no blank.
TEST_F(ContractExportLines, TypedInValuesThatRunAsAFormulaGetTheBlankInBothLayouts) {
    ContractSettings settings;
    settings.weeklyWorkTime = "=A1*2";
    settings.lunchBreak = "-0:30";
    settings.vacationDays = "@cmd";
    Load(settings, {});
    const TOptionsClass options = OptionsWithOnly(
        dir.File("t.ini"), {TExportFlag::ContractWWT, TExportFlag::ContractLunchBreak,
                            TExportFlag::ContractVacationDays});
    TStringOutput out;
    TClassicSink sink(out);
    TContractExportClass(sink, options, contract).WriteContractLine("English");
    EXPECT_EQ(out.text, " =A1*2,-0:30, @cmd\r\n");

    PdbBuilder builder;
    builder.records = {settings.Bytes(), ContractTimes{}.Bytes()};
    builder.WriteTo(dir.File("KovarinDB.pdb"));
    TPDBClass reader;
    // The file must open before rows can be written. ASSERT stops the test here if it does not.
    ASSERT_EQ(reader.Open(dir.File("KovarinDB.pdb")), TOpenResult::Opened);
    TStringOutput rows;
    TClassicSink rowSink(rows);
    TContractExportClass(rowSink, options, contract).WriteContractRows("English", reader, true);
    // Only the three guarded rows are searched for, side by side with their labels, among the 17
    // rows.
    EXPECT_NE(rows.text.find("\r\nWorking time week, =A1*2\r\nLunchbreak,-0:30\r\n"
                             "Vacation days, @cmd\r\n"),
              std::string::npos)
        << rows.text;
}

} // namespace
