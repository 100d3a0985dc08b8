/*
 * Turns untrusted UTF-8 into text safe to print by replacing, with U+FFFD, each byte that does not
 * start a valid sequence and each control character. Visible walks the text one sequence at a
 * time: SequenceLength decides whether a valid sequence starts there and how long it is, and
 * IsControl judges the whole sequence. VisibleText and VisibleLines differ only in whether line
 * feeds stay.
 */
#include "platform/VisibleText.h"

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of text, 0 when there is none.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) {
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF reach the final return 0: continuations, overlong
    // two-byte forms, or code points past U+10FFFF.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        // No overlong forms and no surrogates.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // After F0 a second byte below 0x90 is overlong; after F4 one of 0x90 or more lies past
        // U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

bool IsControl(std::string_view sequence, bool lineFeedsStay) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return (lead < 0x20 && lead != '\t' && !(lineFeedsStay && lead == '\n')) || lead == 0x7F;
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

static std::string Visible(std::string_view utf8, bool lineFeedsStay) {
    std::string visible;
    // Only a first guess, because each replaced byte or control becomes three bytes.
    visible.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = SequenceLength(utf8);
        if (length == 0 || IsControl(utf8.substr(0, length), lineFeedsStay))
            visible += kReplacement;
        else
            visible += utf8.substr(0, length);
        // A bad byte is skipped alone, so the bytes after it are tried again as a new start:
        // "\xE2\x82A" gives two U+FFFD and then "A".
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return visible;
}

std::string VisibleText(std::string_view utf8) {
    return Visible(utf8, false);
}

std::string VisibleLines(std::string_view utf8) {
    return Visible(utf8, true);
}

} // namespace platform
