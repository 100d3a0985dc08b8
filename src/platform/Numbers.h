// Floating-point numbers as text and back, without the user's locale: the decimal point is always
// ".". Each system's side takes the exact conversions its C++ library offers.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Room for any number FormatSignificant writes.
inline constexpr std::size_t kNumberTextSize = 32;

// The value with at most `digits` significant digits (1 to 17), as printf's "%.*g" writes it
// (shortest of fixed and scientific form, no trailing zeros) but with the exponent's "E" in
// capitals; returns the end of the text in out, which holds kNumberTextSize characters.
char* FormatSignificant(char* out, double value, int digits);

// The double nearest to a decimal text of the plain form only: an optional "-", digits, and an
// optional "." followed by digits. Nothing for any other text ("inf", "1e5", " 1", "1.").
std::optional<double> ParseDecimal(std::string_view text);

} // namespace platform
