#include "export/ProjectExport.h"

#include "export/EntryExport.h"
#include "export/ExportLine.h"
#include "records/Labels.h"
#include "records/ProjectRecordClass.h"

#include <array>

namespace {

struct TProjectColumn {
    TExportFlag flag;
    const char* labelKey;
    std::string (*value)(TProjectRecordClass& project);
};

// A text a spreadsheet would run as a formula gets a blank in front, after the commas went.
std::string Protected(std::string text) {
    ProtectLeadingSign(text);
    return text;
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

const std::array<TProjectColumn, 14> kColumns{{
    {TExportFlag::ProjectsShortName, "ShortName",
     [](TProjectRecordClass& p) { return Protected(p.GetShortName(false)); }},
    {TExportFlag::ProjectsLongName, "LongName",
     [](TProjectRecordClass& p) { return Protected(p.GetLongName(false)); }},
    {TExportFlag::ProjectsDescription, "Description",
     [](TProjectRecordClass& p) { return Protected(p.GetDescription(false)); }},
    {TExportFlag::ProjectsShowStatistic, "StatisticRequest",
     [](TProjectRecordClass& p) { return YesNo(p.GetStatisticRequest()); }},
    {TExportFlag::ProjectsPlannedTime, "PlannedTime",
     [](TProjectRecordClass& p) { return p.GetPlannedTime(); }},
    {TExportFlag::ProjectsCurrency, "Currency",
     [](TProjectRecordClass& p) { return p.GetCurrency(); }},
    {TExportFlag::ProjectsProjectEnd, "ProjectEnd",
     [](TProjectRecordClass& p) { return p.GetProjectEnd(); }},
    {TExportFlag::ProjectsFixStartCosts, "FixStartCosts",
     [](TProjectRecordClass& p) { return p.GetFixStartCostsForExport(); }},
    {TExportFlag::ProjectsFixWorkingDayCosts, "FixCostsWDay",
     [](TProjectRecordClass& p) { return p.GetFixCostsPerWorkedDayForExport(); }},
    {TExportFlag::ProjectsFixCostsDay, "FixCostsDay",
     [](TProjectRecordClass& p) { return p.GetFixCostsPerDayForExport(); }},
    {TExportFlag::ProjectsFixRecordCosts, "FixCostsRecord",
     [](TProjectRecordClass& p) { return p.GetFixCostsPerRecordForExport(); }},
    {TExportFlag::ProjectsVarCostsUnit, "VarCostsUnit",
     [](TProjectRecordClass& p) { return p.GetCostsPerUnitForExport(); }},
    {TExportFlag::ProjectsCalcVarSeparately, "CalcSeperately",
     [](TProjectRecordClass& p) { return YesNo(p.GetCalcSeparately()); }},
    {TExportFlag::ProjectsUnitSize, "Unitsize",
     [](TProjectRecordClass& p) { return p.GetUnitSize(); }},
}};

} // namespace

TProjectExportClass::TProjectExportClass(IExportOutput& output, const TOptionsClass& options)
    : output_(output), options_(options) {}

void TProjectExportClass::WriteProjectHeader(const std::string& language) {
    WriteExportLine(output_, line_, options_, kColumns, [&](const TProjectColumn& column) {
        return GetLabel(column.labelKey, language);
    });
}

void TProjectExportClass::WriteProjectLine(TProjectRecordClass& project) {
    WriteExportLine(output_, line_, options_, kColumns,
                    [&](const TProjectColumn& column) { return column.value(project); });
}
