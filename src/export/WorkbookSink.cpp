#include "export/WorkbookSink.h"

#include "export/CellDates.h"
#include "export/Summary.h"
#include "export/ZipPackage.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/ReplacementFile.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Excel keeps at most this many characters in a cell.
constexpr std::size_t kMaxCellCharacters = 32767;
// Times and lengths of time a sheet formats once and keeps: two days' minutes.
constexpr std::size_t kMinuteTextsKept = 2 * 24 * 60;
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

// A day as a spreadsheet counts it: 1 January 1900 is day 1, and the count takes in a 29 February
// 1900 that never was, so that the days from March 1900 on are those of every spreadsheet.
std::int64_t DaySerial(const TCellDay& day) {
    static const std::int64_t dayZero = platform::DayNumber(platform::EncodeDate(1899, 12, 30));
    const std::int64_t serial =
        platform::DayNumber(platform::EncodeDate(day.year, day.month, day.day)) - dayZero;
    return serial < 61 ? serial - 1 : serial;
}

// "dd.mm.yyyy" (dayFirst) or "mm/dd/yyyy": a real day from 1900 on, as its serial.
std::optional<std::int64_t> ParseDate(std::string_view text, char separator, bool dayFirst) {
    const std::optional<TCellDay> day = ReadCellDay(text, separator, dayFirst);
    // Spreadsheets count days from 1900 on.
    if (!day || day->year < 1900)
        return std::nullopt;
    return DaySerial(*day);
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

// "_xHHHH_": how the file format writes a character it cannot hold. Readers take more than that
// form for one ("_x3_", "_X0041_"), so any "_x" or "_X" followed by hex digits and "_" counts.
bool StartsWithEscape(std::string_view text) {
    if (text.size() < 4 || text[0] != '_' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    std::size_t at = 2;
    while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return at > 2 && at < text.size() && text[at] == '_';
}

// Whether a text needs more than a copy to be a cell's text: a control character, a byte of
// Windows-1252 beyond ASCII, or a "_" that may start the file format's escape.
bool NeedsDecoding(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || byte == '_')
            return true;
    }
    return false;
}

// The text of a value for a cell into out, and the number of its characters: up to its first
// zero byte, decoded from Windows-1252, and at most as many characters as Excel keeps in a cell. A
// CR LF or a lone CR becomes LF, the line break spreadsheets keep in a cell; a control character
// an XML file cannot hold becomes U+FFFD; a text that reads like the file format's escape
// "_xHHHH_" gets the escape of its "_", so that it is shown as written. XML's own escapes come
// when the cell is written.
std::size_t CellText(std::string_view value, std::string& out) {
    value = value.substr(0, value.find('\0'));
    // Most values are plain ASCII: one byte a character, nothing to change.
    if (!NeedsDecoding(value)) {
        out.assign(value.substr(0, kMaxCellCharacters));
        return out.size();
    }
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte == '\r') {
            out += '\n';
            if (i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
        } else if ((byte < 0x20 && byte != '\t' && byte != '\n') ||
                   platform::IsUndefinedInWindows1252(byte)) {
            out += platform::kReplacementCharacter;
        } else if (byte == '_' && StartsWithEscape(value.substr(i))) {
            out += "_x005F_";
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            char utf8[3];
            out.append(utf8, platform::PutWindows1252AsUtf8(utf8, byte));
        }
    }
    // Characters of the UTF-8 text: every byte that does not continue one.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80 &&
            ++characters > kMaxCellCharacters) {
            out.resize(i);
            return kMaxCellCharacters;
        }
    }
    return characters;
}

// The file format's column name of a column counted from 0: "A" … "Z", "AA" …
std::string ColumnName(std::size_t column) {
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// A number as the file format's cells hold it: 16 significant digits, as every spreadsheet
// program writes them, without a locale.
void AppendNumber(std::string& out, double value) {
    char digits[platform::kNumberTextSize];
    out.append(digits, platform::FormatSignificant(digits, value, 16));
}

template <typename Integer>
void AppendInteger(std::string& out, Integer value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Text as XML character data (attribute values included: quotes are escaped too).
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* escape = nullptr;
        switch (text[i]) {
        case '&': escape = "&amp;"; break;
        case '<': escape = "&lt;"; break;
        case '>': escape = "&gt;"; break;
        case '"': escape = "&quot;"; break;
        default: continue;
        }
        out.append(text.substr(start, i - start));
        out += escape;
        start = i + 1;
    }
    out.append(text.substr(start));
}

