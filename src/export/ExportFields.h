// Every export flag in one table: its settings key, the group it belongs to, what it chooses and,
// for a column, the label key and how each format treats the values. The options, the writers'
// columns, the sinks' cell types and the window's check boxes all take their facts from here.
#pragma once

#include "export/ExportSink.h"
#include "records/Labels.h"

#include <array>
#include <cstddef>

// The flags in the order they are loaded; each is named after its settings key.
enum class TExportFlag {
    ContractHeaderGroup,
    ContractGroup,
    ContractHorizontalGroup,
    ProjectHeaderGroup,
    ProjectGroup,
    RecordHeaderGroup,
    RecordGroup,
    ContractWWT,
    ContractStartDate,
    ContractVacationDays,
    ContractLunchBreak,
    ContractStartTime,
    ContractEndTime,
    ContractWorkingDays,
    ContractSunday,
    ContractMonday,
    ContractTuesday,
    ContractWednesday,
    ContractThursday,
    ContractFriday,
    ContractSaturday,
    ContractOvertimeCF,
    ContractSuppressWarning,
    ContractUnitsize,
    Date,
    StartTime,
    EndTime,
    LunchBreak,
    LunchBreakLength,
    Billable,
    RecordType,
    Projects,
    Note,
    ProjectsShortName,
    ProjectsLongName,
    ProjectsDescription,
    ProjectsShowStatistic,
    ProjectsPlannedTime,
    ProjectsCurrency,
    ProjectsProjectEnd,
    ProjectsFixStartCosts,
    ProjectsFixWorkingDayCosts,
    ProjectsFixCostsDay,
    ProjectsFixRecordCosts,
    ProjectsVarCostsUnit,
    ProjectsCalcVarSeparately,
    ProjectsUnitSize,
};

constexpr std::size_t ExportFlagCount = 47;

// What a flag chooses within its group.
enum class TFlagRole {
    Header, // the header line ("Kopf")
    Data,   // the data lines ("Daten")
    Layout, // the contracts' horizontal layout
    Column, // one column
};

struct TExportFlagRow {
    TExportFlag flag;
    const char* key; // in the settings file's section "ExportOptions1"
    TGroupKind group;
    TFlagRole role;
    int column = -1;    // a column's place among its group's columns, from 0
    TExportField field; // a column's label key and value treatment
};

