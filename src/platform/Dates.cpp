/*
 * Builds and checks calendar dates, converts them to and from a running day count, and formats and
 * parses them. DateFromDayNumber and ParseIsoDay build their dates through EncodeDate, which runs
 * IsValidDate first. DayNumber and DateFromDayNumber both count days through DaysFromCivil.
 * FormatDate reads the program-wide separator. DateSeparator fills it from the system on first
 * use, unless SetDateSeparator has already set one.
 */
#include "platform/Dates.h"

#include "platform/Errors.h"
#include "platform/SystemLocale.h"

#include <optional>

namespace platform {

TDate EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day))
        throw EDateError("Invalid argument to date encode");
    return TDate(year, month, day);
}

void DecodeDate(const TDate& date, int& year, int& month, int& day) {
    year = date.Year();
    month = date.Month();
    day = date.Day();
}

// Day counting after the well-known days-from-civil algorithm, shifted so that 1 January 1 is day 0.

static std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so that the leap day falls last: January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds toward negative infinity for years before 0, so yoe stays in 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // 1 March gives doy 0; 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe); // days since 0000-03-01
}

std::int64_t DayNumber(const TDate& date) {
    // DaysFromCivil(1, 1, 1) is 306, so 1 January 1 gives 0. 1 March 1 gives 365 - 306 = 59, which
    // is 31 + 28 days.
    return DaysFromCivil(date.Year(), date.Month(), date.Day()) - DaysFromCivil(1, 1, 1);
}

TDate DateFromDayNumber(std::int64_t dayNumber) {
    // Traced for day 0: z = 306, era = 0, doe = 306, yoe = 0, doy = 306, mp = 10, d = 1, m = 1.
    // The March shift below then moves y from 0 to 1.
    std::int64_t z = dayNumber + DaysFromCivil(1, 1, 1);
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    // Checked before EncodeDate, so a count outside the range raises "Date out of range" and not
    // the encode error.
    if (y < 1 || y > 9999)
        throw EDateError("Date out of range");
    return EncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

// Day 0 gives (0 + 1) % 7 + 1 = 2, which is Monday when 1 stands for Sunday.
int DayOfWeek(const TDate& date) {
    // 1 January 1 was a Monday.
    return static_cast<int>((DayNumber(date) + 1) % 7) + 1;
}

static std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    // Pads with zeros on the left: day 5 gives "05" and year 33 gives "0033". A number longer than
    // the width is kept whole.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string FormatDate(const std::string& pattern, const TDate& date) {
    std::string out;
    const char separator = DateSeparator();
    for (std::size_t i = 0; i < pattern.size();) {
        // A compare with fewer characters left than the token never matches, so a trailing "yy" or
        // a lone "m" is copied as it stands. With separator '.', the pattern "dd/mm/yyyy" for day
        // 5, month 3, year 812 gives "05.03.0812".
        if (pattern.compare(i, 4, "yyyy") == 0) {
            out += Padded(date.Year(), 4);
            i += 4;
        } else if (pattern.compare(i, 2, "mm") == 0) {
            out += Padded(date.Month(), 2);
            i += 2;
        } else if (pattern.compare(i, 2, "dd") == 0) {
            out += Padded(date.Day(), 2);
            i += 2;
        } else {
            out += pattern[i] == '/' ? separator : pattern[i];
            ++i;
        }
    }
    return out;
}

static std::optional<char>& SeparatorSetting() {
    // Empty until DateSeparator asks the system or SetDateSeparator sets a value; every caller in
    // the program shares it.
    static std::optional<char> separator;
    return separator;
}

// Read by hand: a regular expression would cost the command line more time to build than the
// rest of its start.
std::optional<TDate> ParseIsoDay(const std::string& text) {
    // The fixed shape is checked first, so the field reads below never index past the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Returns -1 on any non-digit, so a sign or a blank inside a field makes the whole text fail.
    const auto number = [&text](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // IsValidDate runs before EncodeDate, so EncodeDate cannot throw here: "0000-01-01" and
    // "1900-02-29" give nothing.
    if (year < 0 || month < 0 || day < 0 || !IsValidDate(year, month, day))
        return std::nullopt;
    return EncodeDate(year, month, day);
}

char DateSeparator() {
    auto& separator = SeparatorSetting();
    // The system is asked only while nothing is stored; later calls reuse the stored value.
    if (!separator)
        separator = SystemDateSeparator();
    return *separator;
}

void SetDateSeparator(char separator) { SeparatorSetting() = separator; }

std::vector<std::string> LongMonthNames() {
    static const char* const german[] = {"Januar",    "Februar", "März",     "April",
                                         "Mai",       "Juni",    "Juli",     "August",
                                         "September", "Oktober", "November", "Dezember"};
    std::vector<std::string> names = SystemLongMonthNames();
    // Any list that does not hold exactly twelve names is replaced whole by the German names.
    if (names.size() != 12)
        names.assign(std::begin(german), std::end(german));
    return names;
}

} // namespace platform
