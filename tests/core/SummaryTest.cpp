// The hours summary: each rule of an entry's worked time on an entry of its own, the totals and
// distinct days of the tables, and the entries it takes: those the entry export takes, from the
// same walk.
#include "ExportFixtures.h"

#include "export/ConversionRun.h"
#include "export/Summary.h"
#include "pdb/PDBClass.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/WorkRecordClass.h"

#include "PdbBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace exportfixtures;
using testsupport::PdbBuilder;
using testsupport::TempDir;

namespace {

// One row of the table: an entry's fields as the export reads them, then the worked, billable and
// not billable minutes the summary must give it; the expected figures show flag '3' both takes off
// the lunch break and makes the time not billable.
struct EntryCase {
    const char* rule;
    const char* project;
    const char* date;
    const char* start;
    const char* end;
    char flag; // "1" lunch included, "2" not billable
    const char* type;
    const char* lunch; // units of 5 minutes; "00" is "Prefs"
    std::int64_t worked;
    std::int64_t billable;
    std::int64_t notBillable;
};

// Contracts: from 01.01.2000 with a lunch break of "0:45", from 01.07.2000 with "01:00", from
// 01.10.2000 with one that is no time.
const EntryCase kRules[] = {
    {"a day with its own lunch break", "Day", "03.01.2000", "08:00", "16:30", '1', "00", "06",
     480, 480, 0},
    {"a lunch break of an hour (1:0)", "Hour", "04.01.2000", "08:00", "17:00", '1', "00", "12",
     480, 480, 0},
    {"a night shift: the end is past midnight", "Night", "05.01.2000", "22:00", "06:00", '0',
     "00", "06", 480, 480, 0},
    {"a night shift with a lunch break, not billable", "Night unpaid", "06.01.2000", "20:00",
     "04:15", '3', "01", "06", 465, 0, 465},
    {"an end equal to the start", "Equal", "07.01.2000", "09:00", "09:00", '0', "00", "06", 0, 0,
     0},
    {"Prefs under the first contract (0:45)", "Prefs A", "10.01.2000", "08:00", "16:00", '1',
     "00", "00", 435, 435, 0},
    {"Prefs under the second contract (01:00)", "Prefs B", "03.07.2000", "08:00", "16:00", '1',
     "00", "00", 420, 420, 0},
    {"Prefs on the second contract's first day", "Prefs B first", "01.07.2000", "08:00",
     "16:00", '1', "00", "00", 420, 420, 0},
    {"Prefs before any contract: lunch unknown", "Before", "15.12.1999", "08:00", "12:00", '1',
     "00", "00", 240, 240, 0},
    {"Prefs under a contract whose lunch break is no time", "Odd", "02.10.2000", "08:00",
     "12:00", '1', "00", "00", 240, 240, 0},
    {"a vacation day has no times", "Vacation", "11.01.2000", "08:00", "16:00", '1', "02", "06",
     0, 0, 0},
    {"a damaged time", "Damaged", "12.01.2000", "24:00", "16:00", '0', "00", "06", 0, 0, 0},
    {"times not set", "No times", "13.01.2000", "--:--", "--:--", '0', "09", "06", 0, 0, 0},
    {"a lunch break longer than the day", "Long lunch", "14.01.2000", "12:00", "12:30", '1',
     "00", "12", 0, 0, 0},
    {"a lunch break as long as the day", "Lunch only", "14.01.2000", "12:00", "12:30", '1', "00",
     "06", 0, 0, 0},
    {"not billable", "Unpaid", "17.01.2000", "08:00", "12:00", '2', "00", "06", 240, 0, 240},
    {"not billable, and a damaged flag is no claim either", "Bad flag", "18.01.2000", "08:00",
     "09:00", ':', "00", "06", 60, 0, 60},
    {"the empty project", "", "19.01.2000", "08:00", "10:00", '0', "00", "06", 120, 120, 0},
};

// Builds an entry record from a case's input fields alone, so the three expected figures never
// reach the database.
std::string EntryBytes(const EntryCase& c) {
    Entry entry;
    entry.project = c.project;
    entry.date = c.date;
    entry.startTime = c.start;
    entry.endTime = c.end;
    entry.flag = c.flag;
    entry.recordType = c.type;
    entry.lunchBreak = c.lunch;
    return entry.Bytes();
}

using Records = std::vector<std::string>;

// A contract's settings and times records.
Records ContractFrom(int day, int month, int year, const std::string& lunch) {
    // Each contract is two records: settings holding the effective day and the lunch break as
    // text, then default times.
    ContractSettings settings;
    settings.effectiveDay = static_cast<std::uint8_t>(day);
    settings.effectiveMonth = static_cast<std::uint8_t>(month);
    settings.effectiveYear = static_cast<std::uint16_t>(year);
    settings.lunchBreak = lunch;
    // The settings come first, and the later test relies on that order to decide which of two
    // same-day contracts wins.
    return {settings.Bytes(), ContractTimes{}.Bytes()};
}

// Takes the left side by value so that contract lists can be chained with + into one record list,
// in the order written.
Records operator+(Records records, const Records& more) {
    records.insert(records.end(), more.begin(), more.end());
    return records;
}

// Each test writes its records to a database file in a fresh temporary folder, then summarizes it
// with the fixture's shared classes.
class Summary : public ::testing::Test {
protected:
    // The database holds the records in the order given, and contracts may stand anywhere among
    // the entries.
    void Write(const Records& records) {
        PdbBuilder main;
        for (const std::string& record : records)
            main.Add(record);
        main.WriteTo(source);
    }

