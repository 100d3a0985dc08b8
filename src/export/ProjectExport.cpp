#include "export/ProjectExport.h"

#include "export/ExportRow.h"
#include "records/Labels.h"
#include "records/ProjectRecordClass.h"

#include <array>

namespace {

struct TProjectColumn {
    TExportFlag flag;
    TExportField field;
    std::string (*value)(TProjectRecordClass& project);
};

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

constexpr TExportField F(std::string_view key) { return FieldOf(TGroupKind::Projects, key); }

// The names and the description keep their commas here: the classic format replaces them.
const std::array<TProjectColumn, 14> kColumns{{
    {TExportFlag::ProjectsShortName, F("ShortName"),
     [](TProjectRecordClass& p) { return p.GetShortName(true); }},
    {TExportFlag::ProjectsLongName, F("LongName"),
     [](TProjectRecordClass& p) { return p.GetLongName(true); }},
    {TExportFlag::ProjectsDescription, F("Description"),
     [](TProjectRecordClass& p) { return p.GetDescription(true); }},
    {TExportFlag::ProjectsShowStatistic, F("StatisticRequest"),
     [](TProjectRecordClass& p) { return YesNo(p.GetStatisticRequest()); }},
    {TExportFlag::ProjectsPlannedTime, F("PlannedTime"),
     [](TProjectRecordClass& p) { return p.GetPlannedTime(); }},
    {TExportFlag::ProjectsCurrency, F("Currency"),
     [](TProjectRecordClass& p) { return p.GetCurrency(); }},
    {TExportFlag::ProjectsProjectEnd, F("ProjectEnd"),
     [](TProjectRecordClass& p) { return p.GetProjectEnd(); }},
    {TExportFlag::ProjectsFixStartCosts, F("FixStartCosts"),
     [](TProjectRecordClass& p) { return p.GetFixStartCostsForExport(); }},
    {TExportFlag::ProjectsFixWorkingDayCosts, F("FixCostsWDay"),
     [](TProjectRecordClass& p) { return p.GetFixCostsPerWorkedDayForExport(); }},
    {TExportFlag::ProjectsFixCostsDay, F("FixCostsDay"),
     [](TProjectRecordClass& p) { return p.GetFixCostsPerDayForExport(); }},
    {TExportFlag::ProjectsFixRecordCosts, F("FixCostsRecord"),
     [](TProjectRecordClass& p) { return p.GetFixCostsPerRecordForExport(); }},
    {TExportFlag::ProjectsVarCostsUnit, F("VarCostsUnit"),
     [](TProjectRecordClass& p) { return p.GetCostsPerUnitForExport(); }},
    {TExportFlag::ProjectsCalcVarSeparately, F("CalcSeperately"),
     [](TProjectRecordClass& p) { return YesNo(p.GetCalcSeparately()); }},
    {TExportFlag::ProjectsUnitSize, F("Unitsize"),
     [](TProjectRecordClass& p) { return p.GetUnitSize(); }},
}};

} // namespace

TProjectExportClass::TProjectExportClass(IExportSink& sink, const TOptionsClass& options)
    : sink_(sink), options_(options) {}

void TProjectExportClass::WriteProjectHeader(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Header, options_, kColumns, [&](const TProjectColumn& column) {
        return GetLabel(std::string(column.field.key), language);
    });
}

void TProjectExportClass::WriteProjectLine(TProjectRecordClass& project) {
    WriteExportRow(sink_, TRowRole::Values, options_, kColumns,
                   [&](const TProjectColumn& column) { return column.value(project); });
}
