/*
 * Decodes a contract from two fixed-layout records, a settings record and a times record, into
 * numbers and display texts. Each getter reads its bytes on first use and caches the result in
 * decoded_, so repeated calls do no work; setting either record clears the whole cache. Numbers
 * are stored as single bytes, two-byte numbers or runs of base-16 digit bytes read by DigitBytes,
 * while four fixed-width texts are plain slices and the vacation days a zero-terminated text.
 * Working days, flags and cut-offs each decode once into a small struct shared by the getters that
 * read it.
 */
#include "records/ContractRecordClass.h"

namespace {

// Settings record ("4").
constexpr std::size_t LunchBreakOffset = 1;
// Each text field read with Slice is CharacterFieldLength characters, so the lunch break covers 1
// to 5, the normal start 7 to 11, the normal end 13 to 17 and the weekly work time 28 to 32.
constexpr std::size_t NormalStartTimeOffset = 7;
constexpr std::size_t NormalEndTimeOffset = 13;
constexpr std::size_t FlagsOffset = 20;
constexpr std::size_t WeeklyWorkTimeOffset = 28;
constexpr std::size_t VacationDaysOffset = 34;
constexpr std::size_t WorkingDaysOffset = 41;
// The overtime cut-off value is four digit bytes, 43 to 46, followed by its type at 47.
constexpr std::size_t TimeCutOffValueOffset = 43;
constexpr std::size_t TimeCutOffTypeOffset = 47;
constexpr std::size_t EffectiveDayOffset = 49;
constexpr std::size_t EffectiveMonthOffset = 50;
constexpr std::size_t EffectiveYearOffset = 51;       // low byte first
constexpr std::size_t HolidayCutOffNumberOffset = 54; // high byte first
// The holiday cut-off's date prints the byte at 57 before the one at 56.
constexpr std::size_t HolidayCutOffSecondOffset = 56;
constexpr std::size_t HolidayCutOffFirstOffset = 57;
constexpr std::size_t CharacterFieldLength = 5;

// Times record ("5").
constexpr std::size_t StartOvertimeOffset = 22;
// The seven day times take three digit bytes each from 1 to 21, then come the start overtime (22
// to 26), the whole vacation days (27 to 29), the overtime-after value (36 to 38) and the single
// bytes at 39, 40 and 41.
constexpr std::size_t StartVacationWholeOffset = 27;
constexpr std::size_t OvertimeAfterOffset = 36;
constexpr std::size_t UnitSizeOffset = 39;
constexpr std::size_t StartVacationTenthsOffset = 40;
constexpr std::size_t StartVacationHundredthsOffset = 41;

// Bits of the flags byte at FlagsOffset.
constexpr unsigned SuppressWarningsBit = 1;
constexpr unsigned StartOvertimeBit = 2;
constexpr unsigned StartVacationBit = 4;

// The stored starting overtime is offset so that negative balances fit in unsigned digits.
constexpr std::int32_t StartOvertimeBias = 510000;
// Whole vacation days above this stand for the negative number (this - stored).
constexpr std::int32_t NegativeVacationBase = 2000;

// Indexed by bit number of the working-days byte, so bit 0 and day 1 are Sunday.
constexpr const char* WeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// Consecutive bytes that each hold one base-16 digit, most significant first. A byte above 15
// still weighs its position, exactly as the handheld adds them up.
std::int32_t DigitBytes(const TRecordText& text, std::size_t offset, std::size_t count) {
    // For example bytes 1, 2, 3 with count 3 give 1*256 + 2*16 + 3 = 291.
    std::int32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 16 + text.Byte(offset + i);
    return value;
}

std::string ZeroPadded(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    // Only pads; a longer number stays whole, so 125 at width 2 is "125".
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// hh:mm with at least two hour digits; m is never negative here.
std::string TimeText(std::int32_t minutes) {
    // 125 minutes give "02:05", 6000 give "100:00".
    return ZeroPadded(minutes / 60, 2) + ":" + ZeroPadded(minutes % 60, 2);
}

bool IsWeekday(int day) { return day >= 1 && day <= 7; }

} // namespace

void TContractRecordClass::SetSettingsRecord(const TRecordText& text) {
    settings_ = text;
    // A new record clears every cached value, those of the other record too.
    decoded_ = {};
}

void TContractRecordClass::SetTimesRecord(const TRecordText& text) {
    times_ = text;
    decoded_ = {};
}

TContractRecordClass::TDay TContractRecordClass::GetEffectiveFromDay() {
    if (!decoded_.effectiveFrom) {
        TEffectiveFrom date;
        date.day = settings_.Byte(EffectiveDayOffset);
        date.month = settings_.Byte(EffectiveMonthOffset);
        // Two bytes, low first: 4 and 1 give 4 + 256 = 260.
        date.year =
            settings_.Byte(EffectiveYearOffset) + 256 * settings_.Byte(EffectiveYearOffset + 1);
        decoded_.effectiveFrom = date;
    }
    const TEffectiveFrom& date = *decoded_.effectiveFrom;
    return {date.year, date.month, date.day};
}

std::string TContractRecordClass::GetEffectiveFrom(const std::string& language) {
    const TDay date = GetEffectiveFromDay();
    std::string day = ZeroPadded(date.day, 2);
    std::string month = ZeroPadded(date.month, 2);
    std::string year = std::to_string(date.year);
    // Day 3, month 9, year 260 read "09/03/260" in English and "03.09.260" in German; the year is
    // never padded, and any other language gives "Error".
    if (language == "English")
        return month + "/" + day + "/" + year;
    if (language == "German")
        return day + "." + month + "." + year;
    return "Error";
}

std::string TContractRecordClass::GetWeeklyWorkTime() {
    if (!decoded_.weeklyWorkTime)
        decoded_.weeklyWorkTime = settings_.Slice(WeeklyWorkTimeOffset, CharacterFieldLength);
    return *decoded_.weeklyWorkTime;
}

std::string TContractRecordClass::GetLunchBreak() {
    if (!decoded_.lunchBreak)
        decoded_.lunchBreak = settings_.Slice(LunchBreakOffset, CharacterFieldLength);
    return *decoded_.lunchBreak;
}

std::string TContractRecordClass::GetNormalStartTime() {
    if (!decoded_.normalStartTime)
        decoded_.normalStartTime = settings_.Slice(NormalStartTimeOffset, CharacterFieldLength);
    return *decoded_.normalStartTime;
}

std::string TContractRecordClass::GetNormalEndTime() {
    if (!decoded_.normalEndTime)
        decoded_.normalEndTime = settings_.Slice(NormalEndTimeOffset, CharacterFieldLength);
    return *decoded_.normalEndTime;
}

std::string TContractRecordClass::GetVacationDays() {
    if (!decoded_.vacationDays)
        decoded_.vacationDays = settings_.ZeroTerminated(VacationDaysOffset);
    return *decoded_.vacationDays;
}

const TContractRecordClass::TWorkingDays& TContractRecordClass::WorkingDays() {
    if (!decoded_.workingDays) {
        TWorkingDays days;
        days.bits = settings_.Byte(WorkingDaysOffset);
        // Names follow in bit order, separated by spaces; a byte of 62 (bits 1 to 5) gives "Monday
        // Tuesday Wednesday Thursday Friday". Bit 7 is kept in bits but named by nothing.
        for (int bit = 0; bit < 7; ++bit) {
            if ((days.bits & (1u << bit)) == 0)
                continue;
            if (!days.text.empty())
                days.text += ' ';
            days.text += WeekdayNames[bit];
        }
        decoded_.workingDays = days;
    }
    return *decoded_.workingDays;
}

std::string TContractRecordClass::GetWorkingDays() { return WorkingDays().text; }

bool TContractRecordClass::IsWorkingDay(int day) {
    // Day numbers 1 to 7 test bits 0 to 6; any other day is no working day.
    return IsWeekday(day) && (WorkingDays().bits & (1u << (day - 1))) != 0;
}

bool TContractRecordClass::GetSuppressWarnings() {
    if (!decoded_.suppressWarnings) {
        TSuppressWarnings flag;
        flag.set = (settings_.Byte(FlagsOffset) & SuppressWarningsBit) != 0;
        flag.text = flag.set ? "yes" : "no";
        decoded_.suppressWarnings = flag;
    }
    return decoded_.suppressWarnings->set;
}

std::string TContractRecordClass::GetSuppressWarningsText() {
    // Fills the cache, which holds the flag and its text together.
    GetSuppressWarnings();
    return decoded_.suppressWarnings->text;
}

bool TContractRecordClass::HasStartOvertime() {
    if (!decoded_.hasStartOvertime)
        decoded_.hasStartOvertime = (settings_.Byte(FlagsOffset) & StartOvertimeBit) != 0;
    return *decoded_.hasStartOvertime;
}

bool TContractRecordClass::HasStartVacationDays() {
    if (!decoded_.hasStartVacationDays)
        decoded_.hasStartVacationDays = (settings_.Byte(FlagsOffset) & StartVacationBit) != 0;
    return *decoded_.hasStartVacationDays;
}

const TContractRecordClass::TOvertimeCutOff& TContractRecordClass::OvertimeCutOff() {
    if (!decoded_.overtimeCutOff) {
        TOvertimeCutOff cutOff;
        cutOff.type = settings_.Byte(TimeCutOffTypeOffset);
        // Bytes 0, 1, 14, 0 give 256 + 224 = 480 minutes, shown with at least three hour digits as
        // "008:00".
        cutOff.minutes = DigitBytes(settings_, TimeCutOffValueOffset, 4);
        cutOff.text = ZeroPadded(cutOff.minutes / 60, 3) + ":" + ZeroPadded(cutOff.minutes % 60, 2);
        decoded_.overtimeCutOff = cutOff;
    }
    return *decoded_.overtimeCutOff;
}

unsigned TContractRecordClass::GetTimeCutOffType() { return OvertimeCutOff().type; }

std::string TContractRecordClass::GetTimeCutOffValue() { return OvertimeCutOff().text; }

const TContractRecordClass::THolidayCutOff& TContractRecordClass::HolidayCutOff() {
    if (!decoded_.holidayCutOff) {
        THolidayCutOff cutOff;
        // High byte first; 0 means no cut-off, leaving date and value empty. Bytes 4 and 1 give
        // 1025, shown as value "25"; 500 would show "-500".
        int number = 256 * settings_.Byte(HolidayCutOffNumberOffset) +
                     settings_.Byte(HolidayCutOffNumberOffset + 1);
        cutOff.present = number > 0;
        if (cutOff.present) {
            cutOff.date = ZeroPadded(settings_.Byte(HolidayCutOffFirstOffset), 2) + "/" +
                          ZeroPadded(settings_.Byte(HolidayCutOffSecondOffset), 2);
            cutOff.value = std::to_string(number - 1000);
        }
        decoded_.holidayCutOff = cutOff;
    }
    return *decoded_.holidayCutOff;
}

bool TContractRecordClass::HasHolidayCutOff() { return HolidayCutOff().present; }

std::string TContractRecordClass::GetHolidayCutOffDate() { return HolidayCutOff().date; }

std::string TContractRecordClass::GetHolidayCutOffValue() { return HolidayCutOff().value; }

std::string TContractRecordClass::GetDayTime(int day) {
    // No weekday, no working time: never read a position the day does not name.
    if (!IsWeekday(day))
        return {};
    // Each day caches its own minutes; day d reads the three bytes from 3d-2, so day 1 reads 1 to
    // 3 and day 7 reads 19 to 21.
    std::optional<std::int32_t>& minutes = decoded_.dayMinutes[day - 1];
    if (!minutes)
        minutes = DigitBytes(times_, 3 * day - 2, 3);
    return TimeText(*minutes);
}

std::string TContractRecordClass::GetStartOvertime() {
    if (!decoded_.startOvertime) {
        TMinutesText balance;
        // Five digit bytes adding up to 510090 give 90 minutes, "01:30"; 509940 gives -60,
        // "-01:00".
        balance.minutes = DigitBytes(times_, StartOvertimeOffset, 5) - StartOvertimeBias;
        balance.text =
            balance.minutes < 0 ? "-" + TimeText(-balance.minutes) : TimeText(balance.minutes);
        decoded_.startOvertime = balance;
    }
    return decoded_.startOvertime->text;
}

std::string TContractRecordClass::GetStartVacationDays() {
    if (!decoded_.startVacationDays) {
        std::int32_t whole = DigitBytes(times_, StartVacationWholeOffset, 3);
        // A whole of 2003 becomes -3; 2000 itself stays positive.
        if (whole > NegativeVacationBase)
            whole = NegativeVacationBase - whole;
        std::int32_t fraction = 10 * times_.Byte(StartVacationTenthsOffset) +
                                times_.Byte(StartVacationHundredthsOffset);
        std::int32_t hundredths = 100 * whole;
        // The fraction widens a negative balance away from zero: -3 with bytes 2 and 5 gives -325
        // hundredths, shown as "-3.25".
        hundredths = hundredths < 0 ? hundredths - fraction : hundredths + fraction;

        TStartVacation balance;
        balance.hundredths = hundredths;
        std::int32_t magnitude = hundredths < 0 ? -hundredths : hundredths;
        if (hundredths < 0)
            balance.text = "-";
        // Below one whole day the text keeps a leading zero: 7 hundredths give "0.07".
        if (magnitude < 100) {
            balance.text += "0." + ZeroPadded(magnitude, 2);
        } else {
            std::string digits = std::to_string(magnitude);
            balance.text +=
                digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
        }
        decoded_.startVacationDays = balance;
    }
    return decoded_.startVacationDays->text;
}

std::string TContractRecordClass::GetOvertimeAfter() {
    if (!decoded_.overtimeAfter) {
        TMinutesText after;
        // Three digit bytes at 36 to 38 as minutes, shown as hh:mm.
        after.minutes = DigitBytes(times_, OvertimeAfterOffset, 3);
        after.text = TimeText(after.minutes);
        decoded_.overtimeAfter = after;
    }
    return decoded_.overtimeAfter->text;
}

std::string TContractRecordClass::GetUnitSize() {
    if (!decoded_.unitSize) {
        TUnitSize unit;
        // One byte, shown as a plain decimal number with no padding.
        unit.minutes = times_.Byte(UnitSizeOffset);
        unit.text = std::to_string(unit.minutes);
        decoded_.unitSize = unit;
    }
    return decoded_.unitSize->text;
}
