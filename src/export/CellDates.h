// Dates as the export's values write them, read back into days: the formats that know what a date
// is (the workbook's date cells, RFC 4180's ISO 8601) use it, the others write the text.
#pragma once

#include "platform/Dates.h"

#include <optional>
#include <string_view>

struct TCellDay {
    int year;
    int month;
    int day;
};

// "dd.mm.yyyy" (dayFirst) or "mm/dd/yyyy" with the given separator and exactly these digits, naming
// a real day.
inline std::optional<TCellDay> ReadCellDay(std::string_view text, char separator, bool dayFirst) {
    if (text.size() != 10 || text[2] != separator || text[5] != separator)
        return std::nullopt;
    int numbers[3] = {};
    const std::string_view parts[3] = {text.substr(0, 2), text.substr(3, 2), text.substr(6, 4)};
    for (int i = 0; i < 3; ++i)
        for (const char c : parts[i]) {
            if (c < '0' || c > '9')
                return std::nullopt;
            numbers[i] = numbers[i] * 10 + (c - '0');
        }
    const TCellDay day{numbers[2], dayFirst ? numbers[1] : numbers[0],
                       dayFirst ? numbers[0] : numbers[1]};
    if (!platform::IsValidDate(day.year, day.month, day.day))
        return std::nullopt;
    return day;
}
