// The project group of the export: a header line and one line per project record.
#pragma once

#include "export/ExportOutput.h"
#include "export/OptionsClass.h"

#include <string>

class TProjectRecordClass;

class TProjectExportClass {
public:
    TProjectExportClass(IExportOutput& output, const TOptionsClass& options);
    // The writer keeps the options it is given: a temporary would be gone before the first line.
    TProjectExportClass(IExportOutput&, TOptionsClass&&) = delete;

    void WriteProjectHeader(const std::string& language);
    // The line of the project the given decoder holds; commas in the names and the description
    // become ";", in the amounts ".". The labels inside the unit size and the project end are in
    // the decoder's Language.
    void WriteProjectLine(TProjectRecordClass& project);

private:
    IExportOutput& output_;
    const TOptionsClass& options_;
    std::string line_;
};
