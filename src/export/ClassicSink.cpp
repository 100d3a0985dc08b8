#include "export/ClassicSink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsFormulaSign(char c, TFormulaSigns signs) {
    switch (c) {
    case '=':
    case '+':
    case '@':
        return true;
    case '-':
    case '*':
    case '/':
        return signs == TFormulaSigns::All;
    default:
        return false;
    }
}

// Whether a text begins with a sign, or with a TAB or CR followed by one. Always inline: it runs
// for every guarded cell, and is little more than the call would be.
[[gnu::always_inline]] inline bool StartsLikeAFormula(std::string_view text, TFormulaSigns signs) {
    if (text.empty())
        return false;
    char first = text[0];
    if ((first == '\t' || first == '\r') && text.size() > 1)
        first = text[1];
    return IsFormulaSign(first, signs);
}

// A number as a contract's value may hold one: digits in groups parted by ".", "," or ":", after a
// "-"; zero bytes or blanks may pad it. Such a value starts no formula whatever its sign.
bool IsPlainNumber(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    for (;;) {
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == digits)
            return false;
        if (at < text.size() && (text[at] == '.' || text[at] == ',' || text[at] == ':')) {
            ++at;
            continue;
        }
        return text.find_first_not_of(std::string_view("\0 ", 2), at) == std::string_view::npos;
    }
}

// Whether a contract's typed-in value begins like a formula: a sign, or a "-" that is not a plain
// number's ("-1+cmd|..." would run, "-2.5" is a number).
bool TypedValueStartsLikeAFormula(std::string_view text) {
    if (StartsLikeAFormula(text, TFormulaSigns::NotNumberSigns))
        return true;
    if (!text.empty() && (text[0] == '\t' || text[0] == '\r'))
        text.remove_prefix(1);
    return text.starts_with('-') && !IsPlainNumber(text);
}

// Where the first CR or LF of a text stands, or its size. A loop of its own: find_first_of calls
// memchr on its set of two for every character, which made up a tenth of a conversion.
std::size_t FirstLineBreak(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\n' && text[at] != '\r')
        ++at;
    return at;
}

// Writes a value with the classic format's changes for a guarded field at out (room for a blank at
// the start and after every line break); returns the end of what was written.
[[gnu::noinline]] char* PutGuarded(char* out, TClassicGuard guard, std::string_view value) {
    char* end = out;
    switch (guard) {
    case TClassicGuard::None:
        break;
    case TClassicGuard::Note:
        // The sign test reads the same before and after the line feeds became blanks: neither a
        // line feed nor a blank is a sign. A carriage return stays and starts a row in some
        // spreadsheets, so the text after each is guarded as a note's start is.
        for (;;) {
            if (StartsLikeAFormula(value, TFormulaSigns::All))
                *out++ = ' ';
            const std::size_t cr = value.find('\r');
            if (cr == std::string_view::npos) {
                end = CopyFlattened(value, out);
                break;
            }
            out = CopyFlattened(value.substr(0, cr + 1), out);
            value.remove_prefix(cr + 1);
        }
        break;
    case TClassicGuard::ProjectText:
        // Neither a comma nor its ";" is a sign: the test sees the same before the replacement.
        end = ProtectLineStarts(value, out);
        std::replace(out, end, ',', ';');
        break;
    case TClassicGuard::EntryProject:
        end = ProtectLineStarts(value, out);
        break;
    case TClassicGuard::TypedValue:
        if (TypedValueStartsLikeAFormula(value))
            *out++ = ' ';
        CopyCharacters(out, value.data(), value.size());
        end = out + value.size();
        break;
    }
    return end;
}

} // namespace

TClassicSink::TClassicSink(IExportOutput& output) : output_(output) {}

TClassicSink::TClassicSink(std::unique_ptr<IExportOutput> output)
    : owned_(std::move(output)), output_(*owned_) {}

void TClassicSink::BeginRow(TRowRole role) {
    line_.Clear();
    role_ = role;
    firstCell_ = true;
}

void TClassicSink::Cell(const TExportField& field, std::string_view value) {
    const TExportCell cell{&field, value.data(), value.size()};
    Cells({&cell, 1}, value.size());
}

void TClassicSink::Cells(std::span<const TExportCell> cells, std::size_t characters) {
    if (cells.empty())
        return;
    // A comma before each value, and a blank at its start and after every line break at most.
    char* const start = line_.End(2 * characters + 2 * cells.size());
    char* out = start;
    // A field row's cells are each introduced by a comma, after the label or the empty cell
    // standing in its place.
    bool comma = !firstCell_ || role_ == TRowRole::Field;
    firstCell_ = false;
    const bool labels = role_ == TRowRole::Header;
    for (const TExportCell& cell : cells) {
        if (comma)
            *out++ = ',';
        comma = true;
        // Most cells are copied as they are; the guarded ones go their own way.
        const TClassicGuard guard = cell.field->guard;
        if (guard == TClassicGuard::None || labels) {
            CopyCharacters(out, cell.data, cell.size);
            out += cell.size;
        } else {
            out = PutGuarded(out, guard, cell.Value());
        }
    }
    line_.Grew(static_cast<std::size_t>(out - start));
}

void TClassicSink::EndRow() {
    line_.Append("\r\n");
    output_.Write(line_.View());
}

void TClassicSink::AbortRow() {
    // The comma before the cell that raised was already written when its value was asked for.
    if (!firstCell_ || role_ == TRowRole::Field)
        line_.Append(',');
    output_.Write(line_.View());
}

void TClassicSink::Finish() {
    output_.Close();
    output_.Commit();
}

void TClassicSink::Abandon() noexcept {
    // A replacement is dropped; a pipe or a device keeps what reached it. The run's own error is
    // the one to report.
    output_.Abandon();
}

char* CopyFlattened(std::string_view text, char* out) {
    // Copied whole, then the few line feeds found: replace_copy's test of every byte took a tenth
    // of a conversion.
    CopyCharacters(out, text.data(), text.size());
    char* const end = out + text.size();
    for (char* at = out; (at = static_cast<char*>(std::memchr(at, '\n', end - at))); ++at)
        *at = ' ';
    return end;
}

char* ProtectLeadingSign(std::string_view text, char* out, TFormulaSigns signs) {
    if (StartsLikeAFormula(text, signs))
        *out++ = ' ';
    CopyCharacters(out, text.data(), text.size());
    return out + text.size();
}

char* ProtectLineStarts(std::string_view text, char* out) {
    for (;;) {
        if (StartsLikeAFormula(text, TFormulaSigns::All))
            *out++ = ' ';
        std::size_t end = FirstLineBreak(text);
        const bool last = end == text.size();
        if (!last)
            end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        CopyCharacters(out, text.data(), end);
        out += end;
        if (last)
            return out;
        text.remove_prefix(end);
    }
}
