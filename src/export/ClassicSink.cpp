#include "export/ClassicSink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Appends a value with the classic format's changes for its field.
void AppendClassic(TLineBuffer& line, TClassicGuard guard, std::string_view value) {
    if (guard == TClassicGuard::None)
        return line.Append(value);
    // Room for a blank at the start and after every line break.
    char* const start = line.End(2 * value.size() + 1);
    char* end = start;
    switch (guard) {
    case TClassicGuard::Note:
        // The sign test reads the same before and after the line feeds became blanks: neither a
        // line feed nor a blank is a sign.
        end = ProtectLeadingSign(value, start);
        FlattenLineBreaks(start, end);
        break;
    case TClassicGuard::ProjectText:
        // Neither a comma nor its ";" is a sign: the test sees the same before the replacement.
        end = ProtectLineStarts(value, start);
        std::replace(start, end, ',', ';');
        break;
    case TClassicGuard::EntryProject:
        end = ProtectLineStarts(value, start);
        break;
    case TClassicGuard::TypedValue:
        end = ProtectLeadingSign(value, start, TFormulaSigns::NotNumberSigns);
        break;
    case TClassicGuard::None:
        break;
    }
    line.Grew(static_cast<std::size_t>(end - start));
}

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

// Whether a text begins with a sign, or with a TAB or CR followed by one.
bool StartsLikeAFormula(std::string_view text, TFormulaSigns signs) {
    if (text.empty())
        return false;
    char first = text[0];
    if ((first == '\t' || first == '\r') && text.size() > 1)
        first = text[1];
    return IsFormulaSign(first, signs);
}

// Where the first CR or LF of a text stands, or its size. Eight characters at a time: texts are
// short and seldom hold a line break, and this runs for every project name of every entry.
std::size_t FirstLineBreak(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    // A byte of the word is zero after the XOR exactly where it held the character.
    const auto holds = [](std::uint64_t word, char c) {
        const std::uint64_t x = word ^ (ones * static_cast<unsigned char>(c));
        return ((x - ones) & ~x & highs) != 0;
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if (holds(word, '\n') || holds(word, '\r'))
            break;
    }
    while (at < text.size() && text[at] != '\n' && text[at] != '\r')
        ++at;
    return at;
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
    // A field row's cells are each introduced by a comma, after the label or the empty cell
    // standing in its place.
    if (!firstCell_ || role_ == TRowRole::Field)
        line_.Append(',');
    firstCell_ = false;
    if (role_ == TRowRole::Header)
        line_.Append(value);
    else
        AppendClassic(line_, field.guard, value);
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

void FlattenLineBreaks(char* begin, char* end) {
    // Few notes hold a line feed: jump from one to the next instead of testing every character.
    // (An empty range may have no address, which memchr must not be given.)
    for (char* at = begin; at != end &&
         (at = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at))));
         ++at)
        *at = ' ';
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