std::string Escaped(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

// A column's width in characters as spreadsheets store it: in whole 256ths of a character of the
// default font, with its margins.
double StoredWidth(double characters) {
    return static_cast<double>(static_cast<std::int64_t>((characters * 7 + 5) / 7 * 256)) / 256;
}

// A sheet name in a formula: quoted, with its own quotes doubled, unless it is letters and digits.
std::string FormulaSheetName(std::string_view title) {
    const bool plain = std::all_of(title.begin(), title.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (plain)
        return std::string(title);
    std::string quoted = "'";
    for (char c : title)
        quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + "'";
}

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell formats, in the order of the styles part's list.
enum TCellStyle {
    kPlain = 0,
    kDateStyle = 1,
    kTimeStyle = 2,
    kDurationStyle = 3,
    kMonthStyle = 4
};

std::string StylesPart(std::string_view dateFormat, std::string_view monthFormat) {
    std::string xml(kXmlDeclaration);
    xml += "<styleSheet xmlns=\"";
    xml += kMainNamespace;
    xml += "\"><numFmts count=\"4\"><numFmt numFmtId=\"164\" formatCode=\"";
    AppendEscaped(xml, dateFormat);
    xml += "\"/><numFmt numFmtId=\"165\" formatCode=\"hh:mm\"/>"
           "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/><numFmt numFmtId=\"167\" "
           "formatCode=\"";
    AppendEscaped(xml, monthFormat);
    xml += "\"/></numFmts>"
           "<fonts count=\"1\"><font><sz val=\"11\"/><color rgb=\"FF000000\"/>"
           "<name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "</borders><cellStyleXfs count=\"1\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"5\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
           "xfId=\"0\"/>";
    for (int format = 164; format <= 167; ++format) {
        xml += "<xf numFmtId=\"";
        AppendInteger(xml, format);
        xml += "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    xml += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles><dxfs count=\"0\"/><tableStyles count=\"0\"/>"
           "</styleSheet>";
    return xml;
}

// The time the package was made, as its properties name it.
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(now - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

} // namespace

struct TWorkbookSink::TState {
    // A worksheet, written or being written.
    struct TSheet {
        std::string title;
        std::unique_ptr<xlsx::TDeflatedPart> part;
        // The autofilter's range, when the sheet has a header row.
        std::string filterRange;
    };

    TState(const std::string& destination, const std::string& language)
        : destination(destination), language(language), file(destination) {}

    void BeginSheet(std::string title) {
        sheets.push_back({std::move(title),
                          std::make_unique<xlsx::TDeflatedPart>(), {}});
        sheet = sheets.back().part.get();
        row = 0;
        column = 0;
        rowOpen = false;
        headerRow = false;
        filterRows = filterColumns = 0;
        freezeRows = freezeColumns = 0;
        widths.clear();
        usedRows = usedColumns = {};
    }

    // The head, with what only the sheet's end knows (its extent, its column widths), and the
    // tail, with the header's autofilter.
    void EndSheet() {
        if (!sheet)
            return;
        // The last rows, still gathered.
        sheet->Take(xml);
        TSheet& done = sheets.back();
        std::string head(kXmlDeclaration);
        head += "<worksheet xmlns=\"";
        head += kMainNamespace;
        head += "\" xmlns:r=\"";
        head += kRelationshipNamespace;
        head += "\"><dimension ref=\"";
        if (usedRows.first > usedRows.last) {
            head += "A1";
        } else {
            head += CellName(usedRows.first, usedColumns.first);
            if (usedRows.first != usedRows.last || usedColumns.first != usedColumns.last)
                head += ':' + CellName(usedRows.last, usedColumns.last);
        }
        head += "\"/><sheetViews><sheetView ";
        if (sheets.size() == 1)
            head += "tabSelected=\"1\" ";
        head += "workbookViewId=\"0\"";
        AppendPanes(head);
        head += "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
        if (!widths.empty()) {
            head += "<cols>";
            for (std::size_t c = 0; c < widths.size(); ++c) {
                head += "<col min=\"";
                AppendInteger(head, c + 1);
                head += "\" max=\"";
                AppendInteger(head, c + 1);
                head += "\" width=\"";
                AppendNumber(head, StoredWidth(std::min(widths[c] + 2, kMaxColumnWidth)));
                head += "\" customWidth=\"1\"/>";
            }
            head += "</cols>";
        }
        head += "<sheetData>";

        std::string tail = "</sheetData>";
        if (headerRow && !widths.empty()) {
            const std::size_t rows = filterRows > 0 ? filterRows : row > 0 ? row : 1;
            const std::size_t columns = filterColumns > 0 ? filterColumns : widths.size();
            done.filterRange =
                "$A$1:$" + ColumnName(columns - 1) + '$' + std::to_string(rows);
            tail += "<autoFilter ref=\"A1:" + CellName(rows - 1, columns - 1) + "\"/>";
        }
        tail += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                "header=\"0.3\" footer=\"0.3\"/></worksheet>";
        sheet->Finish(head, tail);
        sheet = nullptr;
    }

    // Frozen rows or columns: the header row, or the vertical layout's labels.
    void AppendPanes(std::string& xml) {
        if (freezeRows == 0 && freezeColumns == 0) {
            xml += "/>";
            return;
        }
        const char* pane = freezeRows && freezeColumns ? "bottomRight"
                           : freezeRows                ? "bottomLeft"
                                                       : "topRight";
        xml += "><pane";
        if (freezeColumns)
            xml += " xSplit=\"" + std::to_string(freezeColumns) + '"';
        if (freezeRows)
            xml += " ySplit=\"" + std::to_string(freezeRows) + '"';
        xml += " topLeftCell=\"" + CellName(freezeRows, freezeColumns) +
               "\" activePane=\"" + pane + "\" state=\"frozen\"/>";
        if (freezeRows && freezeColumns)
            xml += "<selection pane=\"topRight\"/><selection pane=\"bottomLeft\"/>";
        xml += "<selection pane=\"" + std::string(pane) + "\"/></sheetView>";
    }

    const std::string& ColumnNameOf(std::size_t c) {
        while (columnNames.size() <= c)
            columnNames.push_back(ColumnName(columnNames.size()));
        return columnNames[c];
    }

    std::string CellName(std::size_t r, std::size_t c) {
        return ColumnNameOf(c) + std::to_string(r + 1);
    }

    // The start of a cell at the current place, and of its row when it is the row's first.
    void OpenCell(TCellStyle style) {
        if (!rowOpen) {
            rowNumber.clear();
            AppendInteger(rowNumber, static_cast<std::uint64_t>(row) + 1);
            rowStart = xml.size();
            xml += "<row r=\"";
            xml += rowNumber;
            xml += "\">";
            rowOpen = true;
        }
        xml += "<c r=\"";
        xml += ColumnNameOf(column);
        xml += rowNumber;
        if (style != kPlain) {
            xml += "\" s=\"";
            xml += static_cast<char>('0' + style);
        }
        xml += '"';
        usedRows.first = std::min(usedRows.first, row);
        usedRows.last = std::max(usedRows.last, row);
        usedColumns.first = std::min(usedColumns.first, column);
        usedColumns.last = std::max(usedColumns.last, column);
    }

    void Widen(double characters) {
        if (widths.size() <= column)
            widths.resize(column + 1, 8);
        widths[column] = std::max(widths[column], characters);
    }

    // widen: the column grows to hold the text (a title above a table leaves it as it is).
    void WriteText(std::string_view value, bool widen = true) {
        const std::size_t characters = CellText(value, text);
        if (!text.empty()) {
            OpenCell(kPlain);
            // Spreadsheets drop blanks at a text's ends unless told to keep them.
            const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)); };
            xml += blank(text.front()) || blank(text.back())
                       ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                       : " t=\"inlineStr\"><is><t>";
            AppendEscaped(xml, text);
            xml += "</t></is></c>";
        }
        if (widen)
            Widen(static_cast<double>(characters));
        ++column;
    }

    void WriteNumber(double value, TCellStyle style, double width) {
        OpenCell(style);
        xml += "><v>";
        AppendNumber(xml, value);
        xml += "</v></c>";
        Widen(width);
        ++column;
    }

    // A whole number, as a count or a day's serial.
    void WriteInteger(std::int64_t value, TCellStyle style, double width) {
        OpenCell(style);
        xml += "><v>";
        AppendInteger(xml, value);
        xml += "</v></c>";
        Widen(width);
        ++column;
    }

    // A time of day or a length of time of whole minutes, as the fraction of a day the cell holds.
    // A few values recur on many rows (start and end times, breaks, the summary's totals): each is
    // written out as a number once, not formatted again for every row.
    // (Kept for the first few thousand values only, so that a sheet of all different lengths
    // costs no memory row by row.)
    void WriteMinutes(std::int64_t minutes, TCellStyle style, double width) {
        OpenCell(style);
        xml += "><v>";
        if (const auto known = minuteTexts.find(minutes); known != minuteTexts.end()) {
            xml += known->second;
        } else {
            const std::size_t start = xml.size();
            AppendNumber(xml, static_cast<double>(minutes) / 1440.0);
            if (minuteTexts.size() < kMinuteTextsKept)
                minuteTexts.emplace(minutes, xml.substr(start));
        }
        xml += "</v></c>";
        Widen(width);
        ++column;
    }

    void WriteValue(TFieldKind kind, std::string_view value) {
        const bool german = language == "German";
        switch (kind) {
        case TFieldKind::Date:
        case TFieldKind::StoredDate: {
            std::optional<std::int64_t> day = german || kind == TFieldKind::StoredDate
                                                  ? ParseDate(value, '.', true)
                                                  : std::nullopt;
            if (!day && (!german || kind == TFieldKind::StoredDate))
                day = ParseDate(value, '/', false);
            if (day)
                return WriteInteger(*day, kDateStyle, 10);
            break;
        }
        case TFieldKind::TimeOfDay:
            if (const auto minutes = ParseMinutes(value);
                minutes && *minutes < 24 * 60 && value.size() == 5)
                return WriteMinutes(*minutes, kTimeStyle, 5);
            break;
        case TFieldKind::Duration:
            if (const auto minutes = ParseMinutes(value); minutes && *minutes <= kMaxDurationMinutes)
                return WriteMinutes(*minutes, kDurationStyle, 6);
            if (const auto number = platform::ParseDecimal(value))
                return WriteNumber(*number, kPlain, static_cast<double>(value.size()));
            break;
        case TFieldKind::Number:
            if (const auto number = platform::ParseDecimal(value))
                return WriteNumber(*number, kPlain, static_cast<double>(value.size()));
            break;
        default:
            break;
        }
        WriteText(value);
    }

    void EndRow() {
        if (rowOpen) {
            xml += "</row>";
            rowOpen = false;
            // Rows go to the part a segment at a time, without a copy.
            if (xml.size() >= xlsx::kSegment)
                sheet->Take(xml);
        }
        ++row;
    }

    // The package's other parts, then the worksheets.
    void WritePackage() {
        const std::string created = UtcNow();
        std::string types(kXmlDeclaration);
        types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" "
                 "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
                 "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-package.core-properties+xml\"/>"
                 "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                 "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
        for (std::size_t i = 1; i <= sheets.size(); ++i)
            types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
                     ".xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        types += "</Types>";

        std::string rootRelations(kXmlDeclaration);
        rootRelations +=
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
            "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
            "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
            "</Relationships>";

        std::string app(kXmlDeclaration);
        app += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
               "extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/"
               "officeDocument/2006/docPropsVTypes\"><Application>KovarinToCSV</Application>"
               "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant>"
               "<vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>" +
               std::to_string(sheets.size()) +
               "</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts>"
               "<vt:vector size=\"" +
               std::to_string(sheets.size()) + "\" baseType=\"lpstr\">";
        for (const TSheet& s : sheets)
            app += "<vt:lpstr>" + Escaped(s.title) + "</vt:lpstr>";
        app += "</vt:vector></TitlesOfParts></Properties>";

        std::string core(kXmlDeclaration);
        core += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/"
                "metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
                created +
                "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + created +
                "</dcterms:modified></cp:coreProperties>";

        std::string workbookXml(kXmlDeclaration);
        workbookXml += "<workbook xmlns=\"";
        workbookXml += kMainNamespace;
        workbookXml += "\" xmlns:r=\"";
        workbookXml += kRelationshipNamespace;
        workbookXml += "\"><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" "
                       "windowWidth=\"16095\" windowHeight=\"9660\"/></bookViews><sheets>";
        std::string names;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const std::string id = std::to_string(i + 1);
            workbookXml += "<sheet name=\"" + Escaped(sheets[i].title) + "\" sheetId=\"" + id +
                           "\" r:id=\"rId" + id + "\"/>";
            // Spreadsheets find a sheet's filter range under this hidden name.
            if (!sheets[i].filterRange.empty())
                names += "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"" +
                         std::to_string(i) + "\" hidden=\"1\">" +
                         Escaped(FormulaSheetName(sheets[i].title)) + '!' +
                         sheets[i].filterRange + "</definedName>";
        }
        workbookXml += "</sheets>";
        if (!names.empty())
            workbookXml += "<definedNames>" + names + "</definedNames>";
        workbookXml += "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";

        std::string workbookRelations(kXmlDeclaration);
        workbookRelations +=
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        for (std::size_t i = 1; i <= sheets.size(); ++i)
            workbookRelations += "<Relationship Id=\"rId" + std::to_string(i) +
                                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                 "relationships/worksheet\" Target=\"worksheets/sheet" +
                                 std::to_string(i) + ".xml\"/>";
        workbookRelations += "<Relationship Id=\"rId" + std::to_string(sheets.size() + 1) +
                             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                             "relationships/styles\" Target=\"styles.xml\"/></Relationships>";

        xlsx::TZipPackage zip(file.WriterName(), destination);
        zip.Add("[Content_Types].xml", types);
        zip.Add("_rels/.rels", rootRelations);
        zip.Add("docProps/app.xml", app);
        zip.Add("docProps/core.xml", core);
        zip.Add("xl/workbook.xml", workbookXml);
        zip.Add("xl/_rels/workbook.xml.rels", workbookRelations);
        const bool german = language == "German";
        zip.Add("xl/styles.xml", StylesPart(german ? "dd\\.mm\\.yyyy" : "mm\\/dd\\/yyyy",
                                            german ? "mm\\.yyyy" : "mm\\/yyyy"));
        for (std::size_t i = 0; i < sheets.size(); ++i)
            zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", *sheets[i].part);
        zip.Close();
    }

    std::string destination;
    std::string language;
    // Built aside: a failed run never leaves a file that looks like a complete workbook.
    platform::TReplacementFile file;
    std::vector<TSheet> sheets;
    // The sheet being written, the last of sheets; none before the first group and after the end.
    xlsx::TDeflatedPart* sheet = nullptr;
    TRowRole role = TRowRole::Values;
    std::size_t row = 0;
    std::size_t column = 0;
    bool rowOpen = false;
    bool headerRow = false;
    // The rows and columns the header's filter takes in; 0: every one of the sheet.
    std::size_t filterRows = 0;
    std::size_t filterColumns = 0;
    std::size_t freezeRows = 0;
    std::size_t freezeColumns = 0;
    struct TSpan {
        std::size_t first = SIZE_MAX;
        std::size_t last = 0;
    };
    TSpan usedRows, usedColumns;
    std::vector<double> widths;
    std::vector<std::string> columnNames;
    std::string rowNumber;
    std::size_t rowStart = 0; // where the open row begins in xml, after the rows not yet written
    std::unordered_map<std::int64_t, std::string> minuteTexts;
    // The XML of the rows not yet handed to the sheet's part, the open row last.
    std::string xml;
    std::string text;
};

