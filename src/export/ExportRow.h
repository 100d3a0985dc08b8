// Row assembly shared by the three export writers: the selected columns in table order, each a
// cell of the row handed to the sink.
#pragma once

#include "export/ExportFields.h"
#include "export/ExportSink.h"
#include "export/OptionsClass.h"

// Hands the sink one row of the columns (each with its flag and field) whose flags are set;
// text(column) gives a column's cell.
// When a cell raises, the sink is told the row broke off after the cells before it.
template <class Columns, class Text>
void WriteExportRow(IExportSink& sink, TRowRole role, const TOptionsClass& options,
                    const Columns& columns, Text&& text) {
    sink.BeginRow(role);
    try {
        for (const auto& column : columns)
            if (options.Get(column.flag))
                sink.Cell(column.field, text(column));
    } catch (...) {
        sink.AbortRow();
        throw;
    }
    sink.EndRow();
}
