// The Excel workbook (.xlsx): one worksheet per group, named by the Language, with typed cells
// (dates, times of day, lengths of time as [h]:mm, numbers) where a value reads cleanly as its
// type and text everywhere else. Texts are decoded from Windows-1252 and kept whole. The workbook
// is built in a temporary file and takes the destination's place only when the run succeeded.
#pragma once

#include "export/ExportSink.h"

#include <cstdint>
#include <memory>
#include <string>

class TWorkbookSink : public IExportSink {
public:
    // Sets up the files at once; raises EInOutError naming the destination when it cannot be
    // written (a folder, a named pipe without a reader, a folder that does not exist ...).
    TWorkbookSink(const std::string& destination, const std::string& language);
    ~TWorkbookSink() override;

    void BeginGroup(TGroupKind group, bool vertical) override;
    void BeginRow(TRowRole role) override;
    void RowLabel(std::string_view label) override;
    void Cell(const TExportField& field, std::string_view value) override;
    void EndRow() override;
    void AbortRow() override;
    // A sheet "Auswertung" ("Summary") of the three tables, one under the other: months as dates,
    // durations as [h]:mm, counts as numbers; the first table's header frozen and filtering it.
    void Summary(const TSummary& summary, const std::string& language) override;
    void Finish() override;
    void Abandon() noexcept override;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// The columns of a worksheet, the label column of the vertical contract layout included.
constexpr std::int64_t kWorksheetColumns = 16384;

// Why a vertical contract layout of this many columns cannot be a worksheet; empty when it fits.
std::string VerticalLayoutTooWide(std::int64_t columns);
