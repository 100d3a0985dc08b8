// Line assembly shared by the three export writers: the selected columns in table order, joined by
// single commas, no quoting, ended by CR LF.
#pragma once

#include "export/ExportOutput.h"
#include "export/OptionsClass.h"

#include <string>

// Writes one line of the columns whose flags are set; text(column) gives a column's cell. The
// line goes to the output in one piece; when a cell raises, the cells before it (each with its
// comma) still reach the output before the error goes on, as if every cell had been written
// the moment it was ready.
template <class Columns, class Text>
void WriteExportLine(IExportOutput& output, std::string& line, const TOptionsClass& options,
                     const Columns& columns, Text&& text) {
    line.clear();
    bool first = true;
    try {
        for (const auto& column : columns) {
            if (!options.Get(column.flag))
                continue;
            if (!first)
                line += ',';
            first = false;
            line += text(column);
        }
    } catch (...) {
        output.Write(line);
        throw;
    }
    line += "\r\n";
    output.Write(line);
}
