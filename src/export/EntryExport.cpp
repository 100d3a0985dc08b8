#include "export/EntryExport.h"

#include "export/DateSelector.h"
#include "export/ExportLine.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "records/Labels.h"
#include "records/WorkRecordClass.h"

#include <array>
#include <cstring>

namespace {

struct TEntryColumn {
    TExportFlag flag;
    const char* labelKey;
    std::string (*value)(TWorkRecordClass& entry, const std::string& language);
};

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

// Output order; it differs from the order of the flags (the lunch break length comes late).
const std::array<TEntryColumn, 9> kColumns{{
    {TExportFlag::Date, "Date",
     [](TWorkRecordClass& e, const std::string& l) { return e.GetDate(l); }},
    {TExportFlag::StartTime, "StartTime",
     [](TWorkRecordClass& e, const std::string&) { return e.GetStartTime(); }},
    {TExportFlag::EndTime, "EndTime",
     [](TWorkRecordClass& e, const std::string&) { return e.GetEndTime(); }},
    {TExportFlag::LunchBreak, "LunchBreak",
     [](TWorkRecordClass& e, const std::string&) { return std::string(YesNo(e.GetLunchBreak())); }},
    {TExportFlag::Billable, "Billable",
     [](TWorkRecordClass& e, const std::string&) { return std::string(YesNo(e.GetBillable())); }},
    {TExportFlag::RecordType, "RecordType",
     [](TWorkRecordClass& e, const std::string&) { return e.GetRecordType(); }},
    {TExportFlag::LunchBreakLength, "LengthLunchBreak",
     [](TWorkRecordClass& e, const std::string&) { return e.GetLunchBreakLength(); }},
    {TExportFlag::Projects, "Projects",
     [](TWorkRecordClass& e, const std::string&) {
         std::string project = e.GetProject();
         ProtectLeadingSign(project);
         return project;
     }},
    {TExportFlag::Note, "Note",
     [](TWorkRecordClass& e, const std::string&) {
         std::string note = e.GetNote();
         FlattenLineBreaks(note);
         ProtectLeadingSign(note);
         return note;
     }},
}};

} // namespace

TEntryExportClass::TEntryExportClass(IExportOutput& output, const TOptionsClass& options,
                                     TWorkRecordClass& entry, IDateSelector& startSelector,
                                     IDateSelector& endSelector)
    : output_(output), options_(options), entry_(entry), startSelector_(startSelector),
      endSelector_(endSelector) {}

void TEntryExportClass::WriteEntryHeader(const std::string& language) {
    WriteExportLine(output_, line_, options_, kColumns, [&](const TEntryColumn& column) {
        return GetLabel(column.labelKey, language);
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
    WriteExportLine(output_, line_, options_, kColumns,
                    [&](const TEntryColumn& column) { return column.value(entry_, language); });
}

void FlattenLineBreaks(std::string& text) {
    // Few notes hold a line feed: jump from one to the next instead of testing every character.
    char* const end = text.data() + text.size();
    for (char* at = text.data();
         (at = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at))));
         ++at)
        *at = ' ';
}

void ProtectLeadingSign(std::string& text) {
    if (text.empty())
        return;
    switch (text.front()) {
    case '-':
    case '+':
    case '*':
    case '/':
    case '=':
    case '@':
        text.insert(text.begin(), ' ');
        break;
    default:
        break;
    }
}
