/*
 * Writes the export as RFC 4180 CSV. When the groups written and the summary tables come to more
 * than one, each gets its own file named after the destination; otherwise one output takes
 * everything. A row is built in line_ cell by cell, quoting a value and turning its bytes from
 * Windows-1252 into UTF-8 only when it needs it. The row then goes to current_, which BeginGroup
 * or Summary points at the matching file, and Finish closes every output before committing any.
 */
#include "export/Rfc4180Sink.h"

#include "export/CellDates.h"
#include "export/Summary.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"
#include "platform/Windows1252.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

std::vector<std::string> Rfc4180FileNames(const std::string& destination,
                                          const std::vector<TGroupKind>& written, bool summary) {
    // Example: one group and no summary count 1, so the destination is used as it is; no group and
    // no summary do too.
    if (written.size() + (summary ? std::size(kSummaryFileWords) : 0) <= 1)
        return {destination};
    // The extension is what follows the last point of the file's own name, unless that point
    // opens the name (".csv" alone is a name, not an extension).
    const std::size_t slash = destination.find_last_of(platform::FolderSeparators());
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Examples: "out.csv" splits before ".csv" into "out-contracts.csv"; for ".csv" or
    // "dir.v2/data" the point is not inside the name, so the word goes at the end, as in
    // "dir.v2/data-contracts".
    std::size_t point = destination.rfind('.');
    if (point == std::string::npos || point <= nameStart)
        point = destination.size();
    std::vector<std::string> names;
    const auto named = [&](std::string_view word) {
        names.push_back(destination.substr(0, point) + "-" + std::string(word) +
                        destination.substr(point));
    };
    for (TGroupKind group : written)
        named(GroupFileWord(group));
    if (summary)
        for (std::string_view word : kSummaryFileWords)
            named(word);
    return names;
}

TRfc4180Sink::TRfc4180Sink(const std::string& destination, const std::vector<TGroupKind>& written,
                           const TExportOutputFactory& createOutput, bool toStandardOutput,
                           bool summary) {
    const std::vector<std::string> names = Rfc4180FileNames(destination, written, summary);
    const platform::TFileKind kind = platform::KindOf(destination);
    // Several file names cannot be derived from a destination that exists as anything but a plain
    // file, such as a named pipe or a character device.
    if (names.size() > 1 && kind != platform::TFileKind::Missing &&
        kind != platform::TFileKind::Regular)
        throw platform::EInOutError(
            "one file per group needs a plain file name; select a single group", destination);
    // Standard output wins; otherwise a single named pipe or character device is written in place,
    // and everything else is built aside.
    TOutputMode mode = TOutputMode::Replacement;
    if (toStandardOutput)
        mode = TOutputMode::StandardOutput;
    else if (names.size() == 1 && (kind == platform::TFileKind::NamedPipe ||
                                   kind == platform::TFileKind::CharacterDevice))
        mode = TOutputMode::InPlace;
    // Every name is checked before any output is created.
    if (mode == TOutputMode::Replacement)
        for (const std::string& name : names)
            platform::CheckReplaceable(name);
    // A single file without a group stands for none: it stays empty.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Example: with written {Contracts, Entries} and a summary, files 0 and 1 get their groups
        // and summaryTable -1, and file 2 gets summary table 0. A lone file without a group and
        // without a summary gets Contracts and -1.
        const bool group = i < written.size();
        files_.push_back({group ? written[i] : TGroupKind::Contracts,
                          group || !summary ? -1 : static_cast<int>(i - written.size()), names[i],
                          createOutput(names[i], mode)});
    }
}

// When no file has this group, current_ keeps its earlier value.
void TRfc4180Sink::BeginGroup(TGroupKind group, bool) {
    for (TFile& file : files_)
        if (file.summaryTable < 0 && file.group == group)
            current_ = file.output.get();
}

void TRfc4180Sink::BeginRow(TRowRole) {
    line_.Clear();
    firstCell_ = true;
}

// A value of ASCII bytes only, with no comma, quote, CR or LF, is copied as it stands; any other
// value is rewritten byte by byte into reserved room.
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
        // Bytes without a character in Windows-1252 become the three bytes of
        // kReplacementCharacter; the others are converted to their UTF-8 form.
        if (platform::IsUndefinedInWindows1252(static_cast<unsigned char>(c))) {
            std::memcpy(out, platform::kReplacementCharacter, 3);
            out += 3;
        } else {
            out = platform::PutWindows1252AsUtf8(out, static_cast<unsigned char>(c));
        }
    }
    if (quoted)
        *out++ = '"';
    line_.Grew(static_cast<std::size_t>(out - start));
}

