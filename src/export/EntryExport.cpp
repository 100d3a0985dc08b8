#include "export/EntryExport.h"

#include "export/DateSelector.h"
#include "export/ExportRow.h"
#include "export/Summary.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "records/WorkRecordClass.h"

#include <algorithm>

namespace {

struct TEntryColumn {
    TExportFlag flag;
    // From the flag table, kept here as the rows are written cell by cell.
    TExportField field = FieldOf(flag);
};

std::string_view YesNo(bool value) { return value ? "yes" : "no"; }

using F = TExportFlag;

// Output order; it differs from the order of the flags (the lunch break length comes late).
constexpr TEntryColumn kColumns[] = {
    {F::Date},       {F::StartTime},        {F::EndTime},  {F::LunchBreak}, {F::Billable},
    {F::RecordType}, {F::LunchBreakLength}, {F::Projects}, {F::Note},
};

// A column's value: a view of the decoder's text, valid until its next record. A switch rather
// than a table of functions: the row's columns are known when it is compiled, so each getter is
// called directly.
std::string_view EntryValue(TWorkRecordClass& entry, TExportFlag flag,
                            const std::string& language) {
    switch (flag) {
    case F::Date:
        return entry.GetDate(language);
    case F::StartTime:
        return entry.GetStartTime();
    case F::EndTime:
        return entry.GetEndTime();
    case F::LunchBreak:
        return YesNo(entry.GetLunchBreak());
    case F::Billable:
        return YesNo(entry.GetBillable());
    case F::RecordType:
        return entry.GetRecordType();
    case F::LunchBreakLength:
        return entry.GetLunchBreakLength();
    case F::Projects:
        return entry.GetProject();
    case F::Note:
        return entry.GetNote();
    default: // no other flag is an entry column (see the check below)
        return {};
    }
}

static_assert(exportfields::SameColumns(kColumns, exportfields::kEntryColumns));

} // namespace

TEntryExportClass::TEntryExportClass(IExportSink& sink, const TOptionsClass& options,
                                     TWorkRecordClass& entry, IDateSelector& startSelector,
                                     IDateSelector& endSelector)
    : sink_(sink), options_(options), entry_(entry), startSelector_(startSelector),
      endSelector_(endSelector), startHoldsOneDay_(startSelector.HoldsOneDay()),
      endHoldsOneDay_(endSelector.HoldsOneDay()) {}

void TEntryExportClass::WriteEntryHeader(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Header, options_, kColumns,
                   [&](const TEntryColumn& column) { return ColumnLabel(column.flag, language); });
}

namespace {

// A day as yyyymmdd: ordered as the days are.
int DayKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }
int DayKey(const platform::TDate& day) { return DayKey(day.Year(), day.Month(), day.Day()); }

} // namespace

int TEntryExportClass::SelectedDay(IDateSelector& selector, bool holdsOneDay, int& kept) {
    if (kept != 0)
        return kept;
    const int day = DayKey(selector.GetSelectedDate());
    if (holdsOneDay)
        kept = day;
    return day;
}

bool TEntryExportClass::InDateRange() {
    const TWorkRecordClass::TDateParts parts = entry_.GetDateParts();
    // A stored date that is no real day is a conversion error of the entry, not a date error.
    if (!platform::IsValidDate(parts.year, parts.month, parts.day))
        throw platform::EConvertError("Invalid argument to date encode");
    const int key = DayKey(parts.year, parts.month, parts.day);
    day_ = key;
    days_.first = std::min(days_.first, key);
    days_.last = std::max(days_.last, key);
    ++days_.tested;
    // The selectors are read for every entry, "From:" first; "To:" only for an entry not before
    // "From:". Those that hold one day are asked at the first such entry alone.
    if (SelectedDay(startSelector_, startHoldsOneDay_, startDay_) > key)
        return false;
    if (SelectedDay(endSelector_, endHoldsOneDay_, endDay_) < key)
        return false;
    ++days_.inRange;
    return true;
}

void TEntryExportClass::WriteEntryLine(const std::string& language) {
    if (!InDateRange())
        return;
    WriteExportRow(sink_, TRowRole::Values, options_, kColumns, [&](const TEntryColumn& column) {
        return EntryValue(entry_, column.flag, language);
    });
    if (summary_)
        summary_->AddEntry(entry_, day_ / 10000, day_ / 100 % 100, day_ % 100);
}

void TEntryExportClass::CountEntry() {
    if (InDateRange() && summary_)
        summary_->AddEntry(entry_, day_ / 10000, day_ / 100 % 100, day_ % 100);
}
