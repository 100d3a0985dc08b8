/*
 * Lists one row per export flag for the main window's export check boxes: the flag, the box's
 * object name, its caption under the "TMainForm" translation context, the parent it sits on and
 * its top-left corner in that parent, in pixels. Rows of one place that share a top value sit on
 * one visual line, ordered by their left value, whatever their order in the table. A compile-time
 * check pins the rows to the flag table's order. The table is then published as
 * ExportCheckBoxRows, from which the window builds, places, wires and restores the boxes.
 */
#include "ExportCheckBoxTable.h"

#include <QtGlobal>

namespace {
using F = TExportFlag;
using P = TExportBoxPlace;

// The captions are the main window's texts, translated where it builds the boxes.
constexpr std::array<TExportCheckBoxRow, ExportFlagCount> Rows{{
    {F::ContractHeaderGroup, "ExportContractHeaderGroupCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Kopf"), P::ContractGroupBox, 16, 16},
    {F::ContractGroup, "ExportContractGroupCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Daten"),
     P::ContractGroupBox, 16, 32},
    {F::ContractHorizontalGroup, "ExportContractHorizontalGroupCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Horizontal"), P::ContractGroupBox, 16, 48},
    {F::ProjectHeaderGroup, "ExportProjectHeaderGroupCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Kopf"), P::ProjectGroupBox, 16, 24},
    {F::ProjectGroup, "ExportProjectGroupCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Daten"),
     P::ProjectGroupBox, 16, 48},
    {F::RecordHeaderGroup, "ExportRecordHeaderGroupCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Kopf"), P::RecordGroupBox, 16, 24},
    {F::RecordGroup, "ExportRecordGroupCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Daten"),
     P::RecordGroupBox, 16, 48},

    {F::ContractWWT, "ExportContractWorkingTimePerWeekCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Wochenarbeitszeit"), P::Contracts1, 8, 32},
    {F::ContractStartDate, "ExportContractStartDateCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Startdatum"), P::Contracts1, 8, 8},
    {F::ContractVacationDays, "ExportContractVacationDaysCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Urlaubstage"), P::Contracts1, 152, 8},
    {F::ContractLunchBreak, "ExportContractLunchBreakCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Länge der Mittagspause"), P::Contracts1, 8, 56},
    {F::ContractStartTime, "ExportContractNormalStartTimeCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "normaler Beginn"), P::Contracts1, 152, 32},
    {F::ContractEndTime, "ExportContractNormalEndTimeCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "normales Ende"), P::Contracts1, 152, 56},
    {F::ContractWorkingDays, "ExportContractWorkingDaysCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Arbeitstage"), P::Contracts1, 264, 8},
    {F::ContractSunday, "ExportContractSundayCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Sonntag"),
     P::WorkingTimes, 8, 16},
    {F::ContractMonday, "ExportContractMondayCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Montag"),
     P::WorkingTimes, 8, 32},
    {F::ContractTuesday, "ExportContractTuesdayCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Dienstag"), P::WorkingTimes, 8, 48},
    {F::ContractWednesday, "ExportContractWednesdayCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Mittwoch"), P::WorkingTimes, 8, 64},
    {F::ContractThursday, "ExportContractThursdayCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Donnerstag"), P::WorkingTimes, 104, 16},
    {F::ContractFriday, "ExportContractFridayCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Freitag"),
     P::WorkingTimes, 104, 32},
    {F::ContractSaturday, "ExportContractSaturdayCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Samstag"), P::WorkingTimes, 104, 48},
    {F::ContractOvertimeCF, "ExportContractOvertimeCountsFromCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "'Unbezahlte' Überstunden"), P::Contracts2, 208, 8},
    {F::ContractSuppressWarning, "ExportContractSuppressWarningCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Keine Warnung"), P::Contracts2, 208, 32},
    {F::ContractUnitsize, "ExportContractUnitsizeCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Einheitengröße"), P::Contracts2, 208, 56},

    {F::Date, "ExportDateCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Datum"), P::Entries, 296, 56},
    {F::StartTime, "ExportStartTimeCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Startzeit"),
     P::Entries, 8, 8},
    {F::EndTime, "ExportEndTimeCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Endzeit"), P::Entries, 8,
     32},
    {F::LunchBreak, "ExportLunchBreakCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Mittagspause inbegriffen"), P::Entries, 8, 56},
    {F::LunchBreakLength, "ExportLunchBreakLengthCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Länge der Mittagspause"), P::Entries, 152, 56},
    {F::Billable, "ExportBillableCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Bezahlte Stunden"),
     P::Entries, 152, 8},
    {F::RecordType, "ExportRecordTypeCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Eintragstyp"),
     P::Entries, 152, 32},
    {F::Projects, "ExportCommentCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Projekt"), P::Entries,
     296, 32},
    {F::Note, "ExportNoteCheckBox", QT_TRANSLATE_NOOP("TMainForm", "Notiz"), P::Entries, 296, 8},

    {F::ProjectsShortName, "ExportProjectsShortNameCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Kurzname"), P::Projects1, 8, 8},
    {F::ProjectsLongName, "ExportProjectsLongNameCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Langname"), P::Projects1, 8, 32},
    {F::ProjectsDescription, "ExportProjectsDescriptionCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Beschreibung"), P::Projects1, 8, 56},
    {F::ProjectsShowStatistic, "ExportProjectsShowStatisticsCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Statistik erwünscht"), P::Projects1, 136, 8},
    {F::ProjectsPlannedTime, "ExportProjectsPlannedTimeCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Planzeit"), P::Projects1, 136, 32},
    {F::ProjectsCurrency, "ExportProjectsCurrencyCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Währung"), P::Projects1, 136, 56},
    {F::ProjectsProjectEnd, "ExportProjectsProjectEndCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Projektende"), P::Projects1, 272, 8},
    {F::ProjectsFixStartCosts, "ExportProjectsFixStartCostsCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Startkosten"), P::Projects2, 8, 8},
    {F::ProjectsFixWorkingDayCosts, "ExportProjectsFixWorkingDayCostsCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Fixkosten Arbeitstag"), P::Projects2, 8, 32},
    {F::ProjectsFixCostsDay, "ExportProjectsFixCostsDayCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Fixkosten pro Tag"), P::Projects2, 8, 56},
    {F::ProjectsFixRecordCosts, "ExportProjectsFixRecordCostsCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Fixkosten pro Eintrag"), P::Projects2, 136, 8},
    {F::ProjectsVarCostsUnit, "ExportProjectsVarCostsUnitCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Var. Kosten pro Einheit"), P::Projects2, 136, 32},
    {F::ProjectsCalcVarSeparately, "ExportProjectsCalcVarSeparatelyCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Seperat berechnen"), P::Projects2, 136, 56},
    {F::ProjectsUnitSize, "ExportProjectsUnitSizeCheckBox",
     QT_TRANSLATE_NOOP("TMainForm", "Größe Einheit"), P::Projects2, 272, 8},
}};

