// The project group of the export: a header line and one line per project record.
#pragma once

#include "export/ExportSink.h"
#include "export/OptionsClass.h"

#include <string>

class TProjectRecordClass;

class TProjectExportClass {
public:
    TProjectExportClass(IExportSink& sink, const TOptionsClass& options);
    // The writer keeps the options it is given: a temporary would be gone before the first line.
    TProjectExportClass(IExportSink&, TOptionsClass&&) = delete;

    void WriteProjectHeader(const std::string& language);
    // The row of the project the given decoder holds; commas in the amounts become ".". The
    // labels inside the unit size and the project end are in the decoder's Language.
    void WriteProjectLine(TProjectRecordClass& project);

private:
    IExportSink& sink_;
    const TOptionsClass& options_;
};
