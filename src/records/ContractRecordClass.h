// Decoder of a contract: its settings record ("4") and its times record ("5").
#pragma once

#include "pdb/RecordText.h"

#include <array>
#include <cstdint>
#include <optional>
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
    // The same day as numbers, as stored: not necessarily a real day.
    struct TDay {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    TDay GetEffectiveFromDay();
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

    struct TEffectiveFrom {
        std::uint16_t day = 0;
        std::uint16_t month = 0;
        std::int32_t year = 0;
    };
    struct TWorkingDays {
        unsigned bits = 0;
        std::string text;
    };
    struct TMinutesText {
        std::int32_t minutes = 0;
        std::string text;
    };
    struct TSuppressWarnings {
        bool set = false;
        std::string text;
    };
    struct TUnitSize {
        std::uint32_t minutes = 0;
        std::string text;
    };
    struct TStartVacation {
        std::int32_t hundredths = 0;
        std::string text;
    };
    struct TOvertimeCutOff {
        std::uint32_t type = 0;
        std::int32_t minutes = 0;
        std::string text;
    };
    struct THolidayCutOff {
        bool present = false;
        std::string date;
        std::string value;
    };

    // Each optional is one getter group's decoded value together with its marker; a setter empties
    // them all at once, those of the other record included.
    struct TDecoded {
        std::optional<TEffectiveFrom> effectiveFrom;
        std::optional<std::string> weeklyWorkTime;
        std::array<std::optional<std::int32_t>, 7> dayMinutes; // Sunday to Saturday
        std::optional<std::string> lunchBreak;
        std::optional<std::string> vacationDays;
        std::optional<std::string> normalStartTime;
        std::optional<std::string> normalEndTime;
        std::optional<TWorkingDays> workingDays;
        std::optional<TMinutesText> overtimeAfter;
        std::optional<TSuppressWarnings> suppressWarnings;
        std::optional<TUnitSize> unitSize;
        std::optional<bool> hasStartOvertime;
        std::optional<TMinutesText> startOvertime;
        std::optional<bool> hasStartVacationDays;
        std::optional<TStartVacation> startVacationDays;
        std::optional<TOvertimeCutOff> overtimeCutOff;
        std::optional<THolidayCutOff> holidayCutOff;
    };
    TDecoded decoded_;

    const TWorkingDays& WorkingDays();
    const TOvertimeCutOff& OvertimeCutOff();
    const THolidayCutOff& HolidayCutOff();
};