namespace exportfields {

using F = TExportFlag;
using G = TGroupKind;
using K = TFieldKind;
using C = TClassicGuard;

constexpr TExportFlagRow Choice(F flag, const char* key, G group, TFlagRole role) {
    return {flag, key, group, role, -1, {}};
}
constexpr TExportFlagRow Column(F flag, const char* key, G group, int column,
                                std::string_view label, K kind = K::Text, C guard = C::None) {
    return {flag, key, group, TFlagRole::Column, column, {label, kind, guard}};
}

// In the flags' order. The columns of a group follow their own order, which is not the flags':
// a contract's start date comes before the weekly working time, an entry's lunch break length
// after its type.
inline constexpr std::array<TExportFlagRow, ExportFlagCount> kFlags{{
    Choice(F::ContractHeaderGroup, "ContractHeaderGroup", G::Contracts, TFlagRole::Header),
    Choice(F::ContractGroup, "ContractGroup", G::Contracts, TFlagRole::Data),
    Choice(F::ContractHorizontalGroup, "ContractHorizontalGroup", G::Contracts, TFlagRole::Layout),
    Choice(F::ProjectHeaderGroup, "ProjectHeaderGroup", G::Projects, TFlagRole::Header),
    Choice(F::ProjectGroup, "ProjectGroup", G::Projects, TFlagRole::Data),
    Choice(F::RecordHeaderGroup, "RecordHeaderGroup", G::Entries, TFlagRole::Header),
    Choice(F::RecordGroup, "RecordGroup", G::Entries, TFlagRole::Data),
    // The five values a contract keeps as typed in can hold anything; the others are computed.
    Column(F::ContractWWT, "ContractWWT", G::Contracts, 1, "WWT", K::Duration, C::TypedValue),
    Column(F::ContractStartDate, "ContractStartDate", G::Contracts, 0, "Startdate", K::Date),
    Column(F::ContractVacationDays, "ContractVacationDays", G::Contracts, 3, "VacationDays",
           K::Number, C::TypedValue),
    Column(F::ContractLunchBreak, "ContractLunchBreak", G::Contracts, 2, "LunchBreak",
           K::Duration, C::TypedValue),
    Column(F::ContractStartTime, "ContractStartTime", G::Contracts, 4, "NStartTime",
           K::TimeOfDay, C::TypedValue),
    Column(F::ContractEndTime, "ContractEndTime", G::Contracts, 5, "NEndTime", K::TimeOfDay,
           C::TypedValue),
    Column(F::ContractWorkingDays, "ContractWorkingDays", G::Contracts, 6, "WorkingDays"),
    Column(F::ContractSunday, "ContractSunday", G::Contracts, 7, "TSunday", K::Duration),
    Column(F::ContractMonday, "ContractMonday", G::Contracts, 8, "TMonday", K::Duration),
    Column(F::ContractTuesday, "ContractTuesday", G::Contracts, 9, "TTuesday", K::Duration),
    Column(F::ContractWednesday, "ContractWednesday", G::Contracts, 10, "TWednesday",
           K::Duration),
    Column(F::ContractThursday, "ContractThursday", G::Contracts, 11, "TThursday", K::Duration),
    Column(F::ContractFriday, "ContractFriday", G::Contracts, 12, "TFriday", K::Duration),
    Column(F::ContractSaturday, "ContractSaturday", G::Contracts, 13, "TSaturday", K::Duration),
    Column(F::ContractOvertimeCF, "ContractOvertimeCF", G::Contracts, 14, "OvertimeAfter",
           K::Duration),
    Column(F::ContractSuppressWarning, "ContractSuppressWarning", G::Contracts, 15,
           "SuppressWarnings"),
    Column(F::ContractUnitsize, "ContractUnitsize", G::Contracts, 16, "UnitSize", K::Number),
    Column(F::Date, "Date", G::Entries, 0, "Date", K::Date),
    Column(F::StartTime, "StartTime", G::Entries, 1, "StartTime", K::TimeOfDay),
    Column(F::EndTime, "EndTime", G::Entries, 2, "EndTime", K::TimeOfDay),
    // A yes or no here, unlike the contract's lunch break of the same label key.
    Column(F::LunchBreak, "LunchBreak", G::Entries, 3, "LunchBreak"),
    Column(F::LunchBreakLength, "LunchBreakLength", G::Entries, 6, "LengthLunchBreak",
           K::Duration),
    Column(F::Billable, "Billable", G::Entries, 4, "Billable"),
    Column(F::RecordType, "RecordType", G::Entries, 5, "RecordType"),
    Column(F::Projects, "Projects", G::Entries, 7, "Projects", K::Text, C::EntryProject),
    Column(F::Note, "Note", G::Entries, 8, "Note", K::Text, C::Note),
    Column(F::ProjectsShortName, "ProjectsShortName", G::Projects, 0, "ShortName", K::Text,
           C::ProjectText),
    Column(F::ProjectsLongName, "ProjectsLongName", G::Projects, 1, "LongName", K::Text,
           C::ProjectText),
    Column(F::ProjectsDescription, "ProjectsDescription", G::Projects, 2, "Description", K::Text,
           C::ProjectText),
    Column(F::ProjectsShowStatistic, "ProjectsShowStatistic", G::Projects, 3, "StatisticRequest"),
    Column(F::ProjectsPlannedTime, "ProjectsPlannedTime", G::Projects, 4, "PlannedTime",
           K::Duration),
    Column(F::ProjectsCurrency, "ProjectsCurrency", G::Projects, 5, "Currency"),
    Column(F::ProjectsProjectEnd, "ProjectsProjectEnd", G::Projects, 6, "ProjectEnd",
           K::StoredDate),
    Column(F::ProjectsFixStartCosts, "ProjectsFixStartCosts", G::Projects, 7, "FixStartCosts",
           K::Number),
    Column(F::ProjectsFixWorkingDayCosts, "ProjectsFixWorkingDayCosts", G::Projects, 8,
           "FixCostsWDay", K::Number),
    Column(F::ProjectsFixCostsDay, "ProjectsFixCostsDay", G::Projects, 9, "FixCostsDay",
           K::Number),
    Column(F::ProjectsFixRecordCosts, "ProjectsFixRecordCosts", G::Projects, 10,
           "FixCostsRecord", K::Number),
    Column(F::ProjectsVarCostsUnit, "ProjectsVarCostsUnit", G::Projects, 11, "VarCostsUnit",
           K::Number),
    Column(F::ProjectsCalcVarSeparately, "ProjectsCalcVarSeparately", G::Projects, 12,
           "CalcSeperately"),
    Column(F::ProjectsUnitSize, "ProjectsUnitSize", G::Projects, 13, "Unitsize"),
}};

constexpr bool SameText(const char* a, const char* b) {
    return std::string_view(a) == std::string_view(b);
}

// Each row sits at its flag's place, every key is its own, and every column has a label.
constexpr bool TableHolds() {
    for (std::size_t i = 0; i < kFlags.size(); ++i) {
        const TExportFlagRow& row = kFlags[i];
        if (static_cast<std::size_t>(row.flag) != i)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (SameText(kFlags[j].key, row.key))
                return false;
        if ((row.role == TFlagRole::Column) != (row.column >= 0))
            return false;
        if (row.role == TFlagRole::Column && !FindLabel(row.field.key))
            return false;
    }
    return true;
}
static_assert(TableHolds(), "every flag has its own row, key and, as a column, a known label");

constexpr std::size_t ColumnCount(TGroupKind group) {
    std::size_t count = 0;
    for (const TExportFlagRow& row : kFlags)
        count += row.group == group && row.role == TFlagRole::Column;
    return count;
}

// A group's column flags in their order.
template <TGroupKind Group> constexpr std::array<TExportFlag, ColumnCount(Group)> ColumnFlags() {
    std::array<TExportFlag, ColumnCount(Group)> flags{};
    std::array<bool, ColumnCount(Group)> placed{};
    for (const TExportFlagRow& row : kFlags) {
        if (row.group != Group || row.role != TFlagRole::Column)
            continue;
        // A place outside the group's columns or taken twice stops the compilation here.
        const auto at = static_cast<std::size_t>(row.column);
        if (at >= flags.size() || placed[at])
            throw "a column's place is outside its group or taken twice";
        flags[at] = row.flag;
        placed[at] = true;
    }
    return flags;
}

inline constexpr auto kContractColumns = ColumnFlags<TGroupKind::Contracts>();
inline constexpr auto kProjectColumns = ColumnFlags<TGroupKind::Projects>();
inline constexpr auto kEntryColumns = ColumnFlags<TGroupKind::Entries>();

// Whether a writer's columns (each with a flag) are its group's, in their order.
template <class Columns, std::size_t N>
constexpr bool SameColumns(const Columns& columns, const std::array<TExportFlag, N>& flags) {
    if (std::size(columns) != N)
        return false;
    std::size_t i = 0;
    for (const auto& column : columns)
        if (column.flag != flags[i++])
            return false;
    return true;
}

} // namespace exportfields

constexpr const TExportFlagRow& FlagRow(TExportFlag flag) {
    return exportfields::kFlags[static_cast<std::size_t>(flag)];
}

// The column of a flag: its label key and how the formats treat its values.
constexpr const TExportField& FieldOf(TExportFlag flag) { return FlagRow(flag).field; }

// The flag of a group's header, data or layout choice.
constexpr TExportFlag GroupFlag(TGroupKind group, TFlagRole role) {
    for (const TExportFlagRow& row : exportfields::kFlags)
        if (row.group == group && row.role == role)
            return row.flag;
    throw "the group has no such flag";
}

// The settings key of a flag (the flag's own name).
constexpr const char* ExportFlagKey(TExportFlag flag) { return FlagRow(flag).key; }

// The label of a column in the Language: the header's cell, the vertical layout's row name.
inline std::string_view ColumnLabel(TExportFlag flag, std::string_view language) {
    return LabelIn(*FindLabel(FieldOf(flag).key), language);
}
