#include "platform/VisibleText.h"

#include <gtest/gtest.h>

namespace {

const std::string R = "\xEF\xBF\xBD"; // U+FFFD

TEST(VisibleText, ControlsAndBrokenUtf8BecomeReplacementsAndTextStays) {
    const struct {
        std::string in;
        std::string text;  // VisibleText
        std::string lines; // VisibleLines
    } cases[] = {
        {"plain Übersicht €", "plain Übersicht €", "plain Übersicht €"},
        {"tab\tstays", "tab\tstays", "tab\tstays"},
        {"\x1B]0;title\x07", R + "]0;title" + R, R + "]0;title" + R},
        {"a\nb\r", "a" + R + "b" + R, "a\nb" + R},
        {std::string("nul\0", 4), "nul" + R, "nul" + R},
        {"del\x7F", "del" + R, "del" + R},
        // C1 controls encoded in UTF-8 (U+0080, U+009B) against the first character after them.
        {"\xC2\x80\xC2\x9B\xC2\xA0", R + R + "\xC2\xA0", R + R + "\xC2\xA0"},
        // Bytes that are no UTF-8: a raw 0x9B is the 8-bit control sequence introducer.
        {"\x9B"
         "2J",
         R + "2J", R + "2J"},
        {"\xC3", R, R},
        {"\xC3(", R + "(", R + "("},
        // Overlong forms and surrogates are not text either.
        {"\xC0\xAF", R + R, R + R},
        {"\xE0\x80\xAF", R + R + R, R + R + R},
        {"\xED\xA0\x80", R + R + R, R + R + R},
        {"\xF4\x90\x80\x80", R + R + R + R, R + R + R + R},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::VisibleText(c.in), c.text) << testing::PrintToString(c.in);
        EXPECT_EQ(platform::VisibleLines(c.in), c.lines) << testing::PrintToString(c.in);
    }
}

} // namespace
