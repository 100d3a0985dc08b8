// The contract group of the export: one line per contract (horizontal layout) or one row per
// contract field with a cell per contract (vertical layout).
#pragma once

#include "export/ExportSink.h"
#include "export/OptionsClass.h"

#include <cstdint>
#include <string>

class TContractRecordClass;
class TPDBClass;

class TContractExportClass {
public:
    // The contract decoder is the shared one; the writers read the contract it holds.
    TContractExportClass(IExportSink& sink, const TOptionsClass& options,
                         TContractRecordClass& contract);
    // The writer keeps the options it is given: a temporary would be gone before the first line.
    TContractExportClass(IExportSink&, TOptionsClass&&, TContractRecordClass&) = delete;

    // Horizontal layout: the labels, then the values of the contract the decoder holds, of the
    // columns whose flags are set.
    void WriteContractHeader(const std::string& language);
    void WriteContractLine(const std::string& language);

    // Vertical layout: seventeen rows whatever the column flags say, each opened by its label when
    // withLabels (the run's contract header selection). Walks the source the reader has open once
    // per row, up to the first work entry.
    void WriteContractRows(const std::string& language, TPDBClass& mainDatabase, bool withLabels);

private:
    IExportSink& sink_;
    const TOptionsClass& options_;
    TContractRecordClass& contract_;
};

// The contracts the vertical layout writes a cell for in each row: the times records before the
// first work entry, of the source the reader has open (none when it has none).
std::int64_t CountVerticalContracts(TPDBClass& mainDatabase);
