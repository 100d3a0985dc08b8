#include "export/EntryExport.h"

#include "export/DateSelector.h"
#include "export/ExportRow.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "records/Labels.h"
#include "records/WorkRecordClass.h"

#include <array>

namespace {

struct TEntryColumn {
    TExportFlag flag;
    TExportField field;
    // A view of the decoder's text, valid until its next record.
    std::string_view (*value)(TWorkRecordClass& entry, const std::string& language);
};

std::string_view YesNo(bool value) { return value ? "yes" : "no"; }

constexpr TExportField F(std::string_view key) { return FieldOf(TGroupKind::Entries, key); }

// Output order; it differs from the order of the flags (the lunch break length comes late).
const std::array<TEntryColumn, 9> kColumns{{
    {TExportFlag::Date, F("Date"),
     [](TWorkRecordClass& e, const std::string& l) -> std::string_view { return e.GetDate(l); }},
    {TExportFlag::StartTime, F("StartTime"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view { return e.GetStartTime(); }},
    {TExportFlag::EndTime, F("EndTime"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view { return e.GetEndTime(); }},
    {TExportFlag::LunchBreak, F("LunchBreak"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view {
         return YesNo(e.GetLunchBreak());
     }},
    {TExportFlag::Billable, F("Billable"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view {
         return YesNo(e.GetBillable());
     }},
    {TExportFlag::RecordType, F("RecordType"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view { return e.GetRecordType(); }},
    {TExportFlag::LunchBreakLength, F("LengthLunchBreak"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view {
         return e.GetLunchBreakLength();
     }},
    {TExportFlag::Projects, F("Projects"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view { return e.GetProject(); }},
    {TExportFlag::Note, F("Note"),
     [](TWorkRecordClass& e, const std::string&) -> std::string_view { return e.GetNote(); }},
}};

} // namespace

TEntryExportClass::TEntryExportClass(IExportSink& sink, const TOptionsClass& options,
                                     TWorkRecordClass& entry, IDateSelector& startSelector,
                                     IDateSelector& endSelector)
    : sink_(sink), options_(options), entry_(entry), startSelector_(startSelector),
      endSelector_(endSelector) {}

void TEntryExportClass::WriteEntryHeader(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Header, options_, kColumns, [&](const TEntryColumn& column) {
        return GetLabel(std::string(column.field.key), language);
    });
}

bool TEntryExportClass::InDateRange() {
    const TWorkRecordClass::TDateParts parts = entry_.GetDateParts();
    // A stored date that is no real day is a conversion error of the entry, not a date error.
    if (!platform::IsValidDate(parts.year, parts.month, parts.day))
        throw platform::EConvertError("Invalid argument to date encode");
    const platform::TDate day = platform::EncodeDate(parts.year, parts.month, parts.day);
    // The selectors are read for every entry, "From:" first.
    if (startSelector_.GetSelectedDate() > day)
        return false;
    if (endSelector_.GetSelectedDate() < day)
        return false;
    return true;
}

void TEntryExportClass::WriteEntryLine(const std::string& language) {
    if (!InDateRange())
        return;
    WriteExportRow(sink_, TRowRole::Values, options_, kColumns,
                   [&](const TEntryColumn& column) { return column.value(entry_, language); });
}
