#include "export/Rfc4180Sink.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/Windows1252.h"

#include <sys/stat.h>

std::vector<std::string> Rfc4180FileNames(const std::string& destination,
                                          const std::vector<TGroupKind>& written) {
    if (written.size() <= 1)
        return {destination};
    // The extension is what follows the last point of the file's own name, unless that point
    // opens the name (".csv" alone is a name, not an extension).
    const std::size_t slash = destination.find_last_of(platform::FolderSeparators());
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t point = destination.rfind('.');
    if (point == std::string::npos || point <= nameStart)
        point = destination.size();
    std::vector<std::string> names;
    for (TGroupKind group : written)
        names.push_back(destination.substr(0, point) + "-" + std::string(GroupFileWord(group)) +
                        destination.substr(point));
    return names;
}

TRfc4180Sink::TRfc4180Sink(const std::string& destination, const std::vector<TGroupKind>& written,
                           const TExportOutputFactory& createOutput) {
    if (written.size() > 1) {
        struct stat info {};
        if (::stat(destination.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            throw platform::EInOutError(
                "one file per group needs a plain file name; select a single group", destination);
    }
    const std::vector<std::string> names = Rfc4180FileNames(destination, written);
    if (written.empty()) {
        files_.emplace_back(TGroupKind::Contracts, createOutput(destination));
        return;
    }
    for (std::size_t i = 0; i < written.size(); ++i)
        files_.emplace_back(written[i], createOutput(names[i]));
}

void TRfc4180Sink::BeginGroup(TGroupKind group, bool) {
    for (auto& [fileGroup, output] : files_)
        if (fileGroup == group)
            current_ = output.get();
}

void TRfc4180Sink::BeginRow(TRowRole) {
    line_.Clear();
    firstCell_ = true;
}

void TRfc4180Sink::AppendCell(std::string_view value) {
    if (!firstCell_)
        line_.Append(',');
    firstCell_ = false;
    // A value ends at its first zero byte: programs take a NUL in a text file for damage.
    value = value.substr(0, value.find('\0'));
    bool quoted = false;
    bool ascii = true;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
        else if (c == ',' || c == '"' || c == '\r' || c == '\n')
            quoted = true;
    }
    if (ascii && !quoted) {
        line_.Append(value);
        return;
    }
    // At most three bytes of UTF-8 a character, two for a doubled quote, and the quotes.
    char* const start = line_.End(3 * value.size() + 2);
    char* out = start;
    if (quoted)
        *out++ = '"';
    for (const char c : value) {
        if (c == '"')
            *out++ = '"';
        out = platform::PutWindows1252AsUtf8(out, static_cast<unsigned char>(c));
    }
    if (quoted)
        *out++ = '"';
    line_.Grew(static_cast<std::size_t>(out - start));
}

void TRfc4180Sink::RowLabel(std::string_view label) {
    AppendCell(label);
}

void TRfc4180Sink::Cell(const TExportField&, std::string_view value) {
    AppendCell(value);
}

void TRfc4180Sink::EndRow() {
    line_.Append("\r\n");
    if (current_)
        current_->Write(line_.View());
}

void TRfc4180Sink::AbortRow() {
    if (current_)
        current_->Write(line_.View());
}

void TRfc4180Sink::Finish() {
    for (auto& file : files_)
        file.second->Close();
}

void TRfc4180Sink::Abandon() noexcept {
    for (auto& file : files_) {
        try {
            file.second->Close();
        } catch (...) {
        }
    }
}
