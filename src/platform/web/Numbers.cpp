// The browser's C++ library has no floating-point <charconv>; its C library has, and in the
// browser it knows the plain C locale only, so printf and strtod write and read "." as the
// decimal point. Both round exactly.
#include "platform/Numbers.h"

#include "platform/NumberForm.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

char* FormatSignificant(char* out, double value, int digits) {
    const int length = std::snprintf(out, kNumberTextSize, "%.*g", digits, value);
    return CapitalExponent(out, out + length);
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (!IsPlainDecimal(text))
        return std::nullopt;
    // strtod reads up to a NUL; the view has none.
    const std::string terminated(text);
    char* end = nullptr;
    const double value = std::strtod(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}

} // namespace platform
