/*
 * Checks StrToInt. It accepts only optionally signed decimal digits that fit an int, and throws
 * EConvertError for anything else. Its error message quotes the whole text, zero bytes included,
 * and DigitValue's error uses the same message form.
 */
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

TEST(StrToInt, ReadsDecimalIntegers) {
    // Leading zeros and a plus sign are accepted, and both int range ends are included. The
    // minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so
    // negating it would not give an int.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"7", 7}, {"03", 3}, {"2001", 2001}, {"-5", -5}, {"+5", 5}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"0000000000012", 12}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(platform::StrToInt(text), value) << text;
}

TEST(StrToInt, RejectsEverythingElse) {
    for (const char* text : {"", " 1", "1 ", "1a", "abc", "-", "+", "1.5", "2147483648",
                             "-2147483649", "99999999999999999999", "0x10"})
        EXPECT_THROW(platform::StrToInt(text), platform::EConvertError) << '"' << text << '"';
}

// The message quotes the text whole, its zero bytes (from a damaged record) shown as U+FFFD.
TEST(StrToInt, MessageQuotesTheWholeText) {
    // Each text is built as a std::string with an explicit length so its embedded zero bytes stay
    // in it. As a plain const char* it would end at the first zero.
    const std::pair<std::string, const char*> cases[] = {
        {"abc", "'abc' is not a valid integer value"},
        {std::string("200\0", 4), "'200\xEF\xBF\xBD' is not a valid integer value"},
        {std::string("2\0\0" "1", 4), "'2\xEF\xBF\xBD\xEF\xBF\xBD" "1' is not a valid integer value"},
    };
    for (const auto& [text, message] : cases) {
        try {
            platform::StrToInt(text);
            // Reached only when StrToInt returned instead of throwing, which fails this case.
            ADD_FAILURE() << "no error";
        } catch (const platform::EConvertError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    try {
        platform::DigitValue('\0');
        ADD_FAILURE() << "no error";
    } catch (const platform::EConvertError& error) {
        EXPECT_STREQ(error.what(), "'\xEF\xBF\xBD' is not a valid integer value");
    }
}

} // namespace
