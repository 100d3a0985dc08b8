// RFC 4180 CSV, for programs that read tables (pandas, DuckDB, a spreadsheet without an import
// wizard): UTF-8 without byte-order mark, comma, CR LF, a cell in double quotes when it holds a
// comma, a double quote or a line break, and one table per file. Dates that name a real day are
// written as ISO 8601 (YYYY-MM-DD). Texts stay whole: notes and project texts keep their commas
// and line breaks and get no leading blank; a value ends at its first zero byte.
#pragma once

#include "export/ExportOutput.h"
#include "export/ExportSink.h"
#include "export/LineBuffer.h"

#include <memory>
#include <string>
#include <vector>

class TRfc4180Sink : public IExportSink {
public:
    // Creates the files at once (see Rfc4180FileNames), after checking every one of them: a run
    // refused for one file creates and changes none. Several groups need a destination that can
    // have names beside it: a named pipe or a device raises EInOutError. The files are built
    // aside and take their places only when the whole run succeeded; only a single file to
    // standard output, a named pipe or a device is written as the run goes.
    // summary: the three files of the hours summary after those of the groups.
    TRfc4180Sink(const std::string& destination, const std::vector<TGroupKind>& written,
                 const TExportOutputFactory& createOutput, bool toStandardOutput = false,
                 bool summary = false);

    void BeginGroup(TGroupKind group, bool vertical) override;
    void BeginRow(TRowRole role) override;
    void RowLabel(std::string_view label) override;
    void Cell(const TExportField& field, std::string_view value) override;
    void EndRow() override;
    void AbortRow() override;
    // Months as YYYY-MM, durations as h:mm, counts as decimals.
    void Summary(const TSummary& summary, const std::string& language) override;
    void Finish() override;
    void Abandon() noexcept override;

private:
    void AppendCell(std::string_view value);

    struct TFile {
        TGroupKind group;
        int summaryTable; // the summary's table, -1 for a group's file
        std::string name;
        std::unique_ptr<IExportOutput> output;
    };
    std::vector<TFile> files_;
    IExportOutput* current_ = nullptr;
    TLineBuffer line_;
    bool firstCell_ = true;
};

// The files of an RFC 4180 export: the destination itself for one group or none; for several,
// one per group, named by putting "-contracts", "-projects" or "-entries" before the
// destination's extension ("out.csv" gives "out-contracts.csv"). The summary adds three files
// after them, "-summary-projects", "-summary-types" and "-summary-checks": a table each, so that
// every file reads as one table of its own columns.
std::vector<std::string> Rfc4180FileNames(const std::string& destination,
                                          const std::vector<TGroupKind>& written,
                                          bool summary = false);
