#include "export/ContractExport.h"

#include "export/ExportLine.h"
#include "pdb/PDBClass.h"
#include "records/ContractRecordClass.h"
#include "records/Labels.h"

#include <array>

namespace {

struct TContractColumn {
    TExportFlag flag;
    const char* labelKey;
    std::string (*value)(TContractRecordClass& contract, const std::string& language);
};

template <int Day> std::string DayTime(TContractRecordClass& c, const std::string&) {
    return c.GetDayTime(Day);
}

// Column order of the horizontal layout and row order of the vertical one.
const std::array<TContractColumn, 17> kColumns{{
    {TExportFlag::ContractStartDate, "Startdate",
     [](TContractRecordClass& c, const std::string& l) { return c.GetEffectiveFrom(l); }},
    {TExportFlag::ContractWWT, "WWT",
     [](TContractRecordClass& c, const std::string&) { return c.GetWeeklyWorkTime(); }},
    {TExportFlag::ContractLunchBreak, "LunchBreak",
     [](TContractRecordClass& c, const std::string&) { return c.GetLunchBreak(); }},
    {TExportFlag::ContractVacationDays, "VacationDays",
     [](TContractRecordClass& c, const std::string&) { return c.GetVacationDays(); }},
    {TExportFlag::ContractStartTime, "NStartTime",
     [](TContractRecordClass& c, const std::string&) { return c.GetNormalStartTime(); }},
    {TExportFlag::ContractEndTime, "NEndTime",
     [](TContractRecordClass& c, const std::string&) { return c.GetNormalEndTime(); }},
    {TExportFlag::ContractWorkingDays, "WorkingDays",
     [](TContractRecordClass& c, const std::string&) { return c.GetWorkingDays(); }},
    {TExportFlag::ContractSunday, "TSunday", DayTime<1>},
    {TExportFlag::ContractMonday, "TMonday", DayTime<2>},
    {TExportFlag::ContractTuesday, "TTuesday", DayTime<3>},
    {TExportFlag::ContractWednesday, "TWednesday", DayTime<4>},
    {TExportFlag::ContractThursday, "TThursday", DayTime<5>},
    {TExportFlag::ContractFriday, "TFriday", DayTime<6>},
    {TExportFlag::ContractSaturday, "TSaturday", DayTime<7>},
    {TExportFlag::ContractOvertimeCF, "OvertimeAfter",
     [](TContractRecordClass& c, const std::string&) { return c.GetOvertimeAfter(); }},
    {TExportFlag::ContractSuppressWarning, "SuppressWarnings",
     [](TContractRecordClass& c, const std::string&) { return c.GetSuppressWarningsText(); }},
    {TExportFlag::ContractUnitsize, "UnitSize",
     [](TContractRecordClass& c, const std::string&) { return c.GetUnitSize(); }},
}};

} // namespace

TContractExportClass::TContractExportClass(IExportOutput& output, const TOptionsClass& options,
                                           TContractRecordClass& contract)
    : output_(output), options_(options), contract_(contract) {}

void TContractExportClass::WriteContractHeader(const std::string& language) {
    WriteExportLine(output_, line_, options_, kColumns, [&](const TContractColumn& column) {
        return GetLabel(column.labelKey, language);
    });
}

void TContractExportClass::WriteContractLine(const std::string& language) {
    WriteExportLine(output_, line_, options_, kColumns, [&](const TContractColumn& column) {
        return column.value(contract_, language);
    });
}

void TContractExportClass::WriteContractRows(const std::string& language, TPDBClass& mainDatabase,
                                             const std::string& sourceFileName) {
    // A missing file has shown its message here; the rows then find no record.
    mainDatabase.Open(sourceFileName);
    const bool withLabels = options_.GetContractHeaderGroup();
    for (const TContractColumn& column : kColumns) {
        line_.clear();
        if (withLabels)
            line_ += GetLabel(column.labelKey, language);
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
                    line_ += ',';
                    line_ += column.value(contract_, language);
                }
            }
        } catch (...) {
            // What the row held so far stays in the file, as with the other writers.
            output_.Write(line_);
            throw;
        }
        line_ += "\r\n";
        output_.Write(line_);
    }
}
