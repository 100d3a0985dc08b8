// The work entry group of the export: a header line and one line per entry whose day lies in the
// chosen date range.
#pragma once

#include "export/ExportOutput.h"
#include "export/OptionsClass.h"

#include <string>

class IDateSelector;
class TWorkRecordClass;

class TEntryExportClass {
public:
    // The work entry decoder is the shared one; the caller loads each entry into it before
    // WriteEntryLine. The selectors are the two ends of the date range.
    TEntryExportClass(IExportOutput& output, const TOptionsClass& options, TWorkRecordClass& entry,
                      IDateSelector& startSelector, IDateSelector& endSelector);
    // The writer keeps the options it is given: a temporary would be gone before the first line.
    TEntryExportClass(IExportOutput&, TOptionsClass&&, TWorkRecordClass&, IDateSelector&,
                      IDateSelector&) = delete;

    void WriteEntryHeader(const std::string& language);
    // Writes the entry's line when its day lies in the range, both ends included. Raises
    // EConvertError for an entry date that is no real day, and the selectors' EDateError.
    void WriteEntryLine(const std::string& language);

private:
    bool InDateRange();

    IExportOutput& output_;
    const TOptionsClass& options_;
    TWorkRecordClass& entry_;
    IDateSelector& startSelector_;
    IDateSelector& endSelector_;
    std::string line_;
};

// Every line feed becomes a blank; carriage returns stay.
void FlattenLineBreaks(std::string& text);
// Puts a blank in front of a text that begins with "-", "+", "*", "/", "=" or "@", so that a
// spreadsheet reads the cell as text instead of running it as a formula.
void ProtectLeadingSign(std::string& text);
