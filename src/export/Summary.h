// The hours summary: worked time per month and project, per month and record type, and the counts
// of entries whose time could not be taken as it stands. Every front end shows the same figures:
// the entry walk feeds the entries the entry export writes, and the formats lay out the tables
// that SummaryTables makes of the result.
//
// Worked time of an entry = end - start - lunch break, in minutes, never below 0:
// - start and end count when both read "HH:MM" (00-23, 00-59); otherwise the entry has no worked
//   time and counts under "without times" (vacation days, "--:--", damaged values);
// - an end before the start lies past midnight; an end equal to the start gives 0;
// - the lunch break is 0 without one, its own length with one, and for "Prefs" (stored 0) the
//   lunch break of the contract in force on the entry's day: the one with the latest
//   effective-from day on or before it, its field read as "H:MM" or "HH:MM". Without such a
//   contract or time it is 0 and the entry counts under "lunch unknown";
// - a lunch break longer than the span gives 0 and counts under "lunch longer than the day".
#pragma once

#include "pdb/RecordText.h"
#include "records/ContractRecordClass.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TWorkRecordClass;

enum class TSummaryRowKind { Detail, MonthTotal, GrandTotal };

struct TSummaryFigures {
    std::int64_t entries = 0;
    std::int64_t days = 0; // distinct dates
    std::int64_t worked = 0; // minutes
    std::int64_t billable = 0;
    std::int64_t notBillable = 0;
};

// A row of the table by month and project, or by month and record type (entries and worked time
// only). label: the project or type as stored (Windows-1252), "(ohne Projekt)" for the empty
// project, or the caption of a total row.
struct TSummaryRow {
    TSummaryRowKind kind = TSummaryRowKind::Detail;
    int month = 0; // yyyymm; 0 in the grand total
    std::string label;
    TSummaryFigures figures;
};

struct TSummaryChecks {
    std::int64_t withoutTimes = 0;
    std::int64_t lunchUnknown = 0;
    std::int64_t lunchLongerThanDay = 0;
};

struct TSummary {
    std::vector<TSummaryRow> projects; // months in order; a total per month, then the grand total
    std::vector<TSummaryRow> types;    // months in order; a total per month
    TSummaryChecks checks;
};

// Adds up the entries as the walk hands them over. The contracts may come anywhere in the walk:
// an entry whose lunch break is the contract's is settled when the result is taken.
class TSummaryClass {
public:
    // A contract record ("4" settings, "5" times) of the main database, in database order; a
    // contract is complete at its times record, with the settings of the last "4" before it.
    void AddContractRecord(const TRecordText& text);
    // An entry in the date range, whose date (a real day) the range test has read.
    void AddEntry(TWorkRecordClass& entry, int year, int month, int day);
    // The tables, with the captions of the Language.
    TSummary Result(const std::string& language);

private:
    // The texts met (projects, record types), each with its number, the place of its figures in
    // every month. Every entry asks for two: a table of its own, open addressing on a short
    // hash, answers faster than the library's maps. The last text is tried first.
    class TNames {
    public:
        std::size_t Number(std::string_view name);
        const std::vector<std::string>& Names() const { return names_; }
        // The numbers in the byte order of their texts.
        std::vector<std::size_t> Sorted() const;

    private:
        void Grow();
        std::vector<std::string> names_;
        std::vector<std::uint32_t> slots_; // number + 1, 0 for a free slot; a power of two
        std::uint32_t last_ = 0;           // number + 1 of the last text, 0 before the first
    };
    struct TCell {
        TSummaryFigures figures; // days counted at the end
        std::uint32_t days = 0;  // bit d: day d of the month
    };
    struct TMonth {
        std::vector<TCell> projects; // by the project's number
        std::vector<TCell> types;    // by the type's number
    };
    // An entry whose lunch break is the contract's, until every contract is known.
    struct TPending {
        TMonth* month;
        std::size_t project;
        std::size_t type;
        int day;
        int span;
        bool billable;
    };
    struct TContract {
        int from;  // yyyymmdd
        int lunch; // minutes, -1 when the field holds no time
    };

    void Credit(TMonth& month, std::size_t project, std::size_t type, bool billable, int span,
                int lunch);
    static TCell& At(std::vector<TCell>& cells, std::size_t number) {
        if (cells.size() <= number)
            cells.resize(number + 1);
        return cells[number];
    }

    TContractRecordClass contract_;
    std::vector<TContract> contracts_;
    TNames projects_;
    TNames types_;
    std::map<int, TMonth> months_; // by yyyymm
    int lastMonthKey_ = -1;
    TMonth* lastMonth_ = nullptr;
    std::vector<TPending> pending_;
    TSummaryChecks checks_;
};

// The captions of the summary in the Language (Windows-1252, as the records' texts), English
// for anything but "German".
struct TSummaryCaptions {
    std::string_view sheet;
    std::string_view projectsTitle;
    std::string_view typesTitle;
    std::string_view checksTitle;
    std::string_view month;
    std::string_view project;
    std::string_view type;
    std::string_view entries;
    std::string_view days;
    std::string_view worked;
    std::string_view billable;
    std::string_view notBillable;
    std::string_view monthTotal;
    std::string_view grandTotal;
    std::string_view noProject;
    std::string_view check;
    std::string_view withoutTimes;
    std::string_view lunchUnknown;
    std::string_view lunchLongerThanDay;
};
const TSummaryCaptions& SummaryCaptions(std::string_view language);

// The summary laid out as tables, one layout for every format.
enum class TSummaryCellKind {
    Empty,
    Text,     // text (Windows-1252)
    Month,    // number: yyyymm
    Count,    // number
    Duration, // number: minutes
};

struct TSummaryCell {
    TSummaryCellKind kind = TSummaryCellKind::Empty;
    std::int64_t number = 0;
    std::string_view text; // valid while the summary and the captions live
};

struct TSummaryTable {
    std::string_view title;
    std::string_view fileWord; // "summary-projects" ...: the RFC 4180 file's name
    std::vector<std::string_view> header;
    std::vector<TSummaryCell> cells; // row after row, as many a row as the header has

    std::size_t Rows() const { return cells.size() / header.size(); }
    std::span<const TSummaryCell> Row(std::size_t row) const {
        return {cells.data() + row * header.size(), header.size()};
    }
};

std::vector<TSummaryTable> SummaryTables(const TSummary& summary, std::string_view language);

// The words the RFC 4180 summary files put before the destination's extension, in table order.
inline constexpr std::string_view kSummaryFileWords[] = {"summary-projects", "summary-types",
                                                         "summary-checks"};

// Minutes as "h:mm" (the minutes two digits, the hours as many as they need).
std::string SummaryDuration(std::int64_t minutes);
