#include "export/ContractExport.h"

#include "export/ExportRow.h"
#include "pdb/PDBClass.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"


namespace {

struct TContractColumn {
    TExportFlag flag;
    std::string (*value)(TContractRecordClass& contract, const std::string& language);
    // From the flag table, kept here as the rows are written cell by cell.
    TExportField field = FieldOf(flag);
};

template <int Day> std::string DayTime(TContractRecordClass& c, const std::string&) {
    return c.GetDayTime(Day);
}

using F = TExportFlag;

// The value of each column, in the column order of the horizontal layout and the row order of the
// vertical one.
constexpr TContractColumn kColumns[] = {
    {F::ContractStartDate,
     [](TContractRecordClass& c, const std::string& l) { return c.GetEffectiveFrom(l); }},
    {F::ContractWWT,
     [](TContractRecordClass& c, const std::string&) { return c.GetWeeklyWorkTime(); }},
    {F::ContractLunchBreak,
     [](TContractRecordClass& c, const std::string&) { return c.GetLunchBreak(); }},
    {F::ContractVacationDays,
     [](TContractRecordClass& c, const std::string&) { return c.GetVacationDays(); }},
    {F::ContractStartTime,
     [](TContractRecordClass& c, const std::string&) { return c.GetNormalStartTime(); }},
    {F::ContractEndTime,
     [](TContractRecordClass& c, const std::string&) { return c.GetNormalEndTime(); }},
    {F::ContractWorkingDays,
     [](TContractRecordClass& c, const std::string&) { return c.GetWorkingDays(); }},
    {F::ContractSunday, DayTime<1>},
    {F::ContractMonday, DayTime<2>},
    {F::ContractTuesday, DayTime<3>},
    {F::ContractWednesday, DayTime<4>},
    {F::ContractThursday, DayTime<5>},
    {F::ContractFriday, DayTime<6>},
    {F::ContractSaturday, DayTime<7>},
    {F::ContractOvertimeCF,
     [](TContractRecordClass& c, const std::string&) { return c.GetOvertimeAfter(); }},
    {F::ContractSuppressWarning,
     [](TContractRecordClass& c, const std::string&) { return c.GetSuppressWarningsText(); }},
    {F::ContractUnitsize,
     [](TContractRecordClass& c, const std::string&) { return c.GetUnitSize(); }},
};
static_assert(exportfields::SameColumns(kColumns, exportfields::kContractColumns));

// Hands each settings and times record of the vertical layout to its function: the records up to
// the first work entry, whose contracts are the layout's.
template <class Settings, class Times>
void WalkVerticalContracts(TPDBClass& reader, Settings&& settings, Times&& times) {
    TPDBClass::Walk walk(reader);
    for (int index = 1;; ++index) {
        const TRecordText text = reader.GetRecord(index);
        const char kind = text[0];
        if (kind == '\0' || kind == '0')
            break;
        if (kind == '4')
            settings(text);
        else if (kind == '5')
            times(text);
    }
}

} // namespace

TContractExportClass::TContractExportClass(IExportSink& sink, const TOptionsClass& options,
                                           TContractRecordClass& contract)
    : sink_(sink), options_(options), contract_(contract) {}

void TContractExportClass::WriteContractHeader(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Header, options_, kColumns, [&](const TContractColumn& column) {
        return ColumnLabel(column.flag, language);
    });
}

void TContractExportClass::WriteContractLine(const std::string& language) {
    WriteExportRow(sink_, TRowRole::Values, options_, kColumns, [&](const TContractColumn& column) {
        return column.value(contract_, language);
    });
}

void TContractExportClass::WriteContractRows(const std::string& language, TPDBClass& mainDatabase,
                                             bool withLabels) {
    for (const TContractColumn& column : kColumns) {
        sink_.BeginRow(TRowRole::Field);
        if (withLabels)
            sink_.RowLabel(ColumnLabel(column.flag, language));
        try {
            // Each row reads the records afresh; contracts stand before the first work entry.
            // A times record ahead of every settings record gets empty settings, whatever
            // contract the shared decoder held before.
            contract_.SetSettingsRecord(TRecordText());
            WalkVerticalContracts(
                mainDatabase, [&](const TRecordText& text) { contract_.SetSettingsRecord(text); },
                [&](const TRecordText& text) {
                    contract_.SetTimesRecord(text);
                    sink_.Cell(column.field, column.value(contract_, language));
                });
        } catch (...) {
            sink_.AbortRow();
            throw;
        }
        sink_.EndRow();
    }
}

std::int64_t CountVerticalContracts(TPDBClass& mainDatabase) {
    std::int64_t count = 0;
    WalkVerticalContracts(
        mainDatabase, [](const TRecordText&) {}, [&](const TRecordText&) { ++count; });
    return count;
}
