/*
 * Turns decimal text into an int, and one character into its digit value. Both raise EConvertError
 * through NotAnInteger, with the offending text quoted in the message.
 */
#include "platform/Convert.h"

#include "platform/Errors.h"

#include <limits>
#include <string_view>

namespace platform {

// The value quoted whole: a zero byte of a damaged record would otherwise end the message there,
// before its closing quote.
static EConvertError NotAnInteger(std::string_view text) {
    std::string quoted = "'";
    // A zero byte is replaced by a fixed three-byte sequence; every other byte is copied as it is.
    for (const char c : text)
        quoted += c == '\0' ? std::string_view("\xEF\xBF\xBD") : std::string_view(&c, 1);
    return EConvertError(quoted + "' is not a valid integer value");
}

int StrToInt(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text and a lone sign both end here, so "" and "-" raise the error.
    if (i == text.size())
        throw NotAnInteger(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            throw NotAnInteger(text);
        value = value * 10 + (text[i] - '0');
        // The cap is one above the int maximum, which also keeps the 64-bit value from overflowing
        // on long digit runs. With a 32-bit int, "-2147483648" passes this cap and the range check
        // after the sign. "2147483648" passes this cap but fails that range check.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1)
            throw NotAnInteger(text);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw NotAnInteger(text);
    return static_cast<int>(value);
}

int DigitValue(char c) {
    if (c < '0' || c > '9')
        throw NotAnInteger(std::string_view(&c, 1));
    return c - '0';
}

} // namespace platform
