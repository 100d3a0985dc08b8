// What every side of platform/Numbers.h shares: the accepted form of a decimal text and the
// exponent's letter.
#pragma once

#include <string_view>

namespace platform {

// An optional "-", digits, and an optional "." followed by digits: anything else a parser takes
// ("inf", "nan", "1e5") would be a number no reader expects, or none at all.
inline bool IsPlainDecimal(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto skipDigits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > start;
    };
    if (!skipDigits())
        return false;
    if (at == text.size())
        return true;
    if (text[at] != '.')
        return false;
    ++at;
    return skipDigits() && at == text.size();
}

// "1.5e+20" as spreadsheets write it, "1.5E+20"; returns end.
inline char* CapitalExponent(char* begin, char* end) {
    for (char* at = begin; at != end; ++at)
        if (*at == 'e')
            *at = 'E';
    return end;
}

} // namespace platform
