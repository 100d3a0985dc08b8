// Text-to-number conversion with the conversion error the user sees.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A decimal integer with an optional sign; leading zeros are fine, blanks are not.
// Raises EConvertError ("'x' is not a valid integer value") for anything else.
int StrToInt(const std::string& text);

// The decimal digit of a character "0" to "9"; raises EConvertError for any other character.
int DigitValue(char c);

} // namespace platform