TWorkbookSink::TWorkbookSink(const std::string& destination, const std::string& language)
    : state_(std::make_unique<TState>(destination, language)) {}

TWorkbookSink::~TWorkbookSink() = default;

void TWorkbookSink::BeginGroup(TGroupKind group, bool) {
    TState& s = *state_;
    s.EndSheet();
    s.BeginSheet(std::string(GroupTitle(group, s.language)));
}

void TWorkbookSink::BeginRow(TRowRole role) {
    TState& s = *state_;
    s.role = role;
    s.column = 0;
    // The header row stays in view and filters the table; the vertical layout keeps its labels in
    // view instead.
    if (role == TRowRole::Header && s.row == 0) {
        s.headerRow = true;
        s.freezeRows = 1;
        s.freezeColumns = 0;
    }
}

void TWorkbookSink::RowLabel(std::string_view label) {
    TState& s = *state_;
    if (s.row == 0) {
        s.freezeRows = 0;
        s.freezeColumns = 1;
    }
    s.WriteText(label);
}

void TWorkbookSink::Cell(const TExportField& field, std::string_view value) {
    TState& s = *state_;
    if (s.role == TRowRole::Header)
        s.WriteText(value);
    else
        s.WriteValue(field.kind, value);
}

void TWorkbookSink::EndRow() { state_->EndRow(); }

