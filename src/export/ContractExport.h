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
    // withLabels (the run's contract header selection). Opens the source with the reader and walks
    // it once per row, up to the first work entry.
    void WriteContractRows(const std::string& language, TPDBClass& mainDatabase,
                           const std::string& sourceFileName, bool withLabels);

private:
    IExportSink& sink_;
    const TOptionsClass& options_;
    TContractRecordClass& contract_;
};

// The contracts the vertical layout writes a cell for in each row: the times records before the
// first work entry. 0 when the file cannot be read, which the run reports when it gets there.
std::int64_t CountVerticalContracts(const std::string& sourceFileName);