    // Without a range, every entry is taken. The default German captions are why the tests expect
    // "Summe", "Gesamt" and "(ohne Projekt)".
    TSummary Summarize(std::optional<TRangeDay> from = std::nullopt,
                       std::optional<TRangeDay> to = std::nullopt,
                       const std::string& language = "German") {
        TConversionInputs inputs;
        inputs.source = source;
        inputs.range = {from, to};
        inputs.language = language;
        // The host reports into the fixture's messages, so warnings add up over every Summarize
        // call in one test.
        TConversionHost host(messages);
        return SummarizeEntries(
            inputs, {options, mainDatabase, projectDatabase, workRecord, contractRecord}, host);
    }

    // It is declared before source so the folder exists when source is built from it; the member
    // order matters here.
    TempDir dir;
    const std::string source = dir.File("KovarinDB.pdb");
    TOptionsClass options = OptionsWithAll(dir.File("options.ini"), true);
    platform::TRecordedMessages messages;
    TPDBClass mainDatabase;
    TPDBClass projectDatabase;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
};

// Finds the first detail row of that month and label; it returns nullptr when there is none, so a
// missing row fails the assertion instead of crashing.
const TSummaryRow* Row(const std::vector<TSummaryRow>& rows, int month, const std::string& label) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const TSummaryRow& row) {
        return row.kind == TSummaryRowKind::Detail && row.month == month && row.label == label;
    });
    return found == rows.end() ? nullptr : &*found;
}

// Turns "dd.mm.yyyy" into year times 100 plus month, the way the summary keys its months; for
// example, "03.01.2000" becomes 2000 * 100 + 1 = 200001.
int MonthOf(const char* date) {
    const std::string text = date;
    return std::stoi(text.substr(6, 4)) * 100 + std::stoi(text.substr(3, 2));
}

