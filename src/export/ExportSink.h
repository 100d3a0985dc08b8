// Rows of cells, as the three group writers hand them out, and the sinks that turn them into a
// file: the classic comma-separated text, RFC 4180 CSV and the Excel workbook. A cell is the
// column's field key and its value as the decoders give it; what a format changes in a value is
// the sink's business.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

enum class TGroupKind { Contracts, Projects, Entries };

struct TSummary;

enum class TRowRole {
    Header, // the labels of the columns
    Values, // one record's values
    Field,  // the contracts' vertical layout: one field, a cell per contract
};

// What a field's value is, for the formats that type their cells.
enum class TFieldKind {
    Text,
    Date,       // in the Language's form: dd.mm.yyyy (German), mm/dd/yyyy (English)
    StoredDate, // a project's end: a date as the handheld stored it, or a label
    TimeOfDay,  // hh:mm
    Duration,   // h:mm, a length of time
    Number,     // a count or an amount with a decimal point
};

// What the classic format does to a value so that it neither breaks its line nor runs as a formula
// when a spreadsheet opens the file.
enum class TClassicGuard {
    None,
    Note,         // line feeds become blanks; a leading sign gets a blank
    ProjectText,  // commas become ";"; a sign starting the text or any of its lines gets a blank
    EntryProject, // a sign starting the text or any of its lines gets a blank
    TypedValue,   // a contract's value as typed in: a leading "=", "+" or "@" gets a blank
};

// A column of the export: its key in the label table and how the formats treat its value.
struct TExportField {
    std::string_view key;
    TFieldKind kind = TFieldKind::Text;
    TClassicGuard guard = TClassicGuard::None;
};

// A cell of a row handed over together with the others of its row (IExportSink::Cells).
// The value is kept as its parts, without initial values: a writer leaves a row's cells unset
// until it fills them, which is cheaper than setting them twice.
struct TExportCell {
    const TExportField* field;
    const char* data;
    std::size_t size;
    std::string_view Value() const { return {data, size}; }
};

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
    // Cells of the row in their order, the same as Cell for each; a sink that writes them faster
    // together does so here. characters: the sum of their values' sizes.
    virtual void Cells(std::span<const TExportCell> cells,
                       [[maybe_unused]] std::size_t characters) {
        for (const TExportCell& cell : cells)
            Cell(*cell.field, cell.Value());
    }
    virtual void EndRow() = 0;
    // A value raised before the row was complete: the cells so far go where the format puts
    // them, then the error goes on.
    virtual void AbortRow() = 0;
    // The hours summary, after the groups, for the formats that hold one.
    virtual void Summary([[maybe_unused]] const TSummary& summary,
                         [[maybe_unused]] const std::string& language) {}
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
