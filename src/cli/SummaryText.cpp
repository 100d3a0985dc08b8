/*
 * Renders each summary table as aligned UTF-8 text. Cells become strings, and each column is as
 * wide as its widest cell, counted in terminal characters. Tables follow one another under their
 * titles. Count and duration columns are padded on the left, all others on the right.
 */
#include "SummaryText.h"

#include "platform/VisibleText.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace cli {

namespace {

// Characters a terminal shows for UTF-8 text: every byte that does not continue one.
std::size_t Characters(const std::string& utf8) {
    // Only bytes that start a character are counted. For example, a two-byte ö counts once,
    // because its second byte has the top bits 10.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string CellText(const TSummaryCell& cell, bool german) {
    switch (cell.kind) {
    case TSummaryCellKind::Empty:
        break;
    case TSummaryCellKind::Text:
        return platform::VisibleText(platform::Windows1252ToUtf8(cell.text));
    case TSummaryCellKind::Month: {
        char text[16];
        // The number holds year times 100 plus month, so 202403 prints "03.2024" in German and
        // "03/2024" otherwise.
        std::snprintf(text, sizeof text, "%02d%c%04d", static_cast<int>(cell.number % 100),
                      german ? '.' : '/', static_cast<int>(cell.number / 100));
        return text;
    }
    case TSummaryCellKind::Count:
        return std::to_string(cell.number);
    case TSummaryCellKind::Duration:
        return SummaryDuration(cell.number);
    }
    // Empty cells print as nothing.
    return {};
}

bool RightAligned(TSummaryCellKind kind) {
    return kind == TSummaryCellKind::Count || kind == TSummaryCellKind::Duration;
}

} // namespace

std::string SummaryText(const TSummary& summary, const std::string& language) {
    const bool german = language == "German";
    std::string out;
    for (const TSummaryTable& table : SummaryTables(summary, language)) {
        // The cells as shown, the header first; a column takes its alignment from its values,
        // which have one kind a column (a total row's empty month aside).
        std::vector<std::vector<std::string>> lines;
        std::vector<bool> right(table.header.size(), false);
        lines.emplace_back();
        for (std::string_view caption : table.header)
            lines.back().push_back(platform::Windows1252ToUtf8(caption));
        for (std::size_t r = 0; r < table.Rows(); ++r) {
            const std::span<const TSummaryCell> row = table.Row(r);
            lines.emplace_back();
            for (std::size_t c = 0; c < row.size(); ++c) {
                lines.back().push_back(CellText(row[c], german));
                // One count or duration cell right-aligns the whole column, header included;
                // header captions themselves never decide.
                if (RightAligned(row[c].kind))
                    right[c] = true;
            }
        }
        // Widths include the header row, so a long caption widens its column.
        std::vector<std::size_t> widths(table.header.size(), 0);
        for (const auto& line : lines)
            for (std::size_t c = 0; c < line.size(); ++c)
                widths[c] = std::max(widths[c], Characters(line[c]));

        // A blank line goes between tables, none before the first.
        if (!out.empty())
            out += '\n';
        out += platform::Windows1252ToUtf8(table.title);
        out += '\n';
        for (const auto& line : lines) {
            std::string text;
            for (std::size_t c = 0; c < line.size(); ++c) {
                // For example, "12" in a right-aligned column of width 5 becomes "   12".
                const std::string padding(widths[c] - Characters(line[c]), ' ');
                if (c > 0)
                    text += "  ";
                text += right[c] ? padding + line[c] : line[c] + padding;
            }
            // This cuts the trailing padding. A line of only spaces becomes empty, since npos plus
            // one wraps to 0.
            text.erase(text.find_last_not_of(' ') + 1);
            out += text;
            out += '\n';
        }
    }
    return out;
}

} // namespace cli