void TRfc4180Sink::RowLabel(std::string_view label) {
    AppendCell(label);
}

namespace {

// A date cell as ISO 8601 (YYYY-MM-DD) when it names a real day, so that every reader types it the
// same way: a date in the Language's form, a project end as the handheld stores it (dd.mm.yyyy in
// both Languages).
bool IsoDate(TFieldKind kind, std::string_view value, char (&iso)[10]) {
    std::optional<TCellDay> day;
    // A Date of exactly 10 characters is read with '.' when its third character is a point and
    // with '/' otherwise; a Date of any other length is written as it is.
    if (kind == TFieldKind::Date && value.size() == 10)
        day = value[2] == '.' ? ReadCellDay(value, '.', true) : ReadCellDay(value, '/', false);
    else if (kind == TFieldKind::StoredDate)
        day = ReadCellDay(value, '.', true);
    if (!day)
        return false;
    const auto put = [](char* at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[i] = static_cast<char>('0' + value % 10);
    };
    put(iso, day->year, 4);
    iso[4] = '-';
    put(iso + 5, day->month, 2);
    iso[7] = '-';
    put(iso + 8, day->day, 2);
    return true;
}

} // namespace

void TRfc4180Sink::Cell(const TExportField& field, std::string_view value) {
    // iso is not NUL-terminated, so its ten bytes are passed along with their size.
    if (char iso[10]; IsoDate(field.kind, value, iso))
        return AppendCell(std::string_view(iso, sizeof iso));
    AppendCell(value);
}

void TRfc4180Sink::EndRow() {
    line_.Append("\r\n");
    // When current_ is null the finished line is dropped.
    if (current_)
        current_->Write(line_.View());
}

// The cells so far go out without a CR LF.
void TRfc4180Sink::AbortRow() {
    if (current_)
        current_->Write(line_.View());
}

void TRfc4180Sink::Summary(const TSummary& summary, const std::string& language) {
    // Each summary file's summaryTable indexes this vector, in the order of kSummaryFileWords.
    const std::vector<TSummaryTable> tables = SummaryTables(summary, language);
    for (TFile& file : files_) {
        if (file.summaryTable < 0)
            continue;
        const TSummaryTable& table = tables[static_cast<std::size_t>(file.summaryTable)];
        current_ = file.output.get();
        BeginRow(TRowRole::Header);
        for (std::string_view caption : table.header)
            AppendCell(caption);
        EndRow();
        for (std::size_t r = 0; r < table.Rows(); ++r) {
            BeginRow(TRowRole::Values);
            for (const TSummaryCell& cell : table.Row(r)) {
                switch (cell.kind) {
                case TSummaryCellKind::Empty:
                    AppendCell({});
                    break;
                case TSummaryCellKind::Text:
                    AppendCell(cell.text);
                    break;
                case TSummaryCellKind::Month: {
                    // Example: 202403 gives 2024 and 3, written as "2024-03".
                    char month[16];
                    std::snprintf(month, sizeof month, "%04d-%02d",
                                  static_cast<int>(cell.number / 100),
                                  static_cast<int>(cell.number % 100));
                    AppendCell(month);
                    break;
                }
                case TSummaryCellKind::Count:
                    AppendCell(std::to_string(cell.number));
                    break;
                case TSummaryCellKind::Duration:
                    AppendCell(SummaryDuration(cell.number));
                    break;
                }
            }
            EndRow();
        }
    }
}

void TRfc4180Sink::Finish() {
    // Every file is written out to the disk before the first takes its place.
    for (TFile& file : files_)
        file.output->Close();
    std::string replaced;
    for (TFile& file : files_) {
        try {
            // Commit does nothing for outputs written in place or to standard output, so only
            // replacements can fail here.
            file.output->Commit();
        } catch (const platform::EInOutError& error) {
            // The files after it stay as they were; those before it are new already.
            for (TFile& rest : files_)
                rest.output->Abandon();
            // A failure on the first file rethrows the original error, since nothing has been
            // replaced yet.
            if (replaced.empty())
                throw;
            // Example: when the second commit fails, the message ends with "; already replaced:
            // out-contracts.csv".
            throw platform::EInOutError(error.SystemText() + "; already replaced: " + replaced,
                                        error.FileName());
        }
        replaced += (replaced.empty() ? "" : ", ") + file.name;
    }
}

// Dropping the replacements keeps the existing files; outputs written in place are closed with
// their errors ignored.
void TRfc4180Sink::Abandon() noexcept {
    for (TFile& file : files_)
        file.output->Abandon();
}
