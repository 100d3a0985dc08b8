/*
 * Tests the locale-independent number conversions. FormatSignificant writes a value with a given
 * count of significant digits into a caller buffer of kNumberTextSize bytes and returns the length
 * written. ParseDecimal accepts only an optional minus, digits and an optional fraction, and
 * returns nullopt otherwise. A third test switches LC_NUMERIC to show that neither conversion
 * follows it.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Builds the result from the length FormatSignificant returns rather than scanning the buffer for
// a terminator.
std::string Formatted(double value, int digits) {
    char text[platform::kNumberTextSize];
    return std::string(text, platform::FormatSignificant(text, value, digits));
}

} // namespace

// Trailing zeros are dropped, and an exponent appears with a capital E and at least two digits.
// For example, 1.5e-7 gives 1.5E-07. At 17 digits 0.1 + 0.2 shows as 0.30000000000000004, where 16
// digits round it to 0.3.
TEST(Numbers, FormatSignificantWritesPrintfsShortestFormWithACapitalExponent) {
    const struct {
        double value;
        int digits;
        const char* expected;
    } cases[] = {
        {0, 16, "0"},
        {1.5, 16, "1.5"},
        {-0.25, 16, "-0.25"},
        {1.0 / 3, 16, "0.3333333333333333"},
        {2.0 / 3, 16, "0.6666666666666666"},
        {2.0 / 3, 17, "0.66666666666666663"},
        {1e20, 16, "1E+20"},
        {1.5e-7, 16, "1.5E-07"},
        {123456789012345678.0, 16, "1.234567890123457E+17"},
        {0.1 + 0.2, 16, "0.3"},
        {0.1 + 0.2, 17, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), 16, "1.797693134862316E+308"},
        {7.0 / 1440, 16, "0.004861111111111111"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(c.value, c.digits), c.expected) << c.value;
}

TEST(Numbers, ParseDecimalTakesThePlainFormOnlyAndRoundsExactly) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"0", 0.0},
        {"12", 12.0},
        {"-3.5", -3.5},
        {"20.00", 20.0},
        {"0.1", 0.1},
        // The nearest double, not the result of adding up digits.
        {"9007199254740993", 9007199254740992.0},
        {"2.2250738585072014", 2.2250738585072014},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"1e5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Numbers, TheUsersLocaleChangesNothing) {
    // A comma as the decimal point where the system has such a locale; the C locale otherwise,
    // where the test still shows the conversions' results.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(Formatted(1.5, 16), "1.5");
    EXPECT_EQ(platform::ParseDecimal("2.25"), 2.25);
    EXPECT_EQ(platform::ParseDecimal("2,25"), std::nullopt);
    std::setlocale(LC_NUMERIC, before.c_str());
}