TEST_F(Summary, EachRuleGivesItsEntrysWorkedMinutes) {
    // The first lunch break keeps a trailing NUL byte in its text, and the expected 435 shows it
    // still reads as 45 minutes. The third, "-0:30", is the lunch break that is no time.
    Records records = ContractFrom(1, 1, 2000, std::string("0:45\0", 5)) +
                      ContractFrom(1, 7, 2000, "01:00") + ContractFrom(1, 10, 2000, "-0:30");
    for (const EntryCase& c : kRules)
        records.push_back(EntryBytes(c));
    Write(records);

    const TSummary summary = Summarize();
    for (const EntryCase& c : kRules) {
        // An empty project is summarized under the German caption for no project.
        const std::string label = *c.project ? c.project : "(ohne Projekt)";
        const TSummaryRow* row = Row(summary.projects, MonthOf(c.date), label);
        ASSERT_NE(row, nullptr) << c.rule;
        // Every case has its own project or month, so each row holds exactly one entry on one day.
        EXPECT_EQ(row->figures.entries, 1) << c.rule;
        EXPECT_EQ(row->figures.days, 1) << c.rule;
        EXPECT_EQ(row->figures.worked, c.worked) << c.rule;
        EXPECT_EQ(row->figures.billable, c.billable) << c.rule;
        EXPECT_EQ(row->figures.notBillable, c.notBillable) << c.rule;
    }
    // Vacation day, damaged time, times not set; before any contract, a contract's lunch break that
    // is no time; the lunch break longer than the day (not the one as long as it).
    EXPECT_EQ(summary.checks.withoutTimes, 3);
    // These are the entry before any contract and the entry under the "-0:30" contract, each
    // summarized without a lunch break taken off.
    EXPECT_EQ(summary.checks.lunchUnknown, 2);
    EXPECT_EQ(summary.checks.lunchLongerThanDay, 1);

    std::int64_t worked = 0;
    for (const EntryCase& c : kRules)
        worked += c.worked;
    // The grand total is the last row of the projects table.
    const TSummaryRow& grand = summary.projects.back();
    EXPECT_EQ(grand.kind, TSummaryRowKind::GrandTotal);
    EXPECT_EQ(grand.label, "Gesamt");
    EXPECT_EQ(grand.figures.entries, static_cast<std::int64_t>(std::size(kRules)));
    EXPECT_EQ(grand.figures.worked, worked);
    // Every worked minute is either billable or not billable, never both and never neither.
    EXPECT_EQ(grand.figures.billable + grand.figures.notBillable, worked);
}

// The two entries use Prefs, so their worked time shows which contract's lunch break applied.
TEST_F(Summary, ContractsCountWhereverTheyStandAndTheLastOfADayWins) {
    // The contracts follow the entries; two take effect on the same day, the later one counts.
    Write(Records{EntryBytes(kRules[5]), EntryBytes(kRules[6])} +
          ContractFrom(1, 7, 2000, "00:10") + ContractFrom(1, 1, 2000, "0:45") +
          ContractFrom(1, 7, 2000, "01:00"));
    const TSummary summary = Summarize();
    EXPECT_EQ(Row(summary.projects, 200001, "Prefs A")->figures.worked, 435);
    // 08:00 to 16:00 is 480, less the 60 minutes of the later "01:00" contract, giving 420; the
    // "00:10" contract would give 470.
    EXPECT_EQ(Row(summary.projects, 200007, "Prefs B")->figures.worked, 420);
    EXPECT_EQ(summary.checks.lunchUnknown, 0);
}

