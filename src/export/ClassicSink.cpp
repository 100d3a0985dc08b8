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
void AppendClassic(std::string& line, TFieldKind kind, std::string_view value) {
    switch (kind) {
    case TFieldKind::Note: {
        const std::size_t start = line.size();
        line += value;
        // Flattened first: a line feed at the start becomes the blank that leads.
        std::string_view appended(line.data() + start, value.size());
        for (std::size_t at = 0; (at = appended.find('\n', at)) != std::string_view::npos; ++at)
            line[start + at] = ' ';
        if (StartsWithSign(std::string_view(line).substr(start)))
            line.insert(start, 1, ' ');
        return;
    }
    case TFieldKind::ProjectText: {
        // A comma is no sign: the check after the replacement sees what it sees before.
        if (StartsWithSign(value))
            line += ' ';
        const std::size_t start = line.size();
        line += value;
        for (std::size_t at = start; (at = line.find(',', at)) != std::string::npos; ++at)
            line[at] = ';';
        return;
    }
    case TFieldKind::EntryProject:
        if (StartsWithSign(value))
            line += ' ';
        line += value;
        return;
    default:
        line += value;
        return;
    }
}

} // namespace

TClassicSink::TClassicSink(IExportOutput& output) : output_(output) {}

TClassicSink::TClassicSink(std::unique_ptr<IExportOutput> output)
    : owned_(std::move(output)), output_(*owned_) {}

void TClassicSink::BeginRow(TRowRole role) {
    line_.clear();
    role_ = role;
    firstCell_ = true;
}

void TClassicSink::Cell(const TExportField& field, std::string_view value) {
    // A field row's cells are each introduced by a comma, after the label or the empty cell
    // standing in its place.
    if (!firstCell_ || role_ == TRowRole::Field)
        line_ += ',';
    firstCell_ = false;
    if (role_ == TRowRole::Header)
        line_ += value;
    else
        AppendClassic(line_, field.kind, value);
}

void TClassicSink::EndRow() {
    line_ += "\r\n";
    output_.Write(line_);
}

void TClassicSink::AbortRow() {
    // The comma before the cell that raised was already written when its value was asked for.
    if (!firstCell_ || role_ == TRowRole::Field)
        line_ += ',';
    output_.Write(line_);
}

void TClassicSink::Finish() { output_.Close(); }

void TClassicSink::Abandon() noexcept {
    // The lines written so far stay in the file; the run's own error is the one to report.
    try {
        output_.Close();
    } catch (...) {
    }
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
    if (StartsWithSign(text))
        text.insert(text.begin(), ' ');
}
