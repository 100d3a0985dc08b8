// Rows of cells, as the three group writers hand them out, and the sinks that turn them into a
// file: the classic comma-separated text, RFC 4180 CSV and the Excel workbook. A cell is the
// column's field key and its value as the decoders give it; what a format changes in a value is
// the sink's business.
#pragma once

#include <string_view>

enum class TGroupKind { Contracts, Projects, Entries };

enum class TRowRole {
    Header, // the labels of the columns
    Values, // one record's values
    Field,  // the contracts' vertical layout: one field, a cell per contract
};

// How the sinks treat a field's value.
enum class TFieldKind {
    Text,
    Note,         // the entry's note
    ProjectText,  // a project's short name, long name or description
    EntryProject, // the name of an entry's project
    Date,         // in the Language's form: dd.mm.yyyy (German), mm/dd/yyyy (English)
    StoredDate,   // a project's end: a date as the handheld stored it, or a label
    TimeOfDay,    // hh:mm
    Duration,     // h:mm, a length of time
    Number,       // a count or an amount with a decimal point
};

// A column of the export: its key in the label table and what kind of value it holds.
struct TExportField {
    std::string_view key;
    TFieldKind kind;
};

namespace exportfields {

struct TFieldRow {
    TGroupKind group;
    std::string_view key;
    TFieldKind kind;
};

// Every field that is not plain text. The same key can mean another thing in another group (a
// contract's "LunchBreak" is a length of time, an entry's a yes or no).
inline constexpr TFieldRow kFields[] = {
    {TGroupKind::Contracts, "Startdate", TFieldKind::Date},
    {TGroupKind::Contracts, "WWT", TFieldKind::Duration},
    {TGroupKind::Contracts, "LunchBreak", TFieldKind::Duration},
    {TGroupKind::Contracts, "VacationDays", TFieldKind::Number},
    {TGroupKind::Contracts, "NStartTime", TFieldKind::TimeOfDay},
    {TGroupKind::Contracts, "NEndTime", TFieldKind::TimeOfDay},
    {TGroupKind::Contracts, "TSunday", TFieldKind::Duration},
    {TGroupKind::Contracts, "TMonday", TFieldKind::Duration},
    {TGroupKind::Contracts, "TTuesday", TFieldKind::Duration},
    {TGroupKind::Contracts, "TWednesday", TFieldKind::Duration},
    {TGroupKind::Contracts, "TThursday", TFieldKind::Duration},
    {TGroupKind::Contracts, "TFriday", TFieldKind::Duration},
    {TGroupKind::Contracts, "TSaturday", TFieldKind::Duration},
    {TGroupKind::Contracts, "OvertimeAfter", TFieldKind::Duration},
    {TGroupKind::Contracts, "UnitSize", TFieldKind::Number},
    {TGroupKind::Projects, "ShortName", TFieldKind::ProjectText},
    {TGroupKind::Projects, "LongName", TFieldKind::ProjectText},
    {TGroupKind::Projects, "Description", TFieldKind::ProjectText},
    {TGroupKind::Projects, "PlannedTime", TFieldKind::Duration},
    {TGroupKind::Projects, "ProjectEnd", TFieldKind::StoredDate},
    {TGroupKind::Projects, "FixStartCosts", TFieldKind::Number},
    {TGroupKind::Projects, "FixCostsWDay", TFieldKind::Number},
    {TGroupKind::Projects, "FixCostsDay", TFieldKind::Number},
    {TGroupKind::Projects, "FixCostsRecord", TFieldKind::Number},
    {TGroupKind::Projects, "VarCostsUnit", TFieldKind::Number},
    {TGroupKind::Entries, "Date", TFieldKind::Date},
    {TGroupKind::Entries, "StartTime", TFieldKind::TimeOfDay},
    {TGroupKind::Entries, "EndTime", TFieldKind::TimeOfDay},
    {TGroupKind::Entries, "LengthLunchBreak", TFieldKind::Duration},
    {TGroupKind::Entries, "Projects", TFieldKind::EntryProject},
    {TGroupKind::Entries, "Note", TFieldKind::Note},
};

} // namespace exportfields

// The field of a group's key, known when the writers' column tables are compiled.
constexpr TExportField FieldOf(TGroupKind group, std::string_view key) {
    for (const exportfields::TFieldRow& row : exportfields::kFields)
        if (row.group == group && row.key == key)
            return {key, row.kind};
    return {key, TFieldKind::Text};
}

class IExportSink {
public:
    virtual ~IExportSink() = default;

    // The rows of a group follow; a group that writes no row is never begun. Vertical: the
    // contracts' transposed layout, whose rows are the fields.
    virtual void BeginGroup(TGroupKind group, bool vertical) = 0;
    virtual void BeginRow(TRowRole role) = 0;
    // The label opening a Field row, when the labels are selected.
    virtual void RowLabel(std::string_view label) = 0;
    // A cell of the column's field (in a Field row, of the row's field).
    virtual void Cell(const TExportField& field, std::string_view value) = 0;
    virtual void EndRow() = 0;
    // A value raised before the row was complete: the cells so far go where the format puts
    // them, then the error goes on.
    virtual void AbortRow() = 0;
    // The run succeeded: everything reaches its file. Raises EInOutError naming the file.
    virtual void Finish() = 0;
    // The run failed: files are closed as they stand (errors ignored) or, for a format whose
    // partial file would mislead, removed.
    virtual void Abandon() noexcept = 0;
};

// The group's name in the Language ("Verträge" / "Contracts" ..., UTF-8) and in file names
// ("contracts" ...).
std::string_view GroupTitle(TGroupKind group, std::string_view language);
std::string_view GroupFileWord(TGroupKind group);
