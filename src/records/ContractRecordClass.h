// Decoder of a contract: its settings record ("4") and its times record ("5").
#pragma once

#include "pdb/RecordText.h"

#include <cstdint>
#include <string>

class TContractRecordClass {
public:
    // Either setter clears every decoded value, those of the other record included.
    void SetSettingsRecord(const TRecordText& text);
    void SetTimesRecord(const TRecordText& text);
    void SetContractNumber(int number) { contractNumber_ = number; }
    int GetContractNumber() const { return contractNumber_; }

    // "English" mm/dd/yyyy, "German" dd.mm.yyyy, anything else "Error".
    std::string GetEffectiveFrom(const std::string& language);
    std::string GetWeeklyWorkTime();
    std::string GetLunchBreak();
    std::string GetNormalStartTime();
    std::string GetNormalEndTime();
    std::string GetVacationDays();
    std::string GetWorkingDays();
    bool IsWorkingDay(int day); // 1 = Sunday ... 7 = Saturday; false for any other day
    bool GetSuppressWarnings();
    std::string GetSuppressWarningsText(); // "yes" or "no"
    bool HasStartOvertime();
    bool HasStartVacationDays();
    unsigned GetTimeCutOffType();
    std::string GetTimeCutOffValue();
    bool HasHolidayCutOff();
    std::string GetHolidayCutOffDate();
    std::string GetHolidayCutOffValue();
    std::string GetDayTime(int day); // 1 = Sunday ... 7 = Saturday
    std::string GetStartOvertime();
    std::string GetStartVacationDays();
    std::string GetOvertimeAfter();
    std::string GetUnitSize();

private:
    int contractNumber_ = 0;
    TRecordText settings_;
    TRecordText times_;
    // Decoded values and their markers follow (see the .cpp).
};
