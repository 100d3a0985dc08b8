/*
 * Checks the conversion of Windows-1252 bytes, and of text that may be either UTF-8 or
 * Windows-1252, into UTF-8. A small decoder of its own counts the code points each result holds.
 * The fixed cases pin named characters, and the sweep over all 256 bytes proves that each byte
 * becomes exactly one code point and no two bytes share one.
 */
#include "platform/Windows1252.h"

#include "records/Labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The code points of a UTF-8 text; fails the test on a malformed sequence.
std::vector<std::uint32_t> CodePoints(const std::string& utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the count of continuation bytes: none below 0x80, one from 0xC0 to
        // 0xDF, two from 0xE0 up. A lone continuation byte, 0x80 to 0xBF, gets 99 as the mark of
        // malformed input.
        std::size_t extra = lead < 0x80 ? 0 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 99;
        // The sequence is cut short when its last continuation byte would lie at or past the end.
        if (extra == 99 || i + extra >= utf8.size()) {
            ADD_FAILURE() << "malformed UTF-8 at " << i;
            return out;
        }
        std::uint32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                ADD_FAILURE() << "malformed UTF-8 at " << i + k;
                return out;
            }
            // Each continuation byte adds six bits; for the euro sign E2 82 AC this gives (2 << 6
            // | 2) << 6 | 0x2C = 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms would mean a wrong encoder.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800))
            ADD_FAILURE() << "overlong UTF-8 at " << i;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

} // namespace

TEST(Windows1252, CharactersOfTheCodePage) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"Plain text 0123", "Plain text 0123"},
        {"\xE4\xF6\xFC\xC4\xD6\xDC\xDF", "\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF"},
        {"\x80", "\u20AC"},
        {"12,50 \x80", "12,50 \u20AC"},
        {"\x84\x93\x94\x96\x97\x85", "\u201E\u201C\u201D\u2013\u2014\u2026"},
        {"\x8A\x8C\x8E\x9A\x9C\x9E\x9F", "\u0160\u0152\u017D\u0161\u0153\u017E\u0178"},
        {"\x99\x83\x88\x98", "\u2122\u0192\u02C6\u02DC"},
        {"\xA0\xA9\xB0\xBD\xFF", "\u00A0\u00A9\u00B0\u00BD\u00FF"},
        {"", ""},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        // The five bytes the code page leaves open become the C1 control of the same value.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::Windows1252ToUtf8(c.bytes), c.utf8);
    }
}

TEST(Windows1252, EveryByteIsOneDistinctCharacter) {
    std::set<std::uint32_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::vector<std::uint32_t> cps =
            CodePoints(platform::Windows1252ToUtf8(std::string(1, static_cast<char>(byte))));
        ASSERT_EQ(cps.size(), 1u);
        // Outside 0x80 to 0x9F the code page agrees with Latin-1, so the code point equals the
        // byte.
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(cps[0], static_cast<std::uint32_t>(byte));
        }
        seen.insert(cps[0]);
    }
    // 256 distinct code points from 256 bytes means no two bytes convert to the same character.
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Windows1252, UmlautLabelsShowAsUmlauts) {
    EXPECT_EQ(platform::Windows1252ToUtf8(GetLabel("EffectiveFrom", "German")), "G\u00FCltig ab");
    EXPECT_EQ(platform::Windows1252ToUtf8(GetLabel("SelectDate", "German")), "Datum w\u00E4hlen");
}

TEST(Windows1252, TextOfEitherEncodingBecomesUtf8) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // Text that is valid UTF-8 throughout is kept as it is. A single invalid sequence makes the
    // whole text read as Windows-1252, so in the case with C3 A4 E4 the valid pair still becomes
    // two characters. A 0x80 byte inside a rejected sequence shows as the euro sign.
    const std::vector<Case> cases = {
        {"Projekte 2", "Projekte 2"},
        {"", ""},
        {"Eintr\u00E4ge", "Eintr\u00E4ge"},             // valid UTF-8 stays as it is
        {"12,50 \u20AC", "12,50 \u20AC"},
        {"Eintr\xE4ge", "Eintr\u00E4ge"},               // Windows-1252
        {"Vertr\xE4ge \x80", "Vertr\u00E4ge \u20AC"},
        {"\xC3", "\u00C3"},                             // a sequence cut short
        {"\xC3\xA4\xE4", "\u00C3\u00A4\u00E4"},     // one invalid byte: all of it is 1252
        {"\xC0\xAF", "\u00C0\u00AF"},                 // overlong
        {"\xED\xA0\x80", "\u00ED\u00A0\u20AC"},     // a surrogate
        {"\xF4\x90\x80\x80", "\u00F4\u0090\u20AC\u20AC"}, // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::Utf8OrWindows1252ToUtf8(c.bytes), c.utf8);
    }
}
