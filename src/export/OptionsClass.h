// The user's export selection: 47 flags, each kept under its own key in the settings file's
// section "ExportOptions1" and written there the moment it changes.
#pragma once

#include "export/ExportFields.h"
#include "sources/IniClass.h"

#include <array>
#include <cstddef>
#include <string>

// Keeps the settings file together with a copy of its export flags, one bool per TExportFlag
// value. Every named accessor below is a one-line wrapper over Get or Set, so reading a flag never
// touches the file and changing one always writes it.
class TOptionsClass {
public:
    // The settings file in the current folder.
    TOptionsClass();
    // A given settings file (the command line's --settings, tests).
    explicit TOptionsClass(TIniClass settings);

    // A reference to the same TIniClass that Set writes through; it is valid only as long as this
    // object lives.
    const TIniClass& GetSettings() const { return settings_; }

    // From memory; the settings file is only read at construction.
    bool Get(TExportFlag flag) const { return flags_[static_cast<std::size_t>(flag)]; }
    // Writes the key first and keeps the new value only when that worked, so the flag always
    // equals what the file holds. A failed write raises ESettingsWriteError.
    void Set(TExportFlag flag, bool value);

    // Seven flags end in Group. They sit in the same array as the column flags, and nothing here
    // links a column flag to its group's flag, so a caller wanting both conditions tests both.
    bool GetContractHeaderGroup() const { return Get(TExportFlag::ContractHeaderGroup); }
    void SetContractHeaderGroup(bool value) { Set(TExportFlag::ContractHeaderGroup, value); }
    bool GetContractGroup() const { return Get(TExportFlag::ContractGroup); }
    void SetContractGroup(bool value) { Set(TExportFlag::ContractGroup, value); }
    // ContractHorizontalGroup is a slot of its own: Set writes one key and one element, so
    // changing it leaves ContractGroup and every other flag as they were.
    bool GetContractHorizontalGroup() const { return Get(TExportFlag::ContractHorizontalGroup); }
    void SetContractHorizontalGroup(bool value) {
        Set(TExportFlag::ContractHorizontalGroup, value);
    }
    bool GetProjectHeaderGroup() const { return Get(TExportFlag::ProjectHeaderGroup); }
    void SetProjectHeaderGroup(bool value) { Set(TExportFlag::ProjectHeaderGroup, value); }
    bool GetProjectGroup() const { return Get(TExportFlag::ProjectGroup); }
    void SetProjectGroup(bool value) { Set(TExportFlag::ProjectGroup, value); }
    bool GetRecordHeaderGroup() const { return Get(TExportFlag::RecordHeaderGroup); }
    void SetRecordHeaderGroup(bool value) { Set(TExportFlag::RecordHeaderGroup, value); }
    bool GetRecordGroup() const { return Get(TExportFlag::RecordGroup); }
    void SetRecordGroup(bool value) { Set(TExportFlag::RecordGroup, value); }
    // The Contract column flags run from here to ContractUnitsize. Each getter is an array lookup,
    // so a value another program writes to the file later is not seen until a new TOptionsClass is
    // built.
    bool GetContractWWT() const { return Get(TExportFlag::ContractWWT); }
    void SetContractWWT(bool value) { Set(TExportFlag::ContractWWT, value); }
    bool GetContractStartDate() const { return Get(TExportFlag::ContractStartDate); }
    void SetContractStartDate(bool value) { Set(TExportFlag::ContractStartDate, value); }
    bool GetContractVacationDays() const { return Get(TExportFlag::ContractVacationDays); }
    void SetContractVacationDays(bool value) { Set(TExportFlag::ContractVacationDays, value); }
    bool GetContractLunchBreak() const { return Get(TExportFlag::ContractLunchBreak); }
    void SetContractLunchBreak(bool value) { Set(TExportFlag::ContractLunchBreak, value); }
    bool GetContractStartTime() const { return Get(TExportFlag::ContractStartTime); }
    void SetContractStartTime(bool value) { Set(TExportFlag::ContractStartTime, value); }
    bool GetContractEndTime() const { return Get(TExportFlag::ContractEndTime); }
    void SetContractEndTime(bool value) { Set(TExportFlag::ContractEndTime, value); }
    bool GetContractWorkingDays() const { return Get(TExportFlag::ContractWorkingDays); }
    void SetContractWorkingDays(bool value) { Set(TExportFlag::ContractWorkingDays, value); }
    // The seven weekday flags are separate slots: selecting ContractWorkingDays neither sets nor
    // clears them, and setting them does not touch it.
    bool GetContractSunday() const { return Get(TExportFlag::ContractSunday); }
    void SetContractSunday(bool value) { Set(TExportFlag::ContractSunday, value); }
    bool GetContractMonday() const { return Get(TExportFlag::ContractMonday); }
    void SetContractMonday(bool value) { Set(TExportFlag::ContractMonday, value); }
    bool GetContractTuesday() const { return Get(TExportFlag::ContractTuesday); }
    void SetContractTuesday(bool value) { Set(TExportFlag::ContractTuesday, value); }
    bool GetContractWednesday() const { return Get(TExportFlag::ContractWednesday); }
    void SetContractWednesday(bool value) { Set(TExportFlag::ContractWednesday, value); }
    bool GetContractThursday() const { return Get(TExportFlag::ContractThursday); }
    void SetContractThursday(bool value) { Set(TExportFlag::ContractThursday, value); }
    bool GetContractFriday() const { return Get(TExportFlag::ContractFriday); }
    void SetContractFriday(bool value) { Set(TExportFlag::ContractFriday, value); }
    bool GetContractSaturday() const { return Get(TExportFlag::ContractSaturday); }
    void SetContractSaturday(bool value) { Set(TExportFlag::ContractSaturday, value); }
    bool GetContractOvertimeCF() const { return Get(TExportFlag::ContractOvertimeCF); }
    void SetContractOvertimeCF(bool value) { Set(TExportFlag::ContractOvertimeCF, value); }
    // A setter whose key cannot be written raises, and its getter then still returns the old
    // value, so a caller may retry or report without restoring anything.
    bool GetContractSuppressWarning() const { return Get(TExportFlag::ContractSuppressWarning); }
    void SetContractSuppressWarning(bool value) {
        Set(TExportFlag::ContractSuppressWarning, value);
    }
    // ContractUnitsize and ProjectsUnitSize are different flags with different keys; each
    // accessor's spelling follows its own enumerator.
    bool GetContractUnitsize() const { return Get(TExportFlag::ContractUnitsize); }
    void SetContractUnitsize(bool value) { Set(TExportFlag::ContractUnitsize, value); }
    // The flags from Date to Note carry no group prefix. Their keys still come from ExportFlagKey,
    // so renaming an accessor changes nothing in the settings file.
    bool GetDate() const { return Get(TExportFlag::Date); }
    void SetDate(bool value) { Set(TExportFlag::Date, value); }
    bool GetStartTime() const { return Get(TExportFlag::StartTime); }
    void SetStartTime(bool value) { Set(TExportFlag::StartTime, value); }
    bool GetEndTime() const { return Get(TExportFlag::EndTime); }
    void SetEndTime(bool value) { Set(TExportFlag::EndTime, value); }
    // LunchBreak and LunchBreakLength are two independent flags; selecting one does not select the
    // other.
    bool GetLunchBreak() const { return Get(TExportFlag::LunchBreak); }
    void SetLunchBreak(bool value) { Set(TExportFlag::LunchBreak, value); }
    bool GetLunchBreakLength() const { return Get(TExportFlag::LunchBreakLength); }
    void SetLunchBreakLength(bool value) { Set(TExportFlag::LunchBreakLength, value); }
    bool GetBillable() const { return Get(TExportFlag::Billable); }
    void SetBillable(bool value) { Set(TExportFlag::Billable, value); }
    bool GetRecordType() const { return Get(TExportFlag::RecordType); }
    void SetRecordType(bool value) { Set(TExportFlag::RecordType, value); }
    bool GetProjects() const { return Get(TExportFlag::Projects); }
    void SetProjects(bool value) { Set(TExportFlag::Projects, value); }
    bool GetNote() const { return Get(TExportFlag::Note); }
    void SetNote(bool value) { Set(TExportFlag::Note, value); }
    // The fourteen Projects flags from here down are the columns of the project export's table, in
    // the same order, and they are the only flags that writer reads.
    bool GetProjectsShortName() const { return Get(TExportFlag::ProjectsShortName); }
    void SetProjectsShortName(bool value) { Set(TExportFlag::ProjectsShortName, value); }
    bool GetProjectsLongName() const { return Get(TExportFlag::ProjectsLongName); }
    void SetProjectsLongName(bool value) { Set(TExportFlag::ProjectsLongName, value); }
    bool GetProjectsDescription() const { return Get(TExportFlag::ProjectsDescription); }
    void SetProjectsDescription(bool value) { Set(TExportFlag::ProjectsDescription, value); }
    // ProjectsShowStatistic selects the column holding a project's yes/no statistic request; it
    // does not change that request.
    bool GetProjectsShowStatistic() const { return Get(TExportFlag::ProjectsShowStatistic); }
    void SetProjectsShowStatistic(bool value) { Set(TExportFlag::ProjectsShowStatistic, value); }
    bool GetProjectsPlannedTime() const { return Get(TExportFlag::ProjectsPlannedTime); }
    void SetProjectsPlannedTime(bool value) { Set(TExportFlag::ProjectsPlannedTime, value); }
    bool GetProjectsCurrency() const { return Get(TExportFlag::ProjectsCurrency); }
    void SetProjectsCurrency(bool value) { Set(TExportFlag::ProjectsCurrency, value); }
    bool GetProjectsProjectEnd() const { return Get(TExportFlag::ProjectsProjectEnd); }
    void SetProjectsProjectEnd(bool value) { Set(TExportFlag::ProjectsProjectEnd, value); }
    // The cost flags only choose columns; how their amounts are written is up to the project
    // record's ForExport getters.
    bool GetProjectsFixStartCosts() const { return Get(TExportFlag::ProjectsFixStartCosts); }
    void SetProjectsFixStartCosts(bool value) { Set(TExportFlag::ProjectsFixStartCosts, value); }
    bool GetProjectsFixWorkingDayCosts() const {
        return Get(TExportFlag::ProjectsFixWorkingDayCosts);
    }
    void SetProjectsFixWorkingDayCosts(bool value) {
        Set(TExportFlag::ProjectsFixWorkingDayCosts, value);
    }
    bool GetProjectsFixCostsDay() const { return Get(TExportFlag::ProjectsFixCostsDay); }
    void SetProjectsFixCostsDay(bool value) { Set(TExportFlag::ProjectsFixCostsDay, value); }
    bool GetProjectsFixRecordCosts() const { return Get(TExportFlag::ProjectsFixRecordCosts); }
    void SetProjectsFixRecordCosts(bool value) { Set(TExportFlag::ProjectsFixRecordCosts, value); }
    bool GetProjectsVarCostsUnit() const { return Get(TExportFlag::ProjectsVarCostsUnit); }
    void SetProjectsVarCostsUnit(bool value) { Set(TExportFlag::ProjectsVarCostsUnit, value); }
    // Like ShowStatistic, ProjectsCalcVarSeparately selects a yes/no column, not the setting that
    // column shows.
    bool GetProjectsCalcVarSeparately() const {
        return Get(TExportFlag::ProjectsCalcVarSeparately);
    }
    void SetProjectsCalcVarSeparately(bool value) {
        Set(TExportFlag::ProjectsCalcVarSeparately, value);
    }
    bool GetProjectsUnitSize() const { return Get(TExportFlag::ProjectsUnitSize); }
    void SetProjectsUnitSize(bool value) { Set(TExportFlag::ProjectsUnitSize, value); }

private:
    // Called from each constructor body, where settings_ and the zeroed flags_ are already in
    // place; a flag with no row in exportfields::kFlags stays false.
    void Load();

    // Held by value: the default or moved-in settings object is the one Load reads and Set writes.
    TIniClass settings_;
    // Indexed by the flag's enumerator value without a check, so every TExportFlag value must be
    // below ExportFlagCount; the braces start each flag false.
    std::array<bool, ExportFlagCount> flags_{};
};
