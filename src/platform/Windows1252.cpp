#include "platform/Windows1252.h"

#include <cstdint>
#include <utf8.h>

namespace platform {

namespace {

// Code points of the bytes 0x80 to 0x9F. The code page leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// undefined; they keep their own value (a C1 control) so that no byte is lost or merged.
constexpr std::uint16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

std::uint32_t Windows1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : byte;
}

char* PutWindows1252AsUtf8(char* out, unsigned char byte) {
    const std::uint32_t code = Windows1252CodePoint(byte);
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        char encoded[3];
        out.append(encoded, PutWindows1252AsUtf8(encoded, static_cast<unsigned char>(c)));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    AppendWindows1252AsUtf8(out, bytes);
    return out;
}

std::string Utf8OrWindows1252ToUtf8(std::string_view bytes) {
    if (utf8::is_valid(bytes.begin(), bytes.end()))
        return std::string(bytes);
    return Windows1252ToUtf8(bytes);
}

} // namespace platform
