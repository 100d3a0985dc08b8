// Stands in for the workbook sink in the Windows build until the workbook's temporary files build
// there; every other format works.
#include "export/WorkbookSink.h"

#include "platform/Errors.h"

struct TWorkbookSink::TState {};

TWorkbookSink::TWorkbookSink(const std::string& destination, const std::string&) {
    throw platform::EInOutError("this Windows build writes no workbook yet", destination);
}

TWorkbookSink::~TWorkbookSink() = default;
void TWorkbookSink::BeginGroup(TGroupKind, bool) {}
void TWorkbookSink::BeginRow(TRowRole) {}
void TWorkbookSink::RowLabel(std::string_view) {}
void TWorkbookSink::Cell(const TExportField&, std::string_view) {}
void TWorkbookSink::EndRow() {}
void TWorkbookSink::Finish() {}
void TWorkbookSink::Abandon() noexcept {}
