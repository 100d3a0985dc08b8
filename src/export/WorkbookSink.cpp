#include "export/WorkbookSink.h"

#include "export/CellDates.h"
#include "platform/Errors.h"
#include "platform/ReplacementFile.h"
#include "platform/Windows1252.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Excel keeps at most this many characters in a cell.
constexpr std::size_t kMaxCellCharacters = 32767;
// No column grows wider than this many characters for a long note.
constexpr double kMaxColumnWidth = 60;

// Up to 9 decimal digits, nothing else.
std::optional<std::int64_t> Digits(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "dd.mm.yyyy" (dayFirst) or "mm/dd/yyyy": a real day from 1900 on.
std::optional<lxw_datetime> ParseDate(std::string_view text, char separator, bool dayFirst) {
    const std::optional<TCellDay> day = ReadCellDay(text, separator, dayFirst);
    // Spreadsheets count days from 1900 on.
    if (!day || day->year < 1900)
        return std::nullopt;
    return lxw_datetime{day->year, day->month, day->day, 0, 0, 0};
}

// "h:mm" with up to 9 hour digits, or "h:m" as the entry's lunch break length writes its minutes
// (without a leading zero): minutes from zero.
std::optional<std::int64_t> ParseMinutes(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon > 3)
        return std::nullopt;
    const auto hours = Digits(text.substr(0, colon));
    const auto minutes = Digits(text.substr(colon + 1));
    if (!hours || !minutes || *minutes >= 60)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// The longest length of time a spreadsheet shows: its largest date serial, 31 December 9999.
constexpr std::int64_t kMaxDurationMinutes = std::int64_t{2958465} * 24 * 60;

// Only the plain decimal form, optional "-", digits and optional "." with digits: anything else
// from_chars takes ("inf", "nan", "1e5") would be a number no reader expects, or none at all.
std::optional<double> ParseNumber(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto skipDigits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > start;
    };
    if (!skipDigits())
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != '.')
            return std::nullopt;
        ++at;
        if (!skipDigits() || at != text.size())
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "_xHHHH_": how the file format writes a character it cannot hold.
bool StartsWithEscape(std::string_view text) {
    if (text.size() < 7 || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return false;
    return std::all_of(text.begin() + 2, text.begin() + 6,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The text of a value for a cell: up to its first zero byte, decoded from Windows-1252. A CR LF or
// a lone CR becomes LF, the line break spreadsheets keep in a cell; a control character an XML file
// cannot hold becomes U+FFFD; a text that reads like the file format's escape "_xHHHH_" gets the
// escape of its "_", so that it is shown as written. The workbook library escapes none of this
// itself.
void CellText(std::string_view value, std::string& out) {
    value = value.substr(0, value.find('\0'));
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte == '\r') {
            out += '\n';
            if (i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
        } else if (byte < 0x20 && byte != '\t' && byte != '\n') {
            out += "\xEF\xBF\xBD";
        } else if (byte == '_' && StartsWithEscape(value.substr(i))) {
            out += "_x005F_";
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            char utf8[3];
            out.append(utf8, platform::PutWindows1252AsUtf8(utf8, byte));
        }
    }
}

// Characters of a UTF-8 text, for column widths and Excel's cell limit.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void CutToCellLimit(std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 &&
            ++characters > kMaxCellCharacters) {
            text.resize(i);
            return;
        }
    }
}

} // namespace

struct TWorkbookSink::TState {
    TState(const std::string& destination, const std::string& language)
        : destination(destination), language(language), file(destination) {}

