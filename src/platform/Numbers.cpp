// The conversions of systems whose C++ library converts floating-point numbers itself
// (<charconv>): exact, and free of any locale by definition.
#include "platform/Numbers.h"

#include "platform/NumberForm.h"

#include <charconv>

namespace platform {

char* FormatSignificant(char* out, double value, int digits) {
    const auto result =
        std::to_chars(out, out + kNumberTextSize, value, std::chars_format::general, digits);
    return CapitalExponent(out, result.ptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (!IsPlainDecimal(text))
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace platform
