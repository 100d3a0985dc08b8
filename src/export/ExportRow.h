// Row assembly shared by the three export writers: the selected columns in table order, each a
// cell of the row handed to the sink.
#pragma once

#include "export/ExportFields.h"
#include "export/ExportSink.h"
#include "export/OptionsClass.h"

#include <array>
#include <iterator>
#include <string_view>
#include <type_traits>

// Hands the sink one row of the columns (each with its flag and field) whose flags are set;
// text(column) gives a column's cell.
// When a cell raises, the sink is told the row broke off after the cells before it.
template <class Columns, class Text>
void WriteExportRow(IExportSink& sink, TRowRole role, const TOptionsClass& options,
                    const Columns& columns, Text&& text) {
    using TValue = std::invoke_result_t<Text&, decltype(*std::begin(columns))>;
    sink.BeginRow(role);
    if constexpr (std::is_same_v<TValue, std::string_view>) {
        // Views (labels, or texts a decoder keeps until its next record) stay valid together:
        // the row goes to the sink in one piece.
        std::array<TExportCell, sizeof(Columns) / sizeof(*std::begin(columns))> cells;
        std::size_t count = 0, characters = 0;
        try {
            // Unrolled: a writer's table of columns is a constant, so each column's value is then
            // asked for by a direct call the compiler can fold into the row.
#pragma GCC unroll 32
            for (const auto& column : columns)
                if (options.Get(column.flag)) {
                    // Counted only once its text is there: the cells before a raising one go.
                    const std::string_view value = text(column);
                    cells[count++] = {&column.field, value.data(), value.size()};
                    characters += value.size();
                }
        } catch (...) {
            sink.Cells({cells.data(), count}, characters);
            sink.AbortRow();
            throw;
        }
        sink.Cells({cells.data(), count}, characters);
    } else {
        // A text made for its cell lives only while the sink takes it.
        try {
            for (const auto& column : columns)
                if (options.Get(column.flag))
                    sink.Cell(column.field, text(column));
        } catch (...) {
            sink.AbortRow();
            throw;
        }
    }
    sink.EndRow();
}
