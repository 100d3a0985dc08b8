#include "export/OptionsClass.h"

#include <utility>

namespace {

constexpr std::array<const char*, ExportFlagCount> kKeys = {
    "ContractHeaderGroup",
    "ContractGroup",
    "ContractHorizontalGroup",
    "ProjectHeaderGroup",
    "ProjectGroup",
    "RecordHeaderGroup",
    "RecordGroup",
    "ContractWWT",
    "ContractStartDate",
    "ContractVacationDays",
    "ContractLunchBreak",
    "ContractStartTime",
    "ContractEndTime",
    "ContractWorkingDays",
    "ContractSunday",
    "ContractMonday",
    "ContractTuesday",
    "ContractWednesday",
    "ContractThursday",
    "ContractFriday",
    "ContractSaturday",
    "ContractOvertimeCF",
    "ContractSuppressWarning",
    "ContractUnitsize",
    "Date",
    "StartTime",
    "EndTime",
    "LunchBreak",
    "LunchBreakLength",
    "Billable",
    "RecordType",
    "Projects",
    "Note",
    "ProjectsShortName",
    "ProjectsLongName",
    "ProjectsDescription",
    "ProjectsShowStatistic",
    "ProjectsPlannedTime",
    "ProjectsCurrency",
    "ProjectsProjectEnd",
    "ProjectsFixStartCosts",
    "ProjectsFixWorkingDayCosts",
    "ProjectsFixCostsDay",
    "ProjectsFixRecordCosts",
    "ProjectsVarCostsUnit",
    "ProjectsCalcVarSeparately",
    "ProjectsUnitSize",
};

} // namespace

const char* ExportFlagKey(TExportFlag flag) {
    return kKeys[static_cast<std::size_t>(flag)];
}

TOptionsClass::TOptionsClass() {
    Load();
}

TOptionsClass::TOptionsClass(TIniClass settings) : settings_(std::move(settings)) {
    Load();
}

void TOptionsClass::Load() {
    for (std::size_t i = 0; i < ExportFlagCount; ++i)
        flags_[i] = settings_.ReadExportOption(kKeys[i]);
}

void TOptionsClass::Set(TExportFlag flag, bool value) {
    settings_.WriteExportOption(ExportFlagKey(flag), value);
    flags_[static_cast<std::size_t>(flag)] = value;
}
