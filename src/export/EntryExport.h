// The work entry group of the export: a header line and one line per entry whose day lies in the
// chosen date range.
#pragma once

#include "export/ExportSink.h"
#include "export/OptionsClass.h"

#include <string>

class IDateSelector;
class TWorkRecordClass;

class TEntryExportClass {
public:
    // The work entry decoder is the shared one; the caller loads each entry into it before
    // WriteEntryLine. The selectors are the two ends of the date range.
    TEntryExportClass(IExportSink& sink, const TOptionsClass& options, TWorkRecordClass& entry,
                      IDateSelector& startSelector, IDateSelector& endSelector);
    // The writer keeps the options it is given: a temporary would be gone before the first line.
    TEntryExportClass(IExportSink&, TOptionsClass&&, TWorkRecordClass&, IDateSelector&,
                      IDateSelector&) = delete;

    void WriteEntryHeader(const std::string& language);
    // Writes the entry's line when its day lies in the range, both ends included. Raises
    // EConvertError for an entry date that is no real day, and the selectors' EDateError.
    void WriteEntryLine(const std::string& language);

private:
    bool InDateRange();

    IExportSink& sink_;
    const TOptionsClass& options_;
    TWorkRecordClass& entry_;
    IDateSelector& startSelector_;
    IDateSelector& endSelector_;
};
