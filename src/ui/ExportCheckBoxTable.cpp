#include "ExportCheckBoxTable.h"

namespace {
using F = TExportFlag;
using P = TExportBoxPlace;

constexpr std::array<TExportCheckBoxRow, ExportFlagCount> Rows{{
    {F::ContractHeaderGroup, "ExportContractHeaderGroupCheckBox", "Kopf", P::ContractGroupBox, 16,
     16},
    {F::ContractGroup, "ExportContractGroupCheckBox", "Daten", P::ContractGroupBox, 16, 32},
    {F::ContractHorizontalGroup, "ExportContractHorizontalGroupCheckBox", "Horizontal",
     P::ContractGroupBox, 16, 48},
    {F::ProjectHeaderGroup, "ExportProjectHeaderGroupCheckBox", "Kopf", P::ProjectGroupBox, 16, 24},
    {F::ProjectGroup, "ExportProjectGroupCheckBox", "Daten", P::ProjectGroupBox, 16, 48},
    {F::RecordHeaderGroup, "ExportRecordHeaderGroupCheckBox", "Kopf", P::RecordGroupBox, 16, 24},
    {F::RecordGroup, "ExportRecordGroupCheckBox", "Daten", P::RecordGroupBox, 16, 48},

    {F::ContractWWT, "ExportContractWorkingTimePerWeekCheckBox", "Wochenarbeitszeit", P::Contracts1,
     8, 32},
    {F::ContractStartDate, "ExportContractStartDateCheckBox", "Startdatum", P::Contracts1, 8, 8},
    {F::ContractVacationDays, "ExportContractVacationDaysCheckBox", "Urlaubstage", P::Contracts1,
     152, 8},
    {F::ContractLunchBreak, "ExportContractLunchBreakCheckBox", "Länge der Mittagspause",
     P::Contracts1, 8, 56},
    {F::ContractStartTime, "ExportContractNormalStartTimeCheckBox", "normaler Beginn",
     P::Contracts1, 152, 32},
    {F::ContractEndTime, "ExportContractNormalEndTimeCheckBox", "normales Ende", P::Contracts1, 152,
     56},
    {F::ContractWorkingDays, "ExportContractWorkingDaysCheckBox", "Arbeitstage", P::Contracts1, 264,
     8},
    {F::ContractSunday, "ExportContractSundayCheckBox", "Sonntag", P::WorkingTimes, 8, 16},
    {F::ContractMonday, "ExportContractMondayCheckBox", "Montag", P::WorkingTimes, 8, 32},
    {F::ContractTuesday, "ExportContractTuesdayCheckBox", "Dienstag", P::WorkingTimes, 8, 48},
    {F::ContractWednesday, "ExportContractWednesdayCheckBox", "Mittwoch", P::WorkingTimes, 8, 64},
    {F::ContractThursday, "ExportContractThursdayCheckBox", "Donnerstag", P::WorkingTimes, 104, 16},
    {F::ContractFriday, "ExportContractFridayCheckBox", "Freitag", P::WorkingTimes, 104, 32},
    {F::ContractSaturday, "ExportContractSaturdayCheckBox", "Samstag", P::WorkingTimes, 104, 48},
    {F::ContractOvertimeCF, "ExportContractOvertimeCountsFromCheckBox", "'Unbezahlte' Überstunden",
     P::Contracts2, 208, 8},
    {F::ContractSuppressWarning, "ExportContractSuppressWarningCheckBox", "Keine Warnung",
     P::Contracts2, 208, 32},
    {F::ContractUnitsize, "ExportContractUnitsizeCheckBox", "Einheitengröße", P::Contracts2, 208,
     56},

    {F::Date, "ExportDateCheckBox", "Datum", P::Entries, 296, 56},
    {F::StartTime, "ExportStartTimeCheckBox", "Startzeit", P::Entries, 8, 8},
    {F::EndTime, "ExportEndTimeCheckBox", "Endzeit", P::Entries, 8, 32},
    {F::LunchBreak, "ExportLunchBreakCheckBox", "Mittagspause inbegriffen", P::Entries, 8, 56},
    {F::LunchBreakLength, "ExportLunchBreakLengthCheckBox", "Länge der Mittagspause", P::Entries,
     152, 56},
    {F::Billable, "ExportBillableCheckBox", "Bezahlte Stunden", P::Entries, 152, 8},
    {F::RecordType, "ExportRecordTypeCheckBox", "Eintragstyp", P::Entries, 152, 32},
    {F::Projects, "ExportCommentCheckBox", "Projekt", P::Entries, 296, 32},
    {F::Note, "ExportNoteCheckBox", "Notiz", P::Entries, 296, 8},

    {F::ProjectsShortName, "ExportProjectsShortNameCheckBox", "Kurzname", P::Projects1, 8, 8},
    {F::ProjectsLongName, "ExportProjectsLongNameCheckBox", "Langname", P::Projects1, 8, 32},
    {F::ProjectsDescription, "ExportProjectsDescriptionCheckBox", "Beschreibung", P::Projects1, 8,
     56},
    {F::ProjectsShowStatistic, "ExportProjectsShowStatisticsCheckBox", "Statistik erwünscht",
     P::Projects1, 136, 8},
    {F::ProjectsPlannedTime, "ExportProjectsPlannedTimeCheckBox", "Planzeit", P::Projects1, 136,
     32},
    {F::ProjectsCurrency, "ExportProjectsCurrencyCheckBox", "Währung", P::Projects1, 136, 56},
    {F::ProjectsProjectEnd, "ExportProjectsProjectEndCheckBox", "Projektende", P::Projects1, 272,
     8},
    {F::ProjectsFixStartCosts, "ExportProjectsFixStartCostsCheckBox", "Startkosten", P::Projects2,
     8, 8},
    {F::ProjectsFixWorkingDayCosts, "ExportProjectsFixWorkingDayCostsCheckBox",
     "Fixkosten Arbeitstag", P::Projects2, 8, 32},
    {F::ProjectsFixCostsDay, "ExportProjectsFixCostsDayCheckBox", "Fixkosten pro Tag",
     P::Projects2, 8, 56},
    {F::ProjectsFixRecordCosts, "ExportProjectsFixRecordCostsCheckBox", "Fixkosten pro Eintrag",
     P::Projects2, 136, 8},
    {F::ProjectsVarCostsUnit, "ExportProjectsVarCostsUnitCheckBox", "Var. Kosten pro Einheit",
     P::Projects2, 136, 32},
    {F::ProjectsCalcVarSeparately, "ExportProjectsCalcVarSeparatelyCheckBox", "Seperat berechnen",
     P::Projects2, 136, 56},
    {F::ProjectsUnitSize, "ExportProjectsUnitSizeCheckBox", "Größe Einheit", P::Projects2, 272, 8},
}};

// The restore runs in the rows' order, which must be the flags' own.
constexpr bool InFlagOrder() {
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<std::size_t>(Rows[i].flag) != i)
            return false;
    return true;
}
static_assert(InFlagOrder());

} // namespace

const std::array<TExportCheckBoxRow, ExportFlagCount> ExportCheckBoxRows = Rows;
