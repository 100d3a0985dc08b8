#include "export/ClassicSink.h"

#include "platform/ByteScan.h"

#include <algorithm>
#include <bit>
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

// Where the first CR or LF of a text stands, or its size. Eight or sixteen characters at a time:
// texts are short and seldom hold a line break, and this runs for every project name of every
// entry.
std::size_t FirstLineBreak(std::string_view text) {
    using namespace platform::bytescan;
    const std::size_t size = text.size();
    if (size >= 16) {
        // Sixteen at a time, the last step overlapping the one before.
        const auto breaks = [](const char* at) {
            const TBytes16 bytes = Bytes16(at);
            return FirstHeld((bytes == '\n') | (bytes == '\r'));
        };
        std::size_t at = 0;
        for (; at + 16 <= size; at += 16)
            if (const std::size_t found = breaks(text.data() + at); found < 16)
                return at + found;
        if (at < size)
            if (const std::size_t found = breaks(text.data() + size - 16); found < 16)
                return size - 16 + found;
        return size;
    }
    if (size >= 8) {
        // Two words, the second overlapping the first. The lowest byte found is a break: a false
        // find only ever stands above a true one.
        const auto breaks = [](const char* at) {
            const std::uint64_t word = Word(at);
            return ZeroBytes(word ^ (kOnes * '\n')) | ZeroBytes(word ^ (kOnes * '\r'));
        };
        if (const std::uint64_t found = breaks(text.data()))
            return static_cast<std::size_t>(std::countr_zero(found)) / 8;
        if (const std::uint64_t found = breaks(text.data() + size - 8))
            return size - 8 + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        return size;
    }
    std::size_t at = 0;
    while (at < size && text[at] != '\n' && text[at] != '\r')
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
        // line feed nor a blank is a sign.
        if (StartsLikeAFormula(value, TFormulaSigns::All))
            *out++ = ' ';
        end = CopyFlattened(value, out);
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
        end = ProtectLeadingSign(value, out, TFormulaSigns::NotNumberSigns);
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
}

void TClassicSink::Abandon() noexcept {
    // The lines written so far stay in the file; the run's own error is the one to report.
    try {
        output_.Close();
    } catch (...) {
    }
}

char* CopyFlattened(std::string_view text, char* out) {
    using namespace platform::bytescan;
    // A word at a time, each line feed turned into a blank by flipping the bits in which the two
    // differ. The last word may overlap the one before: it writes the same bytes again.
    const auto flattened = [](std::uint64_t word) {
        const std::uint64_t feeds = EveryZeroByte(word ^ (kOnes * '\n'));
        return word ^ ((feeds >> 7) * ('\n' ^ ' '));
    };
    const std::size_t size = text.size();
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            out[i] = text[i] == '\n' ? ' ' : text[i];
        return out + size;
    }
    if (size < 16) {
        PutWord(out, flattened(Word(text.data())));
        PutWord(out + size - 8, flattened(Word(text.data() + size - 8)));
        return out + size;
    }
    // Longer notes sixteen bytes at a time.
    const auto flattened16 = [](TBytes16 bytes) {
        return bytes ^ ((bytes == '\n') & ('\n' ^ ' '));
    };
    for (std::size_t at = 0; at + 16 <= size; at += 16)
        PutBytes16(out + at, flattened16(Bytes16(text.data() + at)));
    PutBytes16(out + size - 16, flattened16(Bytes16(text.data() + size - 16)));
    return out + size;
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