    void Check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw platform::EInOutError(lxw_strerror(error), destination);
    }

    // Column widths, the header's autofilter and the frozen panes of the sheet now ending.
    void EndSheet() {
        if (!sheet)
            return;
        for (std::size_t column = 0; column < widths.size(); ++column)
            Check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                       static_cast<lxw_col_t>(column),
                                       std::min(widths[column] + 2, kMaxColumnWidth), nullptr));
        if (headerRow && !widths.empty())
            Check(worksheet_autofilter(sheet, 0, 0, row > 0 ? row - 1 : 0,
                                       static_cast<lxw_col_t>(widths.size() - 1)));
        sheet = nullptr;
        widths.clear();
    }

    void Widen(double characters) {
        if (widths.size() <= column)
            widths.resize(column + 1, 8);
        widths[column] = std::max(widths[column], characters);
    }

    void WriteText(std::string_view value) {
        CellText(value, text);
        CutToCellLimit(text);
        if (!text.empty())
            Check(worksheet_write_string(sheet, row, column, text.c_str(), nullptr));
        Widen(static_cast<double>(Characters(text)));
        ++column;
    }

    void WriteNumber(double value, lxw_format* format, double width) {
        Check(worksheet_write_number(sheet, row, column, value, format));
        Widen(width);
        ++column;
    }

    void WriteValue(TFieldKind kind, std::string_view value) {
        const bool german = language == "German";
        switch (kind) {
        case TFieldKind::Date:
        case TFieldKind::StoredDate: {
            std::optional<lxw_datetime> day = german || kind == TFieldKind::StoredDate
                                                  ? ParseDate(value, '.', true)
                                                  : std::nullopt;
            if (!day && (!german || kind == TFieldKind::StoredDate))
                day = ParseDate(value, '/', false);
            if (day) {
                Check(worksheet_write_datetime(sheet, row, column, &*day, dateFormat));
                Widen(10);
                ++column;
                return;
            }
            break;
        }
        case TFieldKind::TimeOfDay:
            if (const auto minutes = ParseMinutes(value);
                minutes && *minutes < 24 * 60 && value.size() == 5)
                return WriteNumber(static_cast<double>(*minutes) / 1440.0, timeFormat, 5);
            break;
        case TFieldKind::Duration:
            if (const auto minutes = ParseMinutes(value); minutes && *minutes <= kMaxDurationMinutes)
                return WriteNumber(static_cast<double>(*minutes) / 1440.0, durationFormat, 6);
            if (const auto number = ParseNumber(value))
                return WriteNumber(*number, nullptr, static_cast<double>(value.size()));
            break;
        case TFieldKind::Number:
            if (const auto number = ParseNumber(value))
                return WriteNumber(*number, nullptr, static_cast<double>(value.size()));
            break;
        default:
            break;
        }
        WriteText(value);
    }

    std::string destination;
    std::string language;
    // Built aside: a failed run never leaves a file that looks like a complete workbook.
    platform::TReplacementFile file;
    lxw_workbook* workbook = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* timeFormat = nullptr;
    lxw_format* durationFormat = nullptr;
    lxw_worksheet* sheet = nullptr;
    TRowRole role = TRowRole::Values;
    lxw_row_t row = 0;
    lxw_col_t column = 0;
    bool headerRow = false;
    bool anySheet = false;
    std::vector<double> widths;
    std::string text;
};

TWorkbookSink::TWorkbookSink(const std::string& destination, const std::string& language)
    : state_(std::make_unique<TState>(destination, language)) {
    TState& s = *state_;
    // Rows go to the file as they come, so memory stays small however long the export.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    s.workbook = workbook_new_opt(s.file.WriterName().c_str(), &options);
    if (!s.workbook)
        throw platform::EInOutError("cannot create the workbook", destination);
    s.dateFormat = workbook_add_format(s.workbook);
    format_set_num_format(s.dateFormat, language == "German" ? "dd\\.mm\\.yyyy" : "mm\\/dd\\/yyyy");
    s.timeFormat = workbook_add_format(s.workbook);
    format_set_num_format(s.timeFormat, "hh:mm");
    s.durationFormat = workbook_add_format(s.workbook);
    format_set_num_format(s.durationFormat, "[h]:mm");
}

TWorkbookSink::~TWorkbookSink() { Abandon(); }

void TWorkbookSink::BeginGroup(TGroupKind group, bool) {
    TState& s = *state_;
    s.EndSheet();
    const std::string title(GroupTitle(group, s.language));
    s.sheet = workbook_add_worksheet(s.workbook, title.c_str());
    if (!s.sheet)
        throw platform::EInOutError("cannot add the worksheet " + title, s.destination);
    s.anySheet = true;
    s.row = 0;
    s.headerRow = false;
}

void TWorkbookSink::BeginRow(TRowRole role) {
    TState& s = *state_;
    s.role = role;
    s.column = 0;
    // The header row stays in view and filters the table; the vertical layout keeps its labels in
    // view instead.
    if (role == TRowRole::Header && s.row == 0) {
        s.headerRow = true;
        worksheet_freeze_panes(s.sheet, 1, 0);
    }
}

void TWorkbookSink::RowLabel(std::string_view label) {
    TState& s = *state_;
    if (s.row == 0)
        worksheet_freeze_panes(s.sheet, 0, 1);
    s.WriteText(label);
}

void TWorkbookSink::Cell(const TExportField& field, std::string_view value) {
    TState& s = *state_;
    if (s.role == TRowRole::Header)
        s.WriteText(value);
    else
        s.WriteValue(field.kind, value);
}

void TWorkbookSink::EndRow() {
    ++state_->row;
}

void TWorkbookSink::Finish() {
    TState& s = *state_;
    s.EndSheet();
    // A workbook without any sheet is no workbook: with nothing selected it has one empty sheet.
    if (!s.anySheet && !workbook_add_worksheet(s.workbook, "Export"))
        throw platform::EInOutError("cannot add the worksheet Export", s.destination);
    lxw_workbook* workbook = std::exchange(s.workbook, nullptr);
    s.Check(workbook_close(workbook));
    s.file.Commit();
}

void TWorkbookSink::Abandon() noexcept {
    // Closing is the library's one way to release everything it holds, its temporary files among
    // them; what it writes goes into the new version, which is then dropped with the sink.
    if (state_ && state_->workbook)
        workbook_close(std::exchange(state_->workbook, nullptr));
}

std::string VerticalLayoutTooWide(std::int64_t columns) {
    if (columns <= kWorksheetColumns)
        return {};
    return "The vertical contract layout needs " + std::to_string(columns) +
           " columns, but a worksheet holds at most " + std::to_string(kWorksheetColumns) +
           ". Please choose the horizontal layout.";
}