void TWorkbookSink::AbortRow() {
    TState& s = *state_;
    if (s.rowOpen)
        s.xml.resize(s.rowStart);
    s.rowOpen = false;
}

void TWorkbookSink::Summary(const TSummary& summary, const std::string& language) {
    TState& s = *state_;
    s.EndSheet();
    s.BeginSheet(std::string(SummaryCaptions(language).sheet));
    const std::vector<TSummaryTable> tables = SummaryTables(summary, language);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const TSummaryTable& table = tables[t];
        // The first table's header is the sheet's; each later table follows a blank row under
        // its title.
        if (t > 0) {
            s.EndRow();
            s.column = 0;
            s.WriteText(table.title, false);
            s.EndRow();
        }
        s.column = 0;
        for (std::string_view caption : table.header)
            s.WriteText(caption);
        s.EndRow();
        for (std::size_t r = 0; r < table.Rows(); ++r) {
            s.column = 0;
            for (const TSummaryCell& cell : table.Row(r)) {
                switch (cell.kind) {
                case TSummaryCellKind::Empty:
                    ++s.column;
                    break;
                case TSummaryCellKind::Text:
                    s.WriteText(cell.text);
                    break;
                case TSummaryCellKind::Month: {
                    const int year = static_cast<int>(cell.number / 100);
                    const int month = static_cast<int>(cell.number % 100);
                    if (year >= 1900) {
                        s.WriteInteger(DaySerial({year, month, 1}), kMonthStyle, 7);
                    } else {
                        // Before the spreadsheets' first day: the month as text.
                        char text[16];
                        std::snprintf(text, sizeof text, "%02d%c%04d", month,
                                      language == "German" ? '.' : '/', year);
                        s.WriteText(text);
                    }
                    break;
                }
                case TSummaryCellKind::Count:
                    s.WriteInteger(cell.number, kPlain, 5);
                    break;
                case TSummaryCellKind::Duration:
                    s.WriteMinutes(cell.number, kDurationStyle, 6);
                    break;
                }
            }
            s.EndRow();
        }
        if (t == 0) {
            s.headerRow = true;
            s.freezeRows = 1;
            s.filterRows = s.row;
            s.filterColumns = table.header.size();
        }
    }
}

void TWorkbookSink::Finish() {
    TState& s = *state_;
    s.EndSheet();
    // A workbook without any sheet is no workbook: with nothing selected it has one empty sheet.
    if (s.sheets.empty()) {
        s.BeginSheet("Export");
        s.EndSheet();
    }
    s.WritePackage();
    s.file.Commit();
}

void TWorkbookSink::Abandon() noexcept {
    // Nothing reaches the destination before Finish; dropping the sink drops the new version.
    state_->sheets.clear();
    state_->sheet = nullptr;
}

std::string VerticalLayoutTooWide(std::int64_t columns) {
    if (columns <= kWorksheetColumns)
        return {};
    return "The vertical contract layout needs " + std::to_string(columns) +
           " columns, but a worksheet holds at most " + std::to_string(kWorksheetColumns) +
           ". Please choose the horizontal layout.";
}
