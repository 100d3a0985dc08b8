/*
 * Builds the project rows from a constant table that pairs each project flag with a function
 * reading one cell from the decoder. The header writer and the value writer both hand that table
 * to WriteExportRow, which skips unselected flags and keeps table order. The value functions
 * return std::string, so value rows take WriteExportRow's cell-by-cell path, and each text lives
 * only while the sink takes it.
 */
#include "export/ProjectExport.h"

#include "export/ExportRow.h"
#include "records/ProjectRecordClass.h"


namespace {

struct TProjectColumn {
    TExportFlag flag;
    // A plain function pointer: the captureless lambdas in kColumns convert to it, which lets the
    // table be constexpr.
    std::string (*value)(TProjectRecordClass& project);
    // From the flag table, kept here as the rows are written cell by cell.
    TExportField field = FieldOf(flag);
};

// The words are fixed English whatever the Language.
std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

using F = TExportFlag;

// The names and the description keep their commas here: the classic format replaces them.
constexpr TProjectColumn kColumns[] = {
    {F::ProjectsShortName, [](TProjectRecordClass& p) { return p.GetShortName(true); }},
    {F::ProjectsLongName, [](TProjectRecordClass& p) { return p.GetLongName(true); }},
    {F::ProjectsDescription, [](TProjectRecordClass& p) { return p.GetDescription(true); }},
    {F::ProjectsShowStatistic,
     [](TProjectRecordClass& p) { return YesNo(p.GetStatisticRequest()); }},
    {F::ProjectsPlannedTime, [](TProjectRecordClass& p) { return p.GetPlannedTime(); }},
    {F::ProjectsCurrency, [](TProjectRecordClass& p) { return p.GetCurrency(); }},
    {F::ProjectsProjectEnd, [](TProjectRecordClass& p) { return p.GetProjectEnd(); }},
    {F::ProjectsFixStartCosts,
     [](TProjectRecordClass& p) { return p.GetFixStartCostsForExport(); }},
    {F::ProjectsFixWorkingDayCosts,
     [](TProjectRecordClass& p) { return p.GetFixCostsPerWorkedDayForExport(); }},
    {F::ProjectsFixCostsDay, [](TProjectRecordClass& p) { return p.GetFixCostsPerDayForExport(); }},
    {F::ProjectsFixRecordCosts,
     [](TProjectRecordClass& p) { return p.GetFixCostsPerRecordForExport(); }},
    {F::ProjectsVarCostsUnit, [](TProjectRecordClass& p) { return p.GetCostsPerUnitForExport(); }},
    {F::ProjectsCalcVarSeparately,
     [](TProjectRecordClass& p) { return YesNo(p.GetCalcSeparately()); }},
    {F::ProjectsUnitSize, [](TProjectRecordClass& p) { return p.GetUnitSize(); }},
};
// Evaluated at compile time, so any difference SameColumns finds between this table and
// exportfields::kProjectColumns stops the build.
static_assert(exportfields::SameColumns(kColumns, exportfields::kProjectColumns));

} // namespace

TProjectExportClass::TProjectExportClass(IExportSink& sink, const TOptionsClass& options)
    : sink_(sink), options_(options) {}

void TProjectExportClass::WriteProjectHeader(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Header, options_, kColumns, [&](const TProjectColumn& column) {
        return ColumnLabel(column.flag, language);
    });
}

void TProjectExportClass::WriteProjectLine(TProjectRecordClass& project) {
    // Each selected column's function is called on the same decoder in table order, and a getter
    // that raises ends the row through the sink's AbortRow.
    WriteExportRow(sink_, TRowRole::Values, options_, kColumns,
                   [&](const TProjectColumn& column) { return column.value(project); });
}
