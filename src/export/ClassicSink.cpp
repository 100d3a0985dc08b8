#include "export/ClassicSink.h"

#include <cstring>

namespace {

bool StartsWithSign(std::string_view text) {
    if (text.empty())
        return false;
    switch (text.front()) {
    case '-':
    case '+':
    case '*':
    case '/':
    case '=':
    case '@':
        return true;
    default:
        return false;
    }
}

// Appends a value with the classic format's changes for its kind.
void AppendClassic(TLineBuffer& line, TFieldKind kind, std::string_view value) {
    switch (kind) {
    case TFieldKind::Note: {
        // The sign test reads the same before and after the line feeds became blanks: neither a
        // line feed nor a blank is a sign.
        if (StartsWithSign(value))
            line.Append(' ');
        char* const start = line.End(value.size());
        if (!value.empty())
            std::memcpy(start, value.data(), value.size());
        line.Grew(value.size());
        FlattenLineBreaks(start, start + value.size());
        return;
    }
    case TFieldKind::ProjectText: {
        // A comma is no sign: the check after the replacement sees what it sees before.
        if (StartsWithSign(value))
            line.Append(' ');
        char* const start = line.End(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            start[i] = value[i] == ',' ? ';' : value[i];
        line.Grew(value.size());
        return;
    }
    case TFieldKind::EntryProject:
        if (StartsWithSign(value))
            line.Append(' ');
        line.Append(value);
        return;
    default:
        line.Append(value);
        return;
    }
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
        AppendClassic(line_, field.kind, value);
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

void FlattenLineBreaks(std::string& text) {
    FlattenLineBreaks(text.data(), text.data() + text.size());
}

void ProtectLeadingSign(std::string& text) {
    if (StartsWithSign(text))
        text.insert(text.begin(), ' ');
}