TEST_F(Summary, TotalsAddUpTheMonthAndCountEachDayOnce) {
    const auto entry = [](const char* project, const char* date, const char* end, char flag,
                          const char* type) {
        // Only the input fields matter here; the rule name and the expected figures are left
        // empty.
        return EntryBytes({"", project, date, "08:00", end, flag, type, "06", 0, 0, 0});
    };
    // 08:00 to 16:30 less 30 minutes is 480; to 10:30, 120; to 09:30, 60.
    Write({entry("Beta", "03.01.2000", "09:30", '1', "00"),
           entry("Alpha", "03.01.2000", "16:30", '1', "00"),
           entry("Alpha", "03.01.2000", "10:30", '3', "01"),
           entry("Alpha", "04.02.2000", "16:30", '3', "00"),
           entry("Alpha", "05.01.2000", "10:30", '1', "01")});

    using K = TSummaryRowKind;
    const auto figures = [](const TSummaryRow& row) {
        const TSummaryFigures& f = row.figures;
        return std::tuple(row.kind, row.month, row.label, f.entries, f.days, f.worked, f.billable,
                          f.notBillable);
    };
    // Rows are sorted by month, then by label, so Alpha comes before Beta although Beta is written
    // first. Alpha in January spans the 3rd and the 5th, giving two days. The January total counts
    // the 3rd once, though both projects worked that day. The grand total counts three days and
    // has month 0.
    const std::vector<std::tuple<K, int, std::string, int, int, int, int, int>> projects = {
        {K::Detail, 200001, "Alpha", 3, 2, 720, 600, 120},
        {K::Detail, 200001, "Beta", 1, 1, 60, 60, 0},
        {K::MonthTotal, 200001, "Summe", 4, 2, 780, 660, 120},
        {K::Detail, 200002, "Alpha", 1, 1, 480, 0, 480},
        {K::MonthTotal, 200002, "Summe", 1, 1, 480, 0, 480},
        {K::GrandTotal, 0, "Gesamt", 5, 3, 1260, 660, 600},
    };
    const TSummary summary = Summarize();
    ASSERT_EQ(summary.projects.size(), projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const auto [kind, month, label, entries, days, worked, billable, notBillable] = projects[i];
        EXPECT_EQ(figures(summary.projects[i]),
                  std::tuple(kind, month, label, std::int64_t{entries}, std::int64_t{days},
                             std::int64_t{worked}, std::int64_t{billable},
                             std::int64_t{notBillable}))
            << i;
    }

    // The types table splits by record type: "00" (60 + 480 = 540) and "01" (120 + 120 = 240).
    // Unlike the projects table, it has no grand total row.
    const std::vector<std::tuple<K, int, std::string, int, int>> types = {
        {K::Detail, 200001, "normal work", 2, 540},
        {K::Detail, 200001, "work overtime", 2, 240},
        {K::MonthTotal, 200001, "Summe", 4, 780},
        {K::Detail, 200002, "normal work", 1, 480},
        {K::MonthTotal, 200002, "Summe", 1, 480},
    };
    ASSERT_EQ(summary.types.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const TSummaryRow& row = summary.types[i];
        EXPECT_EQ(std::tuple(row.kind, row.month, row.label, row.figures.entries,
                             row.figures.worked),
                  std::tuple(std::get<0>(types[i]), std::get<1>(types[i]), std::get<2>(types[i]),
                             std::int64_t{std::get<3>(types[i])},
                             std::int64_t{std::get<4>(types[i])}))
            << i;
    }

    // The English captions.
    const TSummary english = Summarize(std::nullopt, std::nullopt, "English");
    // Index 2 is January's month total.
    EXPECT_EQ(english.projects[2].label, "Total");
    EXPECT_EQ(english.projects.back().label, "Grand total");
}

TEST_F(Summary, TakesTheEntriesOfTheRangeAndEndsAtADateThatIsNoDay) {
    // Prefs with no contract leaves the lunch break unknown, so each entry counts the full 60
    // minutes.
    const auto on = [](const char* date) {
        return EntryBytes({"", "Alpha", date, "08:00", "09:00", '0', "00", "00", 0, 0, 0});
    };
    Write({on("31.12.1999"), on("01.01.2000"), on("31.12.2000"), on("01.01.2001")});
    // Both ends of the range are inclusive, so only the entries of 01.01.2000 and 31.12.2000 are
    // taken: 2 entries, 120 minutes.
    const TSummary summary = Summarize(TRangeDay{2000, 1, 1}, TRangeDay{2000, 12, 31});
    EXPECT_EQ(summary.projects.back().figures.entries, 2);
    EXPECT_EQ(summary.projects.back().figures.worked, 120);
    EXPECT_TRUE(messages.Warnings().empty());

    // A range that leaves out every entry warns as the conversion does.
    const TSummary none = Summarize(TRangeDay{2005, 1, 1}, TRangeDay{2005, 12, 31});
    // With nothing taken, only the grand total row remains.
    EXPECT_EQ(none.projects.size(), 1u);
    EXPECT_EQ(none.projects.back().figures.entries, 0);
    // This is one warning in all, since the first summary gave none.
    EXPECT_EQ(messages.Warnings().size(), 1u);

    // An entry whose date is no real day ends the summary as it ends the export, whether it
    // lies in the range or not.
    Write({on("01.01.2000"), on("31.02.2000")});
    // 31.02.2000 lies outside the one-day range, yet it still throws.
    EXPECT_THROW(Summarize(TRangeDay{2000, 1, 1}, TRangeDay{2000, 1, 1}), platform::EConvertError);
}

TEST(SummaryDuration, WritesHoursAndTwoDigitsOfMinutes) {
    // The hours are not padded and have no limit, so 6000 minutes is 100:00; the minutes always
    // have two digits, so 5 is 0:05.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00"}, {5, "0:05"}, {60, "1:00"}, {465, "7:45"}, {6000, "100:00"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(SummaryDuration(minutes), text);
}

} // namespace
