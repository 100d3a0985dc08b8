// Calendar dates (only the day counts), the program-wide date separator and locale month names.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A real calendar day between 1 January 1 and 31 December 9999 (proleptic Gregorian).
class TDate {
public:
    // 1 January 1990, the day both ends of the date range start on.
    TDate() = default;

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }

    auto operator<=>(const TDate&) const = default;
    bool operator==(const TDate&) const = default;

private:
    friend TDate EncodeDate(int year, int month, int day);
    TDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

    int year_ = 1990;
    int month_ = 1;
    int day_ = 1;
};

// Inline: the entry export tests every entry's day.
inline bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
// 0 for a month outside 1 to 12.
inline int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}
inline bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

// Composes a date; raises EDateError when the three numbers do not form a real date.
TDate EncodeDate(int year, int month, int day);
// A day written YYYY-MM-DD (ISO 8601, digits only) that names a real day, or nothing.
std::optional<TDate> ParseIsoDay(const std::string& text);
void DecodeDate(const TDate& date, int& year, int& month, int& day);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(const TDate& date);

// Whole days since 1 January 1 (that day is 0); and back, raising EDateError outside 1 to 9999.
std::int64_t DayNumber(const TDate& date);
TDate DateFromDayNumber(std::int64_t dayNumber);

// Formats with "dd", "mm" and "yyyy" (two, two and four digits); every "/" in the pattern becomes
// the program-wide date separator. Other characters are copied.
std::string FormatDate(const std::string& pattern, const TDate& date);

// The separator starts as the one of the user's locale ("/" when it names none).
char DateSeparator();
void SetDateSeparator(char separator);

// January first, as UTF-8; "Januar" to "Dezember" when the user's locale supplies no names of its own.
std::vector<std::string> LongMonthNames();

} // namespace platform
