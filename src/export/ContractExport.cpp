#include "export/ContractExport.h"

#include "export/ExportRow.h"
#include "pdb/PDBClass.h"
#include "records/ContractRecordClass.h"
#include "records/Labels.h"

#include <array>

namespace {

struct TContractColumn {
    TExportFlag flag;
    TExportField field;
    std::string (*value)(TContractRecordClass& contract, const std::string& language);
};

template <int Day> std::string DayTime(TContractRecordClass& c, const std::string&) {
    return c.GetDayTime(Day);
}

// Column order of the horizontal layout and row order of the vertical one.
constexpr TExportField F(std::string_view key) { return FieldOf(TGroupKind::Contracts, key); }

const std::array<TContractColumn, 17> kColumns{{
    {TExportFlag::ContractStartDate, F("Startdate"),
     [](TContractRecordClass& c, const std::string& l) { return c.GetEffectiveFrom(l); }},
    {TExportFlag::ContractWWT, F("WWT"),
     [](TContractRecordClass& c, const std::string&) { return c.GetWeeklyWorkTime(); }},
    {TExportFlag::ContractLunchBreak, F("LunchBreak"),
     [](TContractRecordClass& c, const std::string&) { return c.GetLunchBreak(); }},
    {TExportFlag::ContractVacationDays, F("VacationDays"),
     [](TContractRecordClass& c, const std::string&) { return c.GetVacationDays(); }},
    {TExportFlag::ContractStartTime, F("NStartTime"),
     [](TContractRecordClass& c, const std::string&) { return c.GetNormalStartTime(); }},
    {TExportFlag::ContractEndTime, F("NEndTime"),
     [](TContractRecordClass& c, const std::string&) { return c.GetNormalEndTime(); }},
    {TExportFlag::ContractWorkingDays, F("WorkingDays"),
     [](TContractRecordClass& c, const std::string&) { return c.GetWorkingDays(); }},
    {TExportFlag::ContractSunday, F("TSunday"), DayTime<1>},
    {TExportFlag::ContractMonday, F("TMonday"), DayTime<2>},
    {TExportFlag::ContractTuesday, F("TTuesday"), DayTime<3>},
    {TExportFlag::ContractWednesday, F("TWednesday"), DayTime<4>},
    {TExportFlag::ContractThursday, F("TThursday"), DayTime<5>},
    {TExportFlag::ContractFriday, F("TFriday"), DayTime<6>},
    {TExportFlag::ContractSaturday, F("TSaturday"), DayTime<7>},
    {TExportFlag::ContractOvertimeCF, F("OvertimeAfter"),
     [](TContractRecordClass& c, const std::string&) { return c.GetOvertimeAfter(); }},
    {TExportFlag::ContractSuppressWarning, F("SuppressWarnings"),
     [](TContractRecordClass& c, const std::string&) { return c.GetSuppressWarningsText(); }},
    {TExportFlag::ContractUnitsize, F("UnitSize"),
     [](TContractRecordClass& c, const std::string&) { return c.GetUnitSize(); }},
}};

} // namespace

TContractExportClass::TContractExportClass(IExportSink& sink, const TOptionsClass& options,
                                           TContractRecordClass& contract)
    : sink_(sink), options_(options), contract_(contract) {}

void TContractExportClass::WriteContractHeader(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Header, options_, kColumns, [&](const TContractColumn& column) {
        return GetLabel(std::string(column.field.key), language);
    });
}

void TContractExportClass::WriteContractLine(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Values, options_, kColumns, [&](const TContractColumn& column) {
        return column.value(contract_, language);
    });
}

void TContractExportClass::WriteContractRows(const std::string& language, TPDBClass& mainDatabase,
                                             const std::string& sourceFileName) {
    WriteContractRows(language, mainDatabase, sourceFileName, options_.GetContractHeaderGroup());
}

void TContractExportClass::WriteContractRows(const std::string& language, TPDBClass& mainDatabase,
                                             const std::string& sourceFileName, bool withLabels) {
    // A missing file has shown its message here; the rows then find no record.
    mainDatabase.Open(sourceFileName);
    for (const TContractColumn& column : kColumns) {
        sink_.BeginRow(TRowRole::Field);
        if (withLabels)
            sink_.RowLabel(GetLabel(std::string(column.field.key), language));
        try {
            // Each row reads the records afresh; contracts stand before the first work entry.
            // A times record ahead of every settings record gets empty settings, whatever
            // contract the shared decoder held before.
            contract_.SetSettingsRecord(TRecordText());
            TPDBClass::Walk walk(mainDatabase);
            for (int index = 1;; ++index) {
                const TRecordText text = mainDatabase.GetRecord(index);
                const char kind = text[0];
                if (kind == '\0' || kind == '0')
                    break;
                if (kind == '4') {
                    contract_.SetSettingsRecord(text);
                } else if (kind == '5') {
                    contract_.SetTimesRecord(text);
                    sink_.Cell(column.field, column.value(contract_, language));
                }
            }
        } catch (...) {
            sink_.AbortRow();
            throw;
        }
        sink_.EndRow();
    }
}