// The restore runs in the rows' order, which must be the flag table's own.
constexpr bool InFlagOrder() {
    // Compares position by position, so any swap fails the check: since the build passes, the flag
    // table's row 0 holds ContractHeaderGroup and its row 7 ContractWWT, just as here. The screen
    // layout plays no part in this order; Date, for instance, sits at the far right of its page
    // yet comes first among the entry fields.
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].flag != exportfields::kFlags[i].flag)
            return false;
    // Reached only when all ExportFlagCount positions matched, so the check covers the whole
    // table, not just a prefix of it.
    return true;
}
// Evaluated while compiling: a row inserted, dropped or moved out of the flag table's order stops
// the build. Without it, the window would restore the boxes in an order that differs from the flag
// table's, with nothing to warn of it.
static_assert(InFlagOrder());

} // namespace

// The checked table, given external linkage under the name the header declares. Its corners also
// bound each box's width: the window caps a box at the gap to the next box on its line, so
// "Urlaubstage" at left 152, top 8 of Contracts1 gets at most 264 - 152 = 112 pixels, because
// "Arbeitstage" starts at 264 on that line. "Arbeitstage" itself, with nothing to its right, keeps
// its caption's full width.
const std::array<TExportCheckBoxRow, ExportFlagCount> ExportCheckBoxRows = Rows;
